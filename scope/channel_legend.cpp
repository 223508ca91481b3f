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

int32_t LiveValueEnd(const Oscilloscope& osc, int32_t k) {
    // Channels k and k + 1 of odd k share a column; the next column holds k + 2.
    constexpr int32_t kColumnChannels = 2;
    if (k + kColumnChannels > 6) return osc.picturebox_width;
    return SaturateToInt32(int64_t{osc.ch_info_x(k + kColumnChannels)} - kTextGap);
}

}  // namespace scope
