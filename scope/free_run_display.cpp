/*
 * Draws one free-running frame of the oscilloscope. draw_Graph samples the table into the model's
 * ring, making_xy_Graph turns the ring into screen points from the newest sample back, and
 * drawing_xy_Graph strokes the traces. The frame's time, each enabled channel's latest value and
 * the sample rate are then written over them. Finally the ring advances, the strip left of the
 * grid is restored and the frame is shown.
 */
#include "scope/free_run_display.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/number_text.h"
#include "common/rounding.h"
#include "platform/win/local_time.h"
#include "scope/channel_legend.h"
#include "scope/ring_sampling.h"
#include "scope/screen_drawing.h"
#include "scope/screen_layout.h"
#include "scope/top_row.h"

namespace scope {
namespace {

// Points this far left of the picture end the walk back through the ring; the strip left of the
// grid is wiped afterwards, so the trace still enters the grid at its left edge.
constexpr int32_t kLeftmostPoint = -40;

// Uses fixed notation with three decimals: 12.5 gives "12.500".
std::string ThreeDecimals(double value) {
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    return std::string(text, result.ptr);
}

}  // namespace

// Walking back from the newest sample, each point's x is the graph width less the sample's age in
// pixels. The walk stops at a slot whose time is not positive, after t_memory_MAX + 1 points, or
// past the left limit. The count returned is the last point's index, 0 when at most one point was
// kept; y is filled over the same indices, so x(p) and y(p) describe one sample.
int32_t making_xy_Graph(Oscilloscope& osc) {
    if (!HasTimeScale(osc)) return 0;
    const double newest = osc.Array_mem_time(osc.Array_mem_now);
    int32_t i = 0;
    for (int32_t n = osc.Array_mem_now; i <= osc.t_memory_MAX && osc.Array_mem_time(n) > 0; n = RingBefore(osc, n)) {
        const int32_t x = SaturateToInt32(int64_t{osc.graph_width} - TimePixels(osc, newest - osc.Array_mem_time(n)));
        if (x <= kLeftmostPoint) break;
        osc.Array_x(i) = x;
        ++i;
    }
    const int32_t count = std::max(i - 1, 0);

    for (int32_t k = 1; k <= 6; ++k) {
        if (!TraceDrawn(osc, k)) continue;
        const auto& memory = osc.Array_mem_ch(k);
        auto& y = osc.Array_y_ch(k);
        int32_t n = osc.Array_mem_now;
        for (int32_t p = 0; p <= count; ++p, n = RingBefore(osc, n)) y(p) = ValueY(osc, k, memory(n));
    }
    return count;
}

void drawing_xy_Graph(const Oscilloscope& osc, int32_t count_GDI, gdi::HDC dc) {
    const int32_t last = std::min(count_GDI, osc.t_memory_MAX);
    for (int32_t k = 1; k <= 6; ++k) {
        if (!TraceDrawn(osc, k)) continue;
        const SolidPen pen(dc, osc.sch_LineColor(k));
        DrawPoints(dc, osc, osc.Array_y_ch(k), 0, last);
    }
}

std::string SampleRateText(const Oscilloscope& osc) {
    const int32_t now = osc.Array_mem_now;
    const double interval = osc.Array_mem_time(now) - osc.Array_mem_time(RingBefore(osc, now));
    const double rate = common::RoundDecimalsHalfEven(1000.0 / interval, 3);
    if (!(interval > 0) || !std::isfinite(rate)) return "0.000S/s";
    if (rate >= 1000) return ThreeDecimals(common::RoundDecimalsHalfEven(rate / 1000, 3)) + "kS/s";
    return ThreeDecimals(rate) + "S/s";
}

void draw_Graph(Oscilloscope& osc, const CAN_ReadDB& table, double qx_time, ScreenPictures& pictures,
                FrameState& state) {
    sampling_Graph(osc, table, qx_time);
    const int32_t count_GDI = making_xy_Graph(osc);
    const gdi::HDC dc = pictures.BeginFrame();
    drawing_xy_Graph(osc, count_GDI, dc);

    state.Graph_SystemTime = win::GetLocalTime();
    const std::string time = FrameTimeText(state.Graph_SystemTime);
    const std::string rate = SampleRateText(osc);
    const FreeRunTextPlaces places = PlaceFreeRunTexts(osc, dc, rate, time);
    DrawScreenText(dc, places.time_x, 0, time);
    for (int32_t k = 1; k <= osc.t_ch_MAX; ++k) {
        if (osc.sch_ch_Enable(k) != 1) continue;
        const int32_t x = LiveValueX(osc, dc, k);
        DrawScreenNumber(dc, x, osc.ch_info_y(k), SaturateToInt32(int64_t{LegendEnd(osc, k)} - x),
                         common::NumberText(osc.Array_mem_ch(k)(osc.Array_mem_now)));
    }
    DrawScreenText(dc, places.rate_x, 0, rate);

    // The ring advances only after the live values were printed, so they are read from the same
    // slot as the newest point.
    AdvanceRing(osc);
    pictures.RestoreBackground(osc, 0, osc.graph_x_start);
    pictures.ShowFrame();
}

}  // namespace scope
