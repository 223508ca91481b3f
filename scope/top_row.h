#pragma once
#include <cstdint>
#include <string>

#include "common/date_text.h"
#include "platform/gdi/gdi.h"
#include "settings/oscilloscope.h"

// The texts along the top edge of the screen, left to right. Free run: the title and the time per
// division of the background, then the frame's sample rate and date. Trigger mode: the title, the
// frame's mode text, the background's time per division, then the frame's trigger time.
//
// Each text stands at the screen's designed place where it fits. The substitute font draws wider
// than the designed one: a text that would run past the screen's right edge ends at the edge, and a
// text that would then run into its right-hand neighbour ends a gap before it, so every text shows
// whole and none is drawn over another.
namespace scope {

// "1000ms/div", "1sec/div" (the defaults), "0.0017min/div": the background's time per division.
std::string TimePerDivisionText(const Oscilloscope& osc);
// "Triger: " and the date and time of the trigger, as trigger frames show it.
std::string TriggerTimeText(const common::LocalTime& time);

// Where the background's time per division stands; dc draws in the screen's font.
int32_t TimePerDivisionX(const Oscilloscope& osc, gdi::HDC dc);

struct FreeRunTextPlaces {
    int32_t rate_x;
    int32_t time_x;
};
FreeRunTextPlaces PlaceFreeRunTexts(const Oscilloscope& osc, gdi::HDC dc, const std::string& rate,
                                    const std::string& time);

struct TriggerTextPlaces {
    int32_t mode_x;
    int32_t trigger_time_x;
};
TriggerTextPlaces PlaceTriggerTexts(const Oscilloscope& osc, gdi::HDC dc, const std::string& mode,
                                    const std::string& trigger_time);

}  // namespace scope
