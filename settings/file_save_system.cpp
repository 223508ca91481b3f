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

// A loader that fails to close its file after loading answers this; os_conf.dat's answers -2.
constexpr int32_t kCloseFailure = -3;
constexpr int32_t kOsConfCloseFailure = -2;

std::string PathOf(const char* file_name) { return win::BuildPath(os::ProgramFolder(), file_name); }

}  // namespace

int32_t Load_config(ELM327_Info& device) {
    return settings::LoadRecord(PathOf(kConfig), settings::ConfigLayout(device), kCloseFailure);
}

int32_t Load_ch_set(ELM327_Info& device) {
    int32_t highest = -1;
    return settings::LoadRecord(PathOf(kChSet), settings::ChSetLayout(device, highest), kCloseFailure);
}

int32_t Load_os_conf(ELM327_Info& device, scope::Oscilloscope& OscilloDB) {
    return settings::LoadRecord(PathOf(kOsConf), settings::OsConfLayout(device, OscilloDB), kOsConfCloseFailure);
}

int32_t Save_config(ELM327_Info& device) {
    return settings::SaveRecord(os::ProgramFolder(), kConfig, settings::ConfigLayout(device));
}

int32_t Save_ch_set(ELM327_Info& device) {
    int32_t highest = -1;  // what a load would read; a save always stores 60
    return settings::SaveRecord(os::ProgramFolder(), kChSet, settings::ChSetLayout(device, highest));
}

int32_t Save_os_conf(ELM327_Info& device, scope::Oscilloscope& OscilloDB) {
    return settings::SaveRecord(os::ProgramFolder(), kOsConf, settings::OsConfLayout(device, OscilloDB));
}

bool IsSettingsFileName(std::string_view name) { return name == kConfig || name == kChSet || name == kOsConf; }

}  // namespace FileSaveSystem
