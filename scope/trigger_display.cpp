/*
 * Each trigger-mode sample passes through draw_trig_Graph. The sample goes into the ring, and
 * judgment_trigger steps each channel's state machine on the newest and the previous value. While
 * any channel is capturing or complete, making_xy_Graph_trig lays out points around the latest
 * trigger and drawing_xy_Graph_trig draws them from the Array_x and Array_y_ch entries that layout
 * filled. All channels share one trigger point: trig_mem_array, trig_ch_now and Graph_SystemTime
 * belong to whichever channel fired last.
 */
#include "scope/trigger_display.h"

#include <algorithm>

#include "platform/win/local_time.h"
#include "scope/ring_sampling.h"
#include "scope/screen_drawing.h"
#include "scope/screen_layout.h"
#include "scope/top_row.h"

namespace scope {
namespace {

enum TriggerState : int32_t { kArmed = 0, kCapturing = 1, kComplete = 2, kHolding = 3 };
enum TriggerType : int32_t { kRising = 0, kFalling = 1, kBoth = 2 };

// These are pixel margins for the walks. Before the trigger, points are placed while x is at least
// -40. After it, points are placed while x is at most graph_width + 60, so lines may start and end
// just beyond the grid.
constexpr int32_t kLeftmostPoint = -40;
constexpr int32_t kPastRightEdge = 60;

// Mode 0 always lets the trigger fire. Mode 1 lets it fire only while the single count is below
// sch_Single_Count: with a count of 2, it fires at counts 0 and 1. Any other mode never fires.
bool ModeAllows(const Oscilloscope& osc, int32_t k) {
    switch (osc.sch_Triggermode(k)) {
        case 0: return true;
        case 1: return osc.trig_Single_cnt(k) < osc.sch_Single_Count(k);
        default: return false;
    }
}

// Makes k the latest trigger, with the newest ring entry as its sample. If another channel fires
// later, the shown frame moves to that channel's sample and time.
void Fire(int32_t k, Oscilloscope& osc, double now_value, double qx_time, FrameState& state) {
    osc.trig_value(k) = now_value;
    osc.trig_time(k) = qx_time;
    osc.trig_mem_array = osc.Array_mem_now;
    state.Graph_SystemTime = win::GetLocalTime();
    osc.trig_ch_now = k;
    if (osc.sch_Triggermode(k) == 1) ++osc.trig_Single_cnt(k);
    osc.trig_state(k) = kCapturing;
}

void Judge(int32_t k, Oscilloscope& osc, double now_value, double old_value, double qx_time, FrameState& state) {
    const int32_t type = osc.sch_TriggerType(k);
    const double level = osc.sch_Trigger_Value(k);
    switch (osc.trig_state(k)) {
        case kArmed: {
            // With kRising, a sample at or above the level fires without needing a crossing. With
            // kBoth, only a step from below to at-or-above fires: level 5, old 6, now 7 fires
            // kRising but not kBoth. Falling mirrors this.
            const bool rising = type == kRising ? now_value >= level : old_value < level && now_value >= level;
            const bool falling = type == kFalling ? now_value <= level : old_value > level && now_value <= level;
            const bool crossed = type == kRising ? rising : type == kFalling ? falling : rising || falling;
            if (!crossed || !ModeAllows(osc, k)) break;
            Fire(k, osc, now_value, qx_time, state);
            // For kBoth, trig_edge records the edge that fired: 1 for falling, 0 for rising.
            if (type == kBoth) osc.trig_edge(k) = falling ? 1 : 0;
            break;
        }
        // Worked example: trig_x_V_Position 100, graph_width 500, grid_width 50 and sch_time_div 1
        // make the channel complete once 400 / 50 = 8 time units have passed since the trigger.
        case kCapturing:
            // Complete once the trigger sample, drawn at the trigger position, reaches the grid's right end.
            if (HasTimeScale(osc) && (qx_time - osc.trig_time(k)) * osc.grid_width / osc.sch_time_div >=
                                         static_cast<double>(int64_t{osc.graph_width} - osc.trig_x_V_Position))
                osc.trig_state(k) = kComplete;
            break;
        // Re-arming needs two things: the hold time must have passed since the trigger, and the
        // value must be past the level by at least the hysteresis, on the side opposite the firing
        // edge. With level 5 and hysteresis 0.5, kRising re-arms at 4.5 but not at 4.6.
        case kHolding: {
            const double hysteresis = osc.sch_Threshold_Value(k);
            const bool below = now_value < level && level - now_value >= hysteresis;
            const bool above = now_value > level && now_value - level >= hysteresis;
            const bool back = type == kRising ? below : type == kFalling ? above : below || above;
            if (qx_time - osc.trig_time(k) >= osc.sch_Delay_time(k) && back) osc.trig_state(k) = kArmed;
            break;
        }
        // kComplete takes no step here; draw_trig_Graph moves it to holding after the frame that
        // shows it.
        default: break;
    }
}

// Samples taken after the trigger sample, up to the newest.
int32_t SamplesAfterTrigger(const Oscilloscope& osc) {
    // The ring holds t_memory_MAX + 1 entries, so a negative difference wraps: MAX 3000, trigger
    // 2990 and newest 5 give 5 - 2990 + 3001 = 16.
    const int32_t a = osc.Array_mem_now - osc.trig_mem_array;
    return a >= 0 ? a : a + osc.t_memory_MAX + 1;
}

int32_t PointX(const Oscilloscope& osc, double time_from_trigger) {
    return SaturateToInt32(int64_t{osc.trig_x_V_Position} + TimePixels(osc, time_from_trigger));
}

}  // namespace

void judgment_trigger(int32_t count_ch, Oscilloscope& osc, double NOW_VALUE, double OLD_VALUE, double qx_time,
                      FrameState& state) {
    if (osc.sch_ch_Enable(count_ch) != 1 || osc.sch_Trigger(count_ch) != 1) return;
    const int32_t type = osc.sch_TriggerType(count_ch);
    if (type != kRising && type != kFalling && type != kBoth) return;
    Judge(count_ch, osc, NOW_VALUE, OLD_VALUE, qx_time, state);
}

TriggerPoints making_xy_Graph_trig(Oscilloscope& osc) {
    TriggerPoints points;
    if (!HasTimeScale(osc)) return points;
    const int32_t trigger = osc.trig_mem_array;
    const double trigger_time = osc.Array_mem_time(trigger);
    const int32_t after = SamplesAfterTrigger(osc);

    // Before the trigger: the samples older than it, leaving room in the arrays for the trigger
    // sample and the `after` samples that the walk after it may take.
    const int32_t last_before = osc.t_memory_MAX - 1 - after;
    int32_t i = 0;
    int32_t x = osc.trig_x_V_Position;
    // Walks back from the trigger sample. It stops at the room limit, at a sample time of 0 or
    // less, or once the next point would lie left of kLeftmostPoint.
    for (int32_t n = trigger; i <= last_before && osc.Array_mem_time(n) > 0 && x >= kLeftmostPoint; ++i) {
        osc.Array_x(i) = x;
        n = RingBefore(osc, n);
        x = PointX(osc, osc.Array_mem_time(n) - trigger_time);
    }
    // This is the index of the last point placed: five points (i = 5) give 4, and no points give
    // 0.
    points.count_GDI_L = std::max(i - 1, 0);

    // After the trigger, as far as the latest trigger's channel has come: while capturing up to the
    // newest sample, once complete until the walk comes round to samples older than the trigger.
    const int32_t first_after = std::min(points.count_GDI_L + 1, osc.t_memory_MAX);
    const int32_t state = osc.trig_state(osc.trig_ch_now);
    int32_t j = first_after;
    if (state == kCapturing || state == kComplete) {
        x = osc.trig_x_V_Position;
        int32_t m = 0;
        for (int32_t n = trigger;
             osc.Array_mem_time(n) > 0 && x <= int64_t{osc.graph_width} + kPastRightEdge && j <= osc.t_memory_MAX &&
             (state == kCapturing ? m <= after : x >= osc.trig_x_V_Position);
             ++j, ++m) {
            osc.Array_x(j) = x;
            n = RingAfter(osc, n);
            x = PointX(osc, osc.Array_mem_time(n) - trigger_time);
        }
    }
    points.count_GDI_R = j - 1 < points.count_GDI_L ? points.count_GDI_L + 1 : j - 1;

    const int32_t last_after = std::min(points.count_GDI_R, osc.t_memory_MAX);
    for (int32_t k = 1; k <= 6; ++k) {
        if (!TraceDrawn(osc, k)) continue;
        const auto& memory = osc.Array_mem_ch(k);
        auto& y = osc.Array_y_ch(k);
        int32_t n = trigger;
        // The y walks repeat the x walks from the same trigger index with the same steps, so point
        // p of each channel pairs with Array_x(p).
        for (int32_t p = 0; p <= points.count_GDI_L; ++p, n = RingBefore(osc, n)) y(p) = ValueY(osc, k, memory(n));
        n = trigger;
        for (int32_t p = first_after; p <= last_after; ++p, n = RingAfter(osc, n)) y(p) = ValueY(osc, k, memory(n));
    }
    return points;
}

// Each channel gets two lines. The before points run leftward from the trigger and the after
// points restart at it, so a single line would join the leftmost point back to the trigger.
void drawing_xy_Graph_trig(const Oscilloscope& osc, TriggerPoints points, gdi::HDC dc) {
    const int32_t last_before = std::min(points.count_GDI_L, osc.t_memory_MAX);
    const int32_t first_after = points.count_GDI_L + 1;
    const int32_t last_after = std::min(points.count_GDI_R, osc.t_memory_MAX);
    for (int32_t k = 1; k <= 6; ++k) {
        if (!TraceDrawn(osc, k)) continue;
        const SolidPen pen(dc, osc.sch_LineColor(k));
        DrawPoints(dc, osc, osc.Array_y_ch(k), 0, last_before);
        if (first_after <= osc.t_memory_MAX) DrawPoints(dc, osc, osc.Array_y_ch(k), first_after, last_after);
    }
}

std::string TriggerModeText(const Oscilloscope& osc) {
    const int32_t k = osc.trig_ch_now;
    if (osc.sch_Triggermode(k) != 0)
        return "S: ch" + std::to_string(k) + " cnt: " + std::to_string(osc.trig_Single_cnt(k)) + "/" +
               std::to_string(osc.sch_Single_Count(k));
    return "Auto: ch" + std::to_string(k);
}

void draw_trig_Graph(Oscilloscope& osc, const CAN_ReadDB& table, double qx_time, ScreenPictures& pictures,
                     FrameState& state) {
    sampling_Graph(osc, table, qx_time);
    if (osc.Array_mem_old >= 0) {
        for (int32_t k = 1; k <= 6; ++k)
            judgment_trigger(k, osc, osc.Array_mem_ch(k)(osc.Array_mem_now), osc.Array_mem_ch(k)(osc.Array_mem_old),
                             qx_time, state);
    }

    bool capture_shown = false;
    for (int32_t k = 1; k <= 6; ++k)
        capture_shown = capture_shown || osc.trig_state(k) == kCapturing || osc.trig_state(k) == kComplete;
    if (capture_shown) {
        const TriggerPoints points = making_xy_Graph_trig(osc);
        const gdi::HDC dc = pictures.BeginFrame();
        drawing_xy_Graph_trig(osc, points, dc);
        // The strips beside the grid are wiped of traces before the texts are drawn: the trigger
        // time may reach into the right-hand strip.
        pictures.RestoreBackground(osc, 0, osc.graph_x_start);
        pictures.RestoreBackground(osc, osc.graph_width, osc.picturebox_width);
        const std::string trigger_time = TriggerTimeText(state.Graph_SystemTime);
        const std::string mode = TriggerModeText(osc);
        const TriggerTextPlaces places = PlaceTriggerTexts(osc, dc, mode, trigger_time);
        DrawScreenText(dc, places.trigger_time_x, 0, trigger_time);
        DrawScreenText(dc, places.mode_x, 0, mode);
        // Each complete channel was shown in this frame, so it moves to holding; its hold time
        // still counts from its trigger time.
        for (int32_t k = 1; k <= osc.t_ch_MAX; ++k) {
            if (osc.trig_state(k) != kComplete) continue;
            osc.trig_state(k) = kHolding;
            if (osc.sch_Ch_Snapshot(k) == 1) state.trig_Snapshot_Pending = 1;
        }
        pictures.ShowFrame();
    }

    // The order matters here. The old index takes the current one before the ring advances, so the
    // next sample is judged against this one.
    osc.Array_mem_old = osc.Array_mem_now;
    AdvanceRing(osc);
}

}  // namespace scope
