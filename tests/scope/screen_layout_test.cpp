/*
 * Checks scope::PicturePixels, which turns twips at a twips-per-pixel factor into whole pixels. It
 * also checks scope::LayoutScreen, which writes the grid, legend, trigger, ground and recorder
 * fields of a defaulted Oscilloscope from a picture size. Each test sets model fields, lays out
 * the screen and compares the derived fields with worked values. Within a loop the same model is
 * reused, so each case starts from what the previous layout left.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "scope/screen_layout.h"
#include "settings/oscilloscope.h"
#include "tests/scope/defaulted_model.h"

namespace {

using scope::Oscilloscope;

TEST(ScreenLayout, PictureSizesFromTwips) {
    // 7860 / 15 = 524 and 4800 / 15 = 320 exactly; at 12 twips per pixel the same picture is 655 x
    // 400.
    EXPECT_EQ(scope::PicturePixels(7860, 15.0f), 524);
    EXPECT_EQ(scope::PicturePixels(4800, 15.0f), 320);
    EXPECT_EQ(scope::PicturePixels(7860, 12.0f), 655);
    EXPECT_EQ(scope::PicturePixels(4800, 12.0f), 400);
    EXPECT_EQ(scope::PicturePixels(7860, 8.0f), 982);  // 982.5: halves to even
    EXPECT_EQ(scope::PicturePixels(4800, 9.6f), 500);
}

TEST(ScreenLayout, GridSnapsToWholeDivisions) {
    const struct {
        int32_t width, height;
        int32_t graph_width, graph_height, squares_x, squares_y;
    } cases[] = {
        {524, 320, 517, 261, 17, 9},
        {655, 400, 637, 321, 21, 11},
        {545, 343, 517, 261, 17, 9},   // one pixel short of the next division
        {546, 344, 547, 291, 18, 10},  // exactly one more
    };
    auto osc = Defaulted();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        scope::LayoutScreen(*osc, c.width, c.height);
        EXPECT_EQ(osc->graph_width, c.graph_width);
        EXPECT_EQ(osc->graph_height, c.graph_height);
        EXPECT_EQ(osc->Squares_x, c.squares_x);
        EXPECT_EQ(osc->Squares_y, c.squares_y);
        EXPECT_EQ(osc->picturebox_width, c.width);
        EXPECT_EQ(osc->picturebox_height, c.height);
        // These stay the same at every size; only the graph extent and the square counts follow
        // the picture.
        EXPECT_EQ(osc->grid_width, 30);
        EXPECT_EQ(osc->graph_x_start, 6);
        EXPECT_EQ(osc->graph_y_start, 20);
        EXPECT_EQ(osc->graph_y_string_space, 54);
    }
}

TEST(ScreenLayout, LegendPlacesAtTheDefaultSize) {
    auto osc = Defaulted();
    scope::LayoutScreen(*osc, 524, 320);
    const struct {
        int32_t name_x, name_y, info_y, value_x;
    } expected[] = {{6, 266, 290, 30},    {6, 278, 302, 30},    {176, 266, 290, 200},
                    {176, 278, 302, 200}, {346, 266, 290, 370}, {346, 278, 302, 370}};
    for (int32_t k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const auto& e = expected[k - 1];
        EXPECT_EQ(osc->ch_name_x(k), e.name_x);
        EXPECT_EQ(osc->ch_info_x(k), e.name_x);
        EXPECT_EQ(osc->ch_name_y(k), e.name_y);
        EXPECT_EQ(osc->ch_info_y(k), e.info_y);
        EXPECT_EQ(osc->ch_value_x(k), e.value_x);
        // 30 is the offset that ground division 1 gives in TriggerPositionAndGroundLevels.
        EXPECT_EQ(osc->ch_GND_offset(k), 30);
    }
    // 246 is the x that trigger position division 8 gives below: 6 + 8 x 30.
    EXPECT_EQ(osc->trig_x_V_Position, 246);
    EXPECT_EQ(osc->Oscillo_mode, 0);
}

TEST(ScreenLayout, TriggerPositionAndGroundLevels) {
    const struct {
        int32_t position, x;
    } positions[] = {
        {0, 6}, {8, 246}, {17, 516}, {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()}};
    const struct {
        // offset = 30 x division and mark_y = 260 - offset, so 7 gives 210 and 50; INT32_MIN
        // saturates the offset low and the mark high.
        int32_t division, offset, mark_y;
    } grounds[] = {{0, 0, 260},
                   {1, 30, 230},
                   {7, 210, 50},
                   {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
                    std::numeric_limits<int32_t>::max()}};
    auto osc = Defaulted();
    for (const auto& p : positions) {
        osc->sch_Position_div = p.position;
        scope::LayoutScreen(*osc, 524, 320);
        EXPECT_EQ(osc->trig_x_V_Position, p.x) << p.position;
    }
    for (const auto& g : grounds) {
        osc->sch_GND_div(3) = g.division;
        scope::LayoutScreen(*osc, 524, 320);
        EXPECT_EQ(osc->ch_GND_offset(3), g.offset) << g.division;
        EXPECT_EQ(scope::GroundMarkY(*osc, 3), g.mark_y) << g.division;
    }
}

TEST(ScreenLayout, ModeFollowsAnyTriggerShownOrNot) {
    auto osc = Defaulted();
    osc->sch_ch_Enable(5) = 0;
    osc->sch_Trigger(5) = 1;
    scope::LayoutScreen(*osc, 524, 320);
    // Channel 5 is hidden, yet its trigger alone switches Oscillo_mode to 1.
    EXPECT_EQ(osc->Oscillo_mode, 1);
    osc->sch_Trigger(5) = 0;
    osc->sch_Trigger(0) = 1;  // index 0 is no channel
    scope::LayoutScreen(*osc, 524, 320);
    EXPECT_EQ(osc->Oscillo_mode, 0);
}

TEST(ScreenLayout, PanoramaPeriodOnlyInFreeRunPanoramaMode) {
    const struct {
        int32_t recorder, trigger, time_div;
        // Free-run panorama sets the period to 16 x time_div and resets the reference to 0;
        // 86,400,000 gives 1,382,400,000, beyond int32, hence int64.
        int64_t period, reference;
    } cases[] = {
        {2, 0, 1000, 16000, 0}, {2, 0, 86'400'000, 1'382'400'000, 0},
        {2, 1, 1000, 777, 555},  // trigger mode keeps the recorder
        {1, 0, 1000, 777, 555},  // video sets its own period
        {0, 0, 1000, 777, 555},
    };
    for (const auto& c : cases) {
        // A fresh model for each case, since every case sets the recorder and trigger fields
        // differently.
        auto osc = Defaulted();
        osc->t_Recorder = c.recorder;
        osc->sch_Trigger(2) = c.trigger;
        osc->sch_time_div = c.time_div;
        // These preset values show which cases leave the recorder timer untouched.
        osc->t_Recorder_timer_MAX = 777;
        osc->t_Recorder_timer = 555;
        scope::LayoutScreen(*osc, 524, 320);
        EXPECT_EQ(osc->t_Recorder_timer_MAX, c.period) << c.recorder << " " << c.time_div;
        EXPECT_EQ(osc->t_Recorder_timer, c.reference) << c.recorder << " " << c.time_div;
    }
}

}  // namespace
