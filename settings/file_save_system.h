#pragma once
#include <string_view>

class ELM327_Info;
namespace scope {
class Oscilloscope;
}

// The three settings files in the program folder: config.dat (common settings), ch_set.dat (the
// channel definitions) and os_conf.dat (oscilloscope settings). A file that is missing leaves the
// members as they are, and a foreign one or one cut short is deleted with the defaults kept. No
// caller acts on how a load or a save went: what fails is told on standard error (see
// settings_file.h).
namespace FileSaveSystem {

void Load_config(ELM327_Info& device);
void Load_ch_set(ELM327_Info& device);
// The identity of os_conf.dat is that of the settings object; its members are the model's.
void Load_os_conf(ELM327_Info& device, scope::Oscilloscope& OscilloDB);

void Save_config(ELM327_Info& device);
void Save_ch_set(ELM327_Info& device);
void Save_os_conf(ELM327_Info& device, scope::Oscilloscope& OscilloDB);

// Whether a file of this name in the program folder is one of the three settings files.
bool IsSettingsFileName(std::string_view name);

}  // namespace FileSaveSystem
