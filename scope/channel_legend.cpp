#include "scope/channel_legend.h"

#include <algorithm>

#include "scope/screen_drawing.h"
#include "scope/screen_layout.h"

namespace scope {

std::string ChannelLabel(int32_t k) { return "Ch" + std::to_string(k) + ": "; }

int32_t LiveValueX(const Oscilloscope& osc, gdi::HDC dc, int32_t k) {
    const int64_t label_end = int64_t{osc.ch_info_x(k)} + ScreenTextWidth(dc, ChannelLabel(k));
    return SaturateToInt32(std::max(int64_t{osc.ch_value_x(k)}, label_end));
}

}  // namespace scope
