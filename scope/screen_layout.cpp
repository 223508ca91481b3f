/*
 * Derives the screen's geometry from the picture size and stores it in the Oscilloscope model for
 * the drawing code. Divisions are 30 pixels from a fixed origin, the grid is snapped to whole
 * divisions, and six legends are placed below it. Layout also chooses between free run and trigger
 * mode, so it runs before any background or frame is drawn. Arithmetic is done in 64 bits and
 * saturated back.
 */
#include "scope/screen_layout.h"

#include <algorithm>
#include <limits>

#include "common/rounding.h"

namespace scope {
namespace {

constexpr int32_t kGridWidth = 30;
constexpr int32_t kGraphXStart = 6;
constexpr int32_t kGraphYStart = 20;
constexpr int32_t kStringSpace = 54;

// Legends stand in three columns 170 pixels apart, two channels to a column.
constexpr int32_t kLegendColumnWidth = 170;
constexpr int32_t kFirstRowBelowGrid = 5;
constexpr int32_t kRowHeight = 12;
constexpr int32_t kInfoBelowName = 24;
constexpr int32_t kValueRightOfInfo = 24;

// One past the last grid line: the side snapped down to whole divisions from the grid's start.
int64_t SnapToGrid(int64_t side, int64_t start) { return side - (side - start) % kGridWidth + 1; }

}  // namespace

// Example: 4800 twips at 15 twips per pixel give 320.
int32_t PicturePixels(int32_t twips, float twips_per_pixel) {
    return common::ToInt32HalfEvenSaturated(static_cast<float>(twips) / twips_per_pixel);
}

int32_t SaturateToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void LayoutScreen(Oscilloscope& osc, int32_t width, int32_t height) {
    // Free run unless some channel up to t_ch_MAX has its trigger at exactly 1.
    osc.Oscillo_mode = 0;
    for (int32_t k = 1; k <= osc.t_ch_MAX; ++k) {
        if (osc.sch_Trigger(k) == 1) {
            osc.Oscillo_mode = 1;
            break;
        }
    }

    osc.grid_width = kGridWidth;
    osc.graph_x_start = kGraphXStart;
    osc.graph_y_start = kGraphYStart;
    osc.graph_y_string_space = kStringSpace;
    // The legend strip is removed first. Example: height 400 gives 346, then 346 - 326 % 30 + 1 =
    // 321, so the bottom line is at 320.
    osc.graph_height = SaturateToInt32(SnapToGrid(int64_t{height} - kStringSpace, kGraphYStart));
    // Example: width 640 gives 640 - 634 % 30 + 1 = 637, so the last line is at 636.
    osc.graph_width = SaturateToInt32(SnapToGrid(width, kGraphXStart));
    // These counts divide the end coordinate from pixel 0: 637 / 30 gives 21 and 321 / 30 gives
    // 11.
    osc.Squares_x = common::ToInt32HalfEvenSaturated(static_cast<double>(osc.graph_width) / kGridWidth);
    osc.Squares_y = common::ToInt32HalfEvenSaturated(static_cast<double>(osc.graph_height) / kGridWidth);
    osc.picturebox_width = width;
    osc.picturebox_height = height;

    if (osc.Oscillo_mode == 0 && osc.t_Recorder == 2) {
        // One screen's time, Squares_x - 1 divisions. For example, 21 divisions at 100 ms each
        // give 2000 ms.
        osc.t_Recorder_timer_MAX = (int64_t{osc.Squares_x} - 1) * osc.sch_time_div;
        osc.t_Recorder_timer = 0;
    }

    for (int32_t k = 1; k <= 6; ++k) {
        // Channels 1 to 6 go to columns 0,0,1,1,2,2 and rows 0,1,0,1,0,1. For example, channel 4
        // has its name at x 176, y graph_height + 17.
        const int64_t column = (k - 1) / 2;
        const int64_t row = (k - 1) % 2;
        const int64_t name_x = int64_t{kGraphXStart} + column * kLegendColumnWidth;
        const int64_t name_y = int64_t{osc.graph_height} + kFirstRowBelowGrid + row * kRowHeight;
        osc.ch_name_x(k) = SaturateToInt32(name_x);
        osc.ch_name_y(k) = SaturateToInt32(name_y);
        osc.ch_info_x(k) = osc.ch_name_x(k);
        osc.ch_info_y(k) = SaturateToInt32(name_y + kInfoBelowName);
        osc.ch_value_x(k) = SaturateToInt32(name_x + kValueRightOfInfo);
    }
    // Ground offsets are set only up to t_ch_MAX, while the loop above always places six legends.
    for (int32_t k = 1; k <= osc.t_ch_MAX; ++k)
        osc.ch_GND_offset(k) = SaturateToInt32(int64_t{kGridWidth} * osc.sch_GND_div(k));
    // Example: position 5 gives 5 × 30 + 6 = 156.
    osc.trig_x_V_Position = SaturateToInt32(int64_t{osc.sch_Position_div} * kGridWidth + kGraphXStart);
}

int32_t GroundMarkY(const Oscilloscope& osc, int32_t channel) {
    // Example: with Squares_y 11, ground division 0 gives 20 + 10 × 30 = 320, which is the bottom
    // line, and division 2 gives 260.
    return SaturateToInt32(int64_t{osc.graph_y_start} +
                           (int64_t{osc.Squares_y} - osc.sch_GND_div(channel) - 1) * osc.grid_width);
}

}  // namespace scope
