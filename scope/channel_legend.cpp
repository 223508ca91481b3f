#include "scope/channel_legend.h"

#include <algorithm>

#include "scope/screen_drawing.h"
#include "scope/screen_layout.h"

namespace scope {
namespace {

// Channels k and k + 1 of odd k share a column; the next column holds k + 2.
constexpr int32_t kColumnChannels = 2;
bool LastColumn(int32_t k) { return k + kColumnChannels > 6; }

bool Fixed(const LegendPart& part) { return part.kind == LegendPart::Kind::kFixed; }

}  // namespace

std::string ChannelLabel(int32_t k) { return "Ch" + std::to_string(k) + ": "; }

int32_t LiveValueX(const Oscilloscope& osc, gdi::HDC dc, int32_t k) {
    const int64_t label_end = int64_t{osc.ch_info_x(k)} + ScreenTextWidth(dc, ChannelLabel(k));
    return SaturateToInt32(std::max(int64_t{osc.ch_value_x(k)}, label_end));
}

int32_t ColumnEnd(const Oscilloscope& osc, int32_t k) {
    if (LastColumn(k)) return osc.picturebox_width;
    return osc.ch_info_x(k + kColumnChannels);
}

int32_t LegendEnd(const Oscilloscope& osc, int32_t k) {
    if (LastColumn(k)) return osc.picturebox_width;
    return SaturateToInt32(int64_t{ColumnEnd(osc, k)} - kTextGap);
}

void DrawLegendLine(const Oscilloscope& osc, gdi::HDC dc, int32_t k, int32_t x, int32_t y,
                    const std::vector<LegendPart>& parts) {
    std::string whole;
    for (const LegendPart& part : parts) whole += part.text;
    // A line that keeps out of the next column stays as it has always been drawn.
    if (int64_t{x} + ScreenTextWidth(dc, whole) <= ColumnEnd(osc, k)) {
        DrawScreenText(dc, x, y, whole);
        return;
    }
    // What the fixed parts leave, and what the parts that give way need in the screen's font.
    std::vector<int64_t> widths;
    int64_t room = int64_t{LegendEnd(osc, k)} - x;
    int64_t needed = 0;
    int64_t giving_way = 0;
    for (const LegendPart& part : parts) {
        widths.push_back(ScreenTextWidth(dc, part.text));
        if (Fixed(part)) {
            room -= widths.back();
        } else {
            needed += widths.back();
            ++giving_way;
        }
    }
    int64_t at = x;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const LegendPart& part = parts[i];
        if (Fixed(part)) {
            DrawScreenText(dc, SaturateToInt32(at), y, part.text);
            at += widths[i];
            continue;
        }
        needed -= widths[i];
        const int32_t share = SaturateToInt32(std::max({room / giving_way, room - needed, int64_t{0}}));
        const int32_t drawn = part.kind == LegendPart::Kind::kNumber
                                  ? DrawScreenNumber(dc, SaturateToInt32(at), y, share, part.text)
                                  : DrawScreenFittedText(dc, SaturateToInt32(at), y, share, part.text);
        room -= drawn;
        --giving_way;
        at += drawn;
    }
}

}  // namespace scope
