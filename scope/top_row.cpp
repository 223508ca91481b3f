#include "scope/top_row.h"

#include <algorithm>

#include "common/number_text.h"
#include "common/rounding.h"
#include "scope/screen_drawing.h"
#include "scope/screen_layout.h"
#include "scope/screen_pictures.h"

namespace scope {
namespace {

// Designed places, right of the grid's left edge.
constexpr int32_t kTimePerDivisionFreeRunX = 200;
constexpr int32_t kTimePerDivisionTriggerX = 285;
constexpr int32_t kRateX = 320;
constexpr int32_t kFrameTimeX = 387;
constexpr int32_t kModeX = 130;
constexpr int32_t kTriggerTimeX = 350;

// The designed place, or as far left of it as needed for the text to end at limit.
int32_t EndingBy(int64_t designed, int32_t width, int64_t limit) {
    return SaturateToInt32(std::min(designed, limit - width));
}

int32_t TriggerTimeX(const Oscilloscope& osc, gdi::HDC dc, const std::string& text) {
    return EndingBy(int64_t{osc.graph_x_start} + kTriggerTimeX, ScreenTextWidth(dc, text), osc.picturebox_width);
}

}  // namespace

std::string TimePerDivisionText(const Oscilloscope& osc) {
    switch (osc.sch_time_div_unit) {
        case 1: return common::NumberText(common::RoundDecimalsHalfEven(osc.sch_time_div / 1000.0, 3)) + "sec/div";
        case 2: return common::NumberText(common::RoundDecimalsHalfEven(osc.sch_time_div / 60000.0, 4)) + "min/div";
        default: return common::NumberText(osc.sch_time_div) + "ms/div";  // the unit the dialog falls back to
    }
}

std::string TriggerTimeText(const common::LocalTime& time) { return "Triger: " + FrameTimeText(time); }

int32_t TimePerDivisionX(const Oscilloscope& osc, gdi::HDC dc) {
    if (osc.Oscillo_mode == 0) return SaturateToInt32(int64_t{osc.graph_x_start} + kTimePerDivisionFreeRunX);
    // The trigger time of any moment is as wide as another: the screen font's digits share one width.
    const int32_t trigger_time_x = TriggerTimeX(osc, dc, TriggerTimeText({2000, 1, 1, 0, 0, 0, 0}));
    return EndingBy(int64_t{osc.graph_x_start} + kTimePerDivisionTriggerX,
                    ScreenTextWidth(dc, TimePerDivisionText(osc)), int64_t{trigger_time_x} - kTextGap);
}

FreeRunTextPlaces PlaceFreeRunTexts(const Oscilloscope& osc, gdi::HDC dc, const std::string& rate,
                                    const std::string& time) {
    const int32_t time_x =
        EndingBy(int64_t{osc.graph_x_start} + kFrameTimeX, ScreenTextWidth(dc, time), osc.picturebox_width);
    return {EndingBy(int64_t{osc.graph_x_start} + kRateX, ScreenTextWidth(dc, rate), int64_t{time_x} - kTextGap),
            time_x};
}

TriggerTextPlaces PlaceTriggerTexts(const Oscilloscope& osc, gdi::HDC dc, const std::string& mode,
                                    const std::string& trigger_time) {
    return {EndingBy(int64_t{osc.graph_x_start} + kModeX, ScreenTextWidth(dc, mode),
                     int64_t{TimePerDivisionX(osc, dc)} - kTextGap),
            TriggerTimeX(osc, dc, trigger_time)};
}

}  // namespace scope
