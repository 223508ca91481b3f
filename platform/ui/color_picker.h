#pragma once
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace ui {

// The colour picker of the settings dialogs: a modal colour dialog over `over`. Returns the
// picked colour (0x00BBGGRR), or nothing when the user cancels.
std::optional<std::uint32_t> PickColor(QWidget* over);

// Tests answer the picker themselves; an empty handler restores the real dialog.
void SetColorPickerHandlerForTest(std::function<std::optional<std::uint32_t>()> handler);

}  // namespace ui
