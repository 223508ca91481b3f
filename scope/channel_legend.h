#pragma once
#include <cstdint>
#include <string>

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
// Where the free-run value of channel k must end: a gap before the legends of the next column, or
// at the screen's right edge in the last column.
int32_t LiveValueEnd(const Oscilloscope& osc, int32_t k);

}  // namespace scope
