// One settings file, the one SETTINGS_FILE_NAME names, through the byte-level loading and saving
// that the file routines use, with the file's own layout (no file: a run takes microseconds).
// Whatever the file holds, the settings loaded from it save to bytes that load and save to
// themselves.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/scratch.h"
#include "settings/elm327_info.h"
#include "settings/oscilloscope.h"
#include "settings/settings_layouts.h"
#include "settings/settings_record.h"

namespace {

using fuzzing::Require;

// The layout of the file, bound to the settings it is loaded into and saved from.
settings::Layout FileLayout(ELM327_Info& info, scope::Oscilloscope& scope, int32_t& highest) {
    const std::string_view name = SETTINGS_FILE_NAME;
    if (name == "config.dat") return settings::ConfigLayout(info);
    if (name == "ch_set.dat") return settings::ChSetLayout(info, highest);
    if (name == "os_conf.dat") return settings::OsConfLayout(info, scope);
    fuzzing::Broken("no settings file is named " SETTINGS_FILE_NAME);
}

// Settings as a start-up makes them, with the file's layout bound to them. Made once and kept (the
// oscilloscope model is large, and a layout costs allocations).
struct Settings {
    ELM327_Info info{"/brivane-program"};
    scope::Oscilloscope scope;
    int32_t highest = -1;
    const settings::Layout layout = FileLayout(info, scope, highest);
};

// The settings that the fuzzed file is loaded into, put back for each run by loading the record
// that fresh settings save, which sets every member a file holds.
Settings& Fresh() {
    static Settings made, settings;
    static const std::string defaults = settings::SaveRecordBytes({}, made.layout);
    Require(settings::LoadRecordBytes(defaults, settings.layout).ok(), "loading the defaults");
    return settings;
}

// What the file holds after a start-up's load and the exit's save, as the file routines do it: a
// file of a foreign identity, or one cut short, is deleted at the load, so the save starts from no
// file.
std::string LoadAndSave(std::string_view file, Settings& settings, bool& loaded) {
    loaded = settings::LoadRecordBytes(file, settings.layout).ok();
    return settings::SaveRecordBytes(loaded ? file : std::string_view(), settings.layout);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bool loaded = false;
    const std::string saved = LoadAndSave(std::string_view(reinterpret_cast<const char*>(data), size), Fresh(), loaded);
    // The saved record holds every field, so whatever the second settings held is loaded over.
    static Settings second;
    const std::string again = LoadAndSave(saved, second, loaded);
    Require(loaded, "loading the saved " SETTINGS_FILE_NAME);
    Require(again == saved, SETTINGS_FILE_NAME " changes on a second load and save");
    return 0;
}
