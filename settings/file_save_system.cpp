/*
 * Ties each of the three settings files to its record layout and hands it to the settings file
 * code, always in the program folder. Loads pass the built path, while saves pass folder and name
 * apart. The ch_set.dat layout needs a variable for the highest channel index, so each call gives
 * it a local set to -1 and drops what it holds afterwards. A load therefore never passes that
 * index on to its caller.
 */
#include "settings/file_save_system.h"

#include "platform/os/special_folders.h"
#include "platform/win/file_system.h"
#include "settings/settings_file.h"
#include "settings/settings_layouts.h"

namespace FileSaveSystem {
namespace {

constexpr const char* kConfig = "config.dat";
constexpr const char* kChSet = "ch_set.dat";
constexpr const char* kOsConf = "os_conf.dat";

std::string PathOf(const char* file_name) { return win::BuildPath(os::ProgramFolder(), file_name); }

}  // namespace

void Load_config(ELM327_Info& device) { settings::LoadRecord(PathOf(kConfig), settings::ConfigLayout(device)); }

void Load_ch_set(ELM327_Info& device) {
    int32_t highest = -1;
    settings::LoadRecord(PathOf(kChSet), settings::ChSetLayout(device, highest));
}

void Load_os_conf(ELM327_Info& device, scope::Oscilloscope& OscilloDB) {
    settings::LoadRecord(PathOf(kOsConf), settings::OsConfLayout(device, OscilloDB));
}

void Save_config(ELM327_Info& device) {
    settings::SaveRecord(os::ProgramFolder(), kConfig, settings::ConfigLayout(device));
}

void Save_ch_set(ELM327_Info& device) {
    int32_t highest = -1;  // what a load would read; a save always stores 60
    settings::SaveRecord(os::ProgramFolder(), kChSet, settings::ChSetLayout(device, highest));
}

void Save_os_conf(ELM327_Info& device, scope::Oscilloscope& OscilloDB) {
    settings::SaveRecord(os::ProgramFolder(), kOsConf, settings::OsConfLayout(device, OscilloDB));
}

// An exact, case-sensitive comparison with the three names.
bool IsSettingsFileName(std::string_view name) { return name == kConfig || name == kChSet || name == kOsConf; }

}  // namespace FileSaveSystem
