#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "scope/ring_sampling.h"
#include "scope/screen_layout.h"
#include "scope/trigger_display.h"
#include "tests/scope/screen_fixture.h"

namespace {

using gdi::COLORREF;
using scope::Oscilloscope;
using scope::TriggerPoints;

constexpr COLORREF kYellow = 0x0000FFFF;
constexpr int32_t kP = 246;  // trigger position at the defaults

class Trigger : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        osc->sch_Trigger(1) = 1;
        screen->draw_Graph_zero(*osc, *device);
        osc->Memory_ALL_Clear();
    }

    // One sample of channel 1 at time t through the oscilloscope's entry.
    void Sample(double t, double value) {
        table->CAN11_Value(0) = value;
        screen->Run_Graph(*osc, t);
    }

    // Ring entries for the walks: `before` samples older than the trigger sample and `after` newer
    // ones, 30 ms apart, the trigger sample at index `trigger`; Array_mem_now on the newest.
    void RingAroundTrigger(int32_t trigger, int before, int after, double trigger_time = 1e7) {
        for (int i = -before; i <= after; ++i) {
            const int32_t n = ((trigger + i) % 3001 + 3001) % 3001;
            osc->Array_mem_time(n) = trigger_time + 30.0 * i;
        }
        osc->trig_mem_array = trigger;
        osc->Array_mem_now = (trigger + after) % 3001;
        osc->trig_ch_now = 1;
    }
};

TEST_F(Trigger, OneStepOfTheStateMachine) {
    enum : int32_t { kArmed, kCapturing, kComplete, kHolding };
    const struct {
        const char* name;
        int32_t type, mode, taken, state;
        double old_value, now_value, since_trigger;
        int32_t next_state, edge;
    } cases[] = {
        {"rising crosses", 0, 0, 0, kArmed, 2.0, 3.1, 0, kCapturing, -1},
        {"rising below", 0, 0, 0, kArmed, 2.0, 2.9, 0, kArmed, -1},
        {"rising armed above fires", 0, 0, 0, kArmed, 3.5, 3.5, 0, kCapturing, -1},
        {"falling crosses", 1, 0, 0, kArmed, 4.0, 3.0, 0, kCapturing, -1},
        {"falling above", 1, 0, 0, kArmed, 4.0, 3.01, 0, kArmed, -1},
        {"both rising", 2, 0, 0, kArmed, 2.0, 3.0, 0, kCapturing, 0},
        {"both falling", 2, 0, 0, kArmed, 4.0, 3.0, 0, kCapturing, 1},
        {"both from the level", 2, 0, 0, kArmed, 3.0, 2.0, 0, kArmed, -1},
        {"both from the level up", 2, 0, 0, kArmed, 3.0, 4.0, 0, kArmed, -1},
        {"single with one left", 0, 1, 1, kArmed, 2.0, 3.1, 0, kCapturing, -1},
        {"single used up", 0, 1, 2, kArmed, 2.0, 3.1, 0, kArmed, -1},
        {"unknown mode", 0, 2, 0, kArmed, 2.0, 3.1, 0, kArmed, -1},
        {"capture short of the edge", 0, 0, 0, kCapturing, 2.0, 3.1, 9033, kCapturing, -1},
        {"capture reaches the edge", 0, 0, 0, kCapturing, 2.0, 3.1, 9034, kComplete, -1},
        {"complete waits for its frame", 0, 0, 0, kComplete, 2.0, 2.0, 1e6, kComplete, -1},
        {"hold time not over", 0, 0, 0, kHolding, 2.0, 2.0, 199, kHolding, -1},
        {"rising back below", 0, 0, 0, kHolding, 2.0, 2.6, 200, kArmed, -1},
        {"rising inside the hysteresis", 0, 0, 0, kHolding, 2.0, 2.8, 200, kHolding, -1},
        {"falling back above", 1, 0, 0, kHolding, 2.0, 3.4, 200, kArmed, -1},
        {"falling inside the hysteresis", 1, 0, 0, kHolding, 2.0, 3.2, 200, kHolding, -1},
        {"both back below", 2, 0, 0, kHolding, 2.0, 2.6, 200, kArmed, -1},
        {"both back above", 2, 0, 0, kHolding, 2.0, 3.4, 200, kArmed, -1},
        {"both inside", 2, 0, 0, kHolding, 2.0, 3.1, 200, kHolding, -1},
        {"unknown type", 3, 0, 0, kArmed, 2.0, 3.1, 0, kArmed, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        osc->Memory_ALL_Clear();
        osc->sch_TriggerType(1) = c.type;
        osc->sch_Triggermode(1) = c.mode;
        osc->sch_Single_Count(1) = 2;
        osc->trig_Single_cnt(1) = c.taken;
        osc->trig_state(1) = c.state;
        osc->trig_time(1) = 50'000;
        osc->trig_edge(1) = -1;
        osc->Array_mem_now = 42;
        scope::FrameState state;
        scope::judgment_trigger(1, *osc, c.now_value, c.old_value, 50'000 + c.since_trigger, state);
        EXPECT_EQ(osc->trig_state(1), c.next_state);
        EXPECT_EQ(osc->trig_edge(1), c.edge);
        if (c.state == kArmed && c.next_state == kCapturing) {
            EXPECT_EQ(osc->trig_ch_now, 1);
            EXPECT_EQ(osc->trig_mem_array, 42);
            EXPECT_EQ(osc->trig_value(1), c.now_value);
            EXPECT_EQ(state.Graph_SystemTime.second, 7);
            EXPECT_EQ(osc->trig_Single_cnt(1), c.mode == 1 ? c.taken + 1 : c.taken);
        }
    }
}

TEST_F(Trigger, HiddenOrUntriggeredChannelsAreNotJudged) {
    scope::FrameState state;
    osc->sch_ch_Enable(1) = 0;
    scope::judgment_trigger(1, *osc, 5.0, 2.0, 1000, state);
    osc->sch_ch_Enable(2) = 1;
    scope::judgment_trigger(2, *osc, 5.0, 2.0, 1000, state);
    EXPECT_EQ(osc->trig_state(1), 0);
    EXPECT_EQ(osc->trig_state(2), 0);
}

TEST_F(Trigger, CaptureHoldAndRearmOverSamples) {
    Sample(10'000, 3.5);  // the first sample after the reset is never judged
    EXPECT_EQ(osc->trig_state(1), 0);
    EXPECT_EQ(osc->Array_mem_old, 0);
    Sample(10'030, 3.5);  // armed above the level: fires at once
    EXPECT_EQ(osc->trig_state(1), 1);
    EXPECT_EQ(osc->trig_mem_array, 1);
    EXPECT_EQ(osc->trig_time(1), 10'030);

    double t = 10'030;
    while (osc->trig_state(1) == 1) Sample(t += 30, 3.5);
    // Complete once 30 x (t - trigger) / 1000 >= 271; the frame of that sample moves it to holding.
    EXPECT_EQ(t, 10'030 + 9'060);
    EXPECT_EQ(osc->trig_state(1), 3);

    Sample(t += 30, 2.8);  // inside the hysteresis
    EXPECT_EQ(osc->trig_state(1), 3);
    Sample(t += 30, 2.6);
    EXPECT_EQ(osc->trig_state(1), 0);
    Sample(t += 30, 2.9);
    EXPECT_EQ(osc->trig_state(1), 0);
    Sample(t += 30, 3.0);
    EXPECT_EQ(osc->trig_state(1), 1);
    EXPECT_EQ(osc->trig_time(1), t);
}

TEST_F(Trigger, FramesOnlyWhileCapturingOrComplete) {
    int shown = 0;
    screen->SetShownHandler([&] { ++shown; });
    Sample(10'000, 1.0);
    Sample(10'030, 1.0);
    EXPECT_EQ(shown, 0);  // the screen keeps the bare background
    Sample(10'060, 3.2);
    EXPECT_EQ(shown, 1);
    // The trigger time, 195 pixels wide in the shipped font, ends at the screen's right edge.
    const std::vector<Text> expected = {
        {329, 0, gdi::RGB(230, 230, 230), "Triger: 2026/12/15 09:41:07.045"},
        {136, 0, gdi::RGB(230, 230, 230), "Auto: ch1"},
    };
    EXPECT_EQ(texts, expected);
    // On the firing sample the line after the trigger holds the trigger sample alone.
    for (int x = kP + 1; x < 524; ++x) EXPECT_NE(At(x, 135), kYellow) << x;
}

TEST_F(Trigger, SingleModeCountsItsCaptures) {
    osc->sch_Triggermode(1) = 1;
    osc->sch_Single_Count(1) = 2;
    osc->sch_Delay_time(1) = 0;
    osc->sch_time_div = 1;  // a capture completes on the next sample
    double t = 1000;
    Sample(t, 0);
    for (int crossing = 0; crossing < 3; ++crossing) {
        Sample(t += 30, 0);
        Sample(t += 30, 3.5);
        Sample(t += 30, 3.5);
        Sample(t += 30, 0);
    }
    EXPECT_EQ(osc->trig_Single_cnt(1), 2);
    EXPECT_EQ(texts.back().utf8, "S: ch1 cnt: 2/2");
}

TEST_F(Trigger, PointsBeforeAndAfterTheTrigger) {
    const struct {
        const char* name;
        int32_t time_div, state, before, after;
        TriggerPoints points;
        int32_t last_before_x, last_after_x;
    } cases[] = {
        {"before: down to x -40", 1000, 1, 400, 0, {318, 319}, -40, kP},
        {"after: up to the newest while capturing", 1000, 1, 400, 10, {318, 329}, -40, kP + 9},
        {"after: up to 60 past the grid once complete", 1000, 2, 400, 400, {318, 318 + 369}, -40, 577},
        {"no sample before the trigger", 1000, 1, 0, 5, {0, 6}, kP, kP + 4},  // 4.5 pixels
        {"holding: nothing after", 1000, 3, 400, 10, {318, 318}, -40, -40},
        {"whole ring at the longest time base", 86'400'000, 1, 2900, 100, {2899, 3000}, kP, kP},
        {"whole ring, complete", 86'400'000, 2, 2900, 100, {2899, 3000}, kP, kP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        osc->Memory_ALL_Clear();
        osc->sch_time_div = c.time_div;
        RingAroundTrigger(2000, c.before, c.after);
        osc->trig_state(1) = c.state;
        const TriggerPoints p = scope::making_xy_Graph_trig(*osc);
        EXPECT_EQ(p.count_GDI_L, c.points.count_GDI_L);
        EXPECT_EQ(p.count_GDI_R, c.points.count_GDI_R);
        EXPECT_EQ(osc->Array_x(0), kP);
        EXPECT_EQ(osc->Array_x(p.count_GDI_L), c.last_before_x);
        EXPECT_EQ(osc->Array_x(p.count_GDI_R), c.last_after_x);
        for (int32_t i = 0; i <= p.count_GDI_L; ++i) ASSERT_LE(osc->Array_x(i), kP) << i;
        for (int32_t j = p.count_GDI_L + 1; j <= p.count_GDI_R; ++j) ASSERT_GE(osc->Array_x(j), kP) << j;
    }
}

TEST_F(Trigger, WalksStayInsideTheRingWhateverTheHistory) {
    // A ring full of samples and a trigger anywhere in it: no index past 3000 (the arrays would
    // throw), no sample newer than the capture before the trigger.
    osc->sch_time_div = 86'400'000;
    for (int32_t after : {0, 1, 1500, 2999, 3000}) {
        for (int32_t state : {1, 2}) {
            SCOPED_TRACE(testing::Message() << after << " " << state);
            osc->Memory_ALL_Clear();
            RingAroundTrigger(700, 3000 - after, after);
            osc->trig_state(1) = state;
            const TriggerPoints p = scope::making_xy_Graph_trig(*osc);
            EXPECT_LE(p.count_GDI_R, 3000);
            EXPECT_LE(p.count_GDI_L + after, 3000);
        }
    }
}

TEST_F(Trigger, ZeroTimeBaseCompletesNoCaptureAndDrawsNoTrace) {
    osc->sch_time_div = 0;
    Sample(10'000, 1.0);
    Sample(10'030, 3.5);
    EXPECT_EQ(osc->trig_state(1), 1);
    for (double t = 10'060; t < 20'000; t += 30) Sample(t, 3.5);
    EXPECT_EQ(osc->trig_state(1), 1);
    EXPECT_EQ(Count(screen->Screen(), kYellow), Count(Background(), kYellow));
}

TEST_F(Trigger, FrameAroundTheTriggerPosition) {
    OnlyChannel(1);
    screen->draw_Graph_zero(*osc, *device);
    osc->sch_time_div = 100;  // 30 ms samples are 9 pixels apart
    double t = 10'000;
    for (int i = 0; i < 60; ++i) Sample(t += 30, 1.0);
    Sample(t += 30, 3.5);
    for (int i = 0; i < 40; ++i) Sample(t += 30, 2.0);
    // Before the trigger: 1 V at y 201 from the left edge; after it: 2 V at y 171 up to the right.
    EXPECT_EQ(At(kP - 20, 201), kYellow);
    EXPECT_EQ(At(7, 201), kYellow);
    EXPECT_EQ(At(kP + 100, 171), kYellow);
    EXPECT_EQ(At(516, 171), kYellow);
    // What fell outside the grid is wiped on both sides; the trigger time, drawn afterwards, reaches
    // into the right-hand strip along the top line of text.
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 6; ++x) ASSERT_EQ(At(x, y), Pixel(Background(), x, y)) << x << "," << y;
        for (int x = 517; x < 524 && y >= 12; ++x) ASSERT_EQ(At(x, y), Pixel(Background(), x, y)) << x << "," << y;
    }
}

TEST_F(Trigger, CompletedCaptureSavesOneSnapshotAtTheNextSample) {
    osc->sch_Ch_Snapshot(1) = 1;
    osc->sch_time_div = 1;
    Sample(10'000, 1.0);
    Sample(10'030, 3.5);  // fires at 09:41
    now.hour = 10;
    Sample(10'060, 3.5);  // completes: the frame shows it and asks for a snapshot
    EXPECT_EQ(osc->trig_state(1), 3);
    EXPECT_EQ(screen->State().trig_Snapshot_Pending, 1);
    const QImage completed = screen->Screen().copy();
    Sample(10'090, 3.5);
    EXPECT_EQ(screen->State().trig_Snapshot_Pending, 0);
    const std::string path = program + "/Ot26121509-001.bmp";
    ASSERT_TRUE(Exists(path));
    EXPECT_EQ(QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32), completed);
    Sample(10'120, 3.5);
    EXPECT_FALSE(Exists(program + "/Ot26121509-002.bmp"));
}

}  // namespace
