#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/window_registry.h"

class ELM327_Info;

// The start-up's checks of its environment and its choice of the first monitor window.
namespace Common_Function {

// Driver bitmask bits: which vendor driver libraries lie in the system folder.
inline constexpr int32_t kCanusbDriver = 1;
inline constexpr int32_t kInterfaceDriver = 2;
inline constexpr int32_t kKvaserDriver = 4;

// Makes sure the companion library lies in the program folder and reports "Ver1.21", and finds
// which driver libraries are installed. Answers the driver bitmask (1 to 7), or -1 after it has
// shown the fatal message that says why the program cannot run.
int32_t Check_Driver_Install(const ELM327_Info& device);

// The companion library's 16-byte version buffer holds the expected version: read as code
// page 932, without its NUL characters and surrounding blanks, it is exactly "Ver1.21".
bool IsExpectedLibraryVersion(std::string_view buffer);

// Measures whether the spreadsheet application can be driven and its major version; without it,
// logging is switched to CSV text files.
void Check_Excel_Install(ELM327_Info& device);

// The monitor window of a view code (4, 8, 15, 21, 30, 50 a channel panel, 6 the oscilloscope);
// none for any other code.
std::optional<app::WindowName> ViewWindow(int32_t view);

// Replaces a view setting that names no window by 8, the 8-channel panel.
void FallBackToKnownView(ELM327_Info& device);

// Opens the monitor window of the view setting, after the fall-back above: enabled and visible,
// not modal.
void Show_View_Form(ELM327_Info& device, app::WindowRegistry& registry);

}  // namespace Common_Function
