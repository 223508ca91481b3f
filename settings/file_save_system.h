#pragma once
#include <cstdint>
#include <string_view>

class ELM327_Info;
namespace scope {
class Oscilloscope;
}

// The three settings files in the program folder: config.dat (common settings), ch_set.dat (the
// channel definitions) and os_conf.dat (oscilloscope settings). A loader answers 0 when it loaded,
// -1 when there is no file or it cannot be read, -2 after a foreign file (deleted, defaults kept);
// a writer answers 0, or -1 when the platform fails. No caller needs the answers.
namespace FileSaveSystem {

[[nodiscard]] int32_t Load_config(ELM327_Info& device);
[[nodiscard]] int32_t Load_ch_set(ELM327_Info& device);
// The identity of os_conf.dat is that of the settings object; its members are the model's.
[[nodiscard]] int32_t Load_os_conf(ELM327_Info& device, scope::Oscilloscope& OscilloDB);

[[nodiscard]] int32_t Save_config(ELM327_Info& device);
[[nodiscard]] int32_t Save_ch_set(ELM327_Info& device);
[[nodiscard]] int32_t Save_os_conf(ELM327_Info& device, scope::Oscilloscope& OscilloDB);

// Whether a file of this name in the program folder is one of the three settings files.
bool IsSettingsFileName(std::string_view name);

}  // namespace FileSaveSystem
