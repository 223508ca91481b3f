// One settings file, the one SETTINGS_FILE_NAME names. Whatever the file holds, the settings
// loaded from it save to bytes that load and save to themselves.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/scratch.h"
#include "platform/win/special_folders.h"
#include "settings/elm327_info.h"
#include "settings/file_save_system.h"
#include "settings/oscilloscope.h"

namespace {

using fuzzing::Require;

struct Settings {
    Settings() : info(fuzzing::ScratchFolder()) {}
    ELM327_Info info;
    scope::Oscilloscope scope;
};

struct SettingsFile {
    const char* name;
    int32_t (*load)(Settings&);
    int32_t (*save)(Settings&);
};

constexpr SettingsFile kFiles[] = {
    {"config.dat", [](Settings& s) { return FileSaveSystem::Load_config(s.info); },
     [](Settings& s) { return FileSaveSystem::Save_config(s.info); }},
    {"ch_set.dat", [](Settings& s) { return FileSaveSystem::Load_ch_set(s.info); },
     [](Settings& s) { return FileSaveSystem::Save_ch_set(s.info); }},
    {"os_conf.dat", [](Settings& s) { return FileSaveSystem::Load_os_conf(s.info, s.scope); },
     [](Settings& s) { return FileSaveSystem::Save_os_conf(s.info, s.scope); }},
};

const SettingsFile& File() {
    for (const SettingsFile& file : kFiles)
        if (std::strcmp(file.name, SETTINGS_FILE_NAME) == 0) return file;
    fuzzing::Broken("no settings file is named " SETTINGS_FILE_NAME);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SettingsFile& file = File();
    const std::string name = file.name;
    win::SetSpecialFoldersForTest(fuzzing::ScratchFolder(), fuzzing::ScratchFolder(), fuzzing::ScratchFolder());
    fuzzing::ScratchFile(name, data, size);

    Settings first;
    file.load(first);
    Require(file.save(first) == 0, "saving " + name);
    const std::string saved = fuzzing::ReadScratchFile(name);

    Settings second;
    Require(file.load(second) == 0, "loading the saved " + name);
    Require(file.save(second) == 0, "saving " + name + " again");
    Require(fuzzing::ReadScratchFile(name) == saved, name + " changes on a second load and save");
    return 0;
}
