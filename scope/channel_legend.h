#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "settings/oscilloscope.h"

// The channel legends under the grid begin with the channel's label "Ch", k, ": ". In free run the
// channel's current value follows the label of its second line.
namespace scope {

std::string ChannelLabel(int32_t k);

// Where the free-run value of channel k stands: at its designed place, or right behind the label
// with its blank where the label runs past that place (the substitute font draws wider than the
// designed one); dc draws in the screen's font.
int32_t LiveValueX(const Oscilloscope& osc, gdi::HDC dc, int32_t k);
// Where the column of channel k ends: where the legends of the next column begin, or at the
// screen's right edge in the last column.
int32_t ColumnEnd(const Oscilloscope& osc, int32_t k);
// Where a legend of channel k that gives way must end: a gap before the legends of the next column,
// or at the screen's right edge in the last column.
int32_t LegendEnd(const Oscilloscope& osc, int32_t k);

// A part of a legend line: labels and units are fixed, numbers and comments give way.
struct LegendPart {
    enum class Kind { kFixed, kNumber, kText };
    Kind kind;
    std::string text;
};

// Draws a legend line of channel k from (x, y). A line that ends by ColumnEnd is drawn as one text
// in the screen's font. A longer one ends by LegendEnd: its fixed parts stay whole in that font and
// its numbers and texts share the room those leave, each keeping what it needs up to an even share
// and leaving the rest to the others. In its room a number shrinks, then shows fewer digits; a text
// shrinks, then ends in "…".
void DrawLegendLine(const Oscilloscope& osc, gdi::HDC dc, int32_t k, int32_t x, int32_t y,
                    const std::vector<LegendPart>& parts);

}  // namespace scope
