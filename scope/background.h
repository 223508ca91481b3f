#pragma once
#include <array>
#include <string>

#include "platform/gdi/picture.h"
#include "settings/oscilloscope.h"

namespace scope {

// Texts of the background that come from the settings object.
struct BackgroundTexts {
    std::string title;                    // the product name, top left
    std::array<std::string, 6> comments;  // channel comments: [k - 1] for channel k
};

// Draws the static background of the screen into picture from the mode and layout that LayoutScreen
// wrote into the model: clears it, then grid, trigger-position marker (trigger mode), ground marks,
// title, time per division and the legends of the shown channels. Leaves the picture's font
// (9-point "ＭＳ Ｐゴシック") and text colour (RGB 230, 230, 230) set for the frames drawn on copies of it.
// Showing the finished background on the screen picture is the window's part.
void DrawBackground(const Oscilloscope& osc, const BackgroundTexts& texts, gdi::Picture& picture);

}  // namespace scope
