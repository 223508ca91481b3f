#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "common/number_text.h"
#include "scope/free_run_display.h"
#include "scope/ring_sampling.h"
#include "scope/screen_layout.h"
#include "tests/scope/screen_fixture.h"
#include "tests/scope/text_ink.h"
#include "tests/support/shown_number.h"

namespace {

using gdi::COLORREF;
using scope::Oscilloscope;

constexpr COLORREF kYellow = 0x0000FFFF;   // channel 1
constexpr COLORREF kMagenta = 0x00FF00FF;  // channel 3
constexpr COLORREF kTextGrey = gdi::RGB(230, 230, 230);
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

// Writes count samples interval ms apart, the newest at time `newest`, into the ring as the
// sampling does (wrapping), channel 1 taking value(i) for sample i (0 the oldest); leaves
// Array_mem_now on the newest.
template <typename Value>
void FillRing(Oscilloscope& osc, int count, double interval, double newest, Value value) {
    osc.Memory_ALL_Clear();
    for (int i = 0; i < count; ++i) {
        const int32_t n = i % (osc.t_memory_MAX + 1);
        osc.Array_mem_time(n) = newest - (count - 1 - i) * interval;
        osc.Array_mem_ch1(n) = value(i);
        osc.Array_mem_now = n;
    }
}

void FillRing(Oscilloscope& osc, int count, double interval, double newest = 1e6) {
    FillRing(osc, count, interval, newest, [](int) { return 0.0; });
}

class FreeRun : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        scope::LayoutScreen(*osc, 524, 320);
    }
};

TEST_F(FreeRun, WalkBackThroughTheRing) {
    const struct {
        const char* name;
        int samples;
        double interval;
        int32_t time_div;
        int32_t count;
        int32_t last_x;
    } cases[] = {
        {"stops before x -40", 700, 30, 1000, 618, -39},
        {"whole ring at the longest time base", 3500, 30, 86'400'000, 3000, 517},
        {"whole ring spans 270 pixels", 3001, 30, 10'000, 3000, 247},
        {"stops at an entry never written", 40, 30, 1000, 39, 517 - 35},
        {"a tie goes to the even pixel", 2, 150, 1000, 1, 513},
        {"one point alone", 1, 30, 1000, 0, 517},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        osc->sch_time_div = c.time_div;
        FillRing(*osc, c.samples, c.interval);
        EXPECT_EQ(scope::making_xy_Graph(*osc), c.count);
        EXPECT_EQ(osc->Array_x(0), 517);
        EXPECT_EQ(osc->Array_x(c.count), c.last_x);
    }
}

TEST_F(FreeRun, ValuesToPixelRows) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double value, volts;
        int32_t ground;
        int32_t y;
    } cases[] = {
        {0.15, 1, 1, 227},  // 4.5 pixels: halves to even
        {0.25, 1, 1, 223},  // 7.5 pixels
        {0, 1, 0, 261},     // one below the bottom grid line
        {0, 1, 1, 231},         {1, 0.5, 1, 171},
        {-1, 1, 1, 261},        {1e300, 1, 1, 231 - kMax32},  // the offset saturates ...
        {-1e300, 1, 1, kMax32},                               // ... and so does the row
        {nan, 1, 1, 231},
    };
    for (const auto& c : cases) {
        osc->sch_Volt_div(1) = c.volts;
        osc->sch_GND_div(1) = c.ground;
        scope::LayoutScreen(*osc, 524, 320);
        FillRing(*osc, 1, 30, 1e6, [&](int) { return c.value; });
        scope::making_xy_Graph(*osc);
        EXPECT_EQ(osc->Array_y_ch1(0), c.y) << c.value << " " << c.volts;
    }
}

TEST_F(FreeRun, ZeroScalesConvertNothing) {
    FillRing(*osc, 10, 30);
    osc->Array_y_ch1.Fill(-7);
    osc->sch_Volt_div(1) = 0;
    EXPECT_EQ(scope::making_xy_Graph(*osc), 9);
    EXPECT_EQ(osc->Array_y_ch1(0), -7);

    osc->sch_Volt_div(1) = 1;
    osc->sch_time_div = 0;
    osc->Array_x.Fill(-7);
    EXPECT_EQ(scope::making_xy_Graph(*osc), 0);
    EXPECT_EQ(osc->Array_x(0), -7);
}

TEST_F(FreeRun, SampleRateTexts) {
    const struct {
        double interval;
        const char* text;
    } cases[] = {
        {30, "33.333S/s"},     {16, "62.500S/s"},  {3, "333.333S/s"},      {1.0001, "999.900S/s"}, {1, "1.000kS/s"},
        {0.9999, "1.000kS/s"}, {0.5, "2.000kS/s"}, {0.003, "333.333kS/s"}, {0, "0.000S/s"},        {-5, "0.000S/s"},
    };
    for (const auto& c : cases) {
        FillRing(*osc, 2, c.interval);
        EXPECT_EQ(scope::SampleRateText(*osc), c.text) << c.interval;
    }
    // The first frame of a session measures against the cleared entry before it.
    osc->Memory_ALL_Clear();
    osc->Array_mem_time(0) = 2'000'001;
    EXPECT_EQ(scope::SampleRateText(*osc), "0.000S/s");
    osc->Array_mem_time(0) = 1000;
    EXPECT_EQ(scope::SampleRateText(*osc), "1.000S/s");
}

TEST_F(FreeRun, SamplingTakesEachChannelsValueKind) {
    table->CAN11_Value(0) = 1.5;
    for (double v : {-2.0, 7.0, 4.75}) table->CAN11_Statistics(0).Take(v);  // minimum -2, maximum 7, average 3.25
    table->CAN11_Value(1) = 8;
    const struct {
        int32_t enable, kind;
        double stored;
    } cases[] = {{1, 0, 1.5}, {1, 1, -2}, {1, 2, 7}, {1, 3, 3.25}, {1, 4, 99}, {0, 0, 99}};
    for (const auto& c : cases) {
        osc->sch_ch_Enable(1) = c.enable;
        osc->sch_value_type(1) = c.kind;
        osc->Array_mem_now = 17;
        osc->Array_mem_ch1(17) = 99;
        scope::sampling_Graph(*osc, *table, 1234.5);
        EXPECT_EQ(osc->Array_mem_ch1(17), c.stored) << c.enable << " " << c.kind;
        EXPECT_EQ(osc->Array_mem_time(17), 1234.5);
        EXPECT_EQ(osc->Array_mem_ch2(17), 8);
    }
}

TEST_F(FreeRun, AFrameDrawsItsTextsBeforeTheRingAdvances) {
    screen->draw_Graph_zero(*osc, *device);
    osc->Memory_ALL_Clear();
    osc->Array_mem_now = 3000;
    osc->Array_mem_time(2999) = 5000;
    table->CAN11_Value(0) = 2.5;
    table->CAN11_Value(5) = -0.125;
    osc->sch_ch_Enable(2) = 0;
    now = {2024, 3, 5, 9, 7, 2, 45};

    screen->Run_Graph(*osc, 5030);
    EXPECT_EQ(osc->Array_mem_now, 0);
    EXPECT_EQ(osc->Array_mem_time(3000), 5030);
    EXPECT_EQ(screen->State().Graph_SystemTime.millisecond, 45);
    // The date, 155 pixels wide in the shipped font, ends at the screen's right edge and the rate
    // gives way to it; the values follow their labels "ChK: ", 31 pixels wide in that font.
    const std::vector<Text> expected = {
        {369, 0, kTextGrey, "2024/03/05 09:07:02.045"},
        {37, 290, kTextGrey, "2.5"},
        {207, 290, kTextGrey, "0"},
        {207, 302, kTextGrey, "0"},
        {377, 290, kTextGrey, "0"},
        {377, 302, kTextGrey, "-0.125"},
        {306, 0, kTextGrey, "33.333S/s"},
    };
    EXPECT_EQ(texts, expected);

    // The next frame stores at 0 and measures against 3000.
    texts.clear();
    screen->Run_Graph(*osc, 5046);
    EXPECT_EQ(osc->Array_mem_now, 1);
    EXPECT_EQ(texts.back().utf8, "62.500S/s");
}

// Each channel's live value stands behind its label "ChK: " with the label's blank kept: between
// the ink of "ChK:" and the ink of the value lies at least one pixel, measured with the screen's
// font through the drawing layer, whatever the value's first character.
TEST_F(FreeRun, EachValueStandsClearBehindItsLabel) {
    const double values[] = {2.5, -0.125, 123456.824, 7, 1e15, -1};
    screen->draw_Graph_zero(*osc, *device);
    for (int32_t k = 1; k <= 6; ++k) table->CAN11_Value(k - 1) = values[k - 1];
    screen->Run_Graph(*osc, 5030);
    const QImage& shown = screen->Screen();
    for (int32_t k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const int32_t x = osc->ch_info_x(k), y = osc->ch_info_y(k);
        const auto value = std::find_if(texts.begin(), texts.end(),
                                        [&](const Text& t) { return t.y == y && t.x >= x && t.x < x + 170; });
        ASSERT_NE(value, texts.end());
        const TextInk label(x, y, "Ch" + std::to_string(k) + ":");
        const TextInk ink(value->x, value->y, value->utf8);
        EXPECT_GE(ink.left - label.right - 1, 1) << value->utf8;
        EXPECT_EQ(ink.MissingFrom(shown), 0) << value->utf8;
    }
}

// Values too long for their column show whole, smaller or in fewer digits, on the line of their
// label: every glyph between the label and the next column (or the screen's edge), none over
// another text, the minus sign drawn, and the text reads as the value or its rounding.
TEST_F(FreeRun, LongValuesShowWholeInTheirColumn) {
    const double values[] = {-1.23456789012345e300, 214748364.8,       -1998765428,
                             -0.000123456789012345, -123456789.012345, -9.87654321456789e-296};
    screen->draw_Graph_zero(*osc, *device);
    for (int32_t k = 1; k <= 6; ++k) table->CAN11_Value(k - 1) = values[k - 1];
    screen->Run_Graph(*osc, 5030);
    const QImage& shown = screen->Screen();
    for (int32_t k = 1; k <= 6; ++k) {
        const std::string number = common::NumberText(values[k - 1]);
        SCOPED_TRACE(number);
        const int32_t x = osc->ch_info_x(k), y = osc->ch_info_y(k);
        const int32_t end = k + 2 <= 6 ? osc->ch_info_x(k + 2) : osc->picturebox_width;
        const auto value = std::find_if(texts.begin(), texts.end(), [&](const Text& t) {
            return t.y >= y && t.y < y + 12 && t.x > x && t.x < end;
        });
        ASSERT_NE(value, texts.end());
        testsupport::ExpectReadsAs(value->utf8, number);
        EXPECT_EQ(value->utf8[0] == '-', number[0] == '-');
        const TextInk label(x, y, "Ch" + std::to_string(k) + ":");
        const TextInk ink(value->x, value->y, value->utf8, value->points);
        EXPECT_GE(ink.left - label.right - 1, 1);
        EXPECT_LT(ink.right, end - 1) << "a gap before the next column";
        testsupport::ExpectCharactersApart(ScreenLineDrawing(value->points), QString::fromStdString(value->utf8));
        EXPECT_EQ(ink.MissingFrom(shown), 0);
        const auto bottom = std::max_element(ink.pixels.begin(), ink.pixels.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; });
        EXPECT_EQ(bottom->second, y + 10) << "on the line of its label";
    }
}

TEST_F(FreeRun, TracePixelsOverTheBackground) {
    OnlyChannel(1);
    screen->draw_Graph_zero(*osc, *device);
    // 30 samples 100 ms apart, 3 pixels apart at 1000 ms per division: a step from 0 to 1 V.
    FillRing(*osc, 29, 100, 3800, [](int i) { return i >= 15 ? 1.0 : 0.0; });
    table->CAN11_Value(0) = 1.0;
    osc->Array_mem_now = 29;
    screen->Run_Graph(*osc, 3900);

    EXPECT_EQ(At(517, 201), kYellow);  // newest sample, right of the last grid line
    EXPECT_EQ(At(476, 201), kYellow);
    EXPECT_EQ(At(470, 231), kYellow);
    EXPECT_EQ(At(431, 231), kYellow);
    EXPECT_EQ(At(430, 231), gdi::RGB(0, 0, 0));  // the oldest point: the end point is not drawn
    EXPECT_EQ(At(474, 211), kYellow);            // the step from 475 down to 472
    EXPECT_EQ(At(517, 200), gdi::RGB(0, 0, 0));
}

TEST_F(FreeRun, TraceLeftOfTheGridIsWiped) {
    OnlyChannel(3);
    screen->draw_Graph_zero(*osc, *device);
    FillRing(*osc, 700, 30);
    osc->Array_mem_ch3.Fill(0);
    screen->Run_Graph(*osc, 1e6 + 30);
    int trace = 0;
    for (int x = 6; x <= 517; ++x) trace += At(x, 231) == kMagenta;
    EXPECT_EQ(trace, 512);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_EQ(At(x, y), Pixel(Background(), x, y)) << x << "," << y;
}

TEST_F(FreeRun, ZeroTimeBaseDrawsTextsWithoutTraces) {
    OnlyChannel(1);
    screen->draw_Graph_zero(*osc, *device);
    osc->sch_time_div = 0;
    FillRing(*osc, 100, 30, 1e6, [](int i) { return i % 2; });
    screen->Run_Graph(*osc, 1e6 + 30);
    EXPECT_EQ(Count(screen->Screen(), kYellow), Count(Background(), kYellow));
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_EQ(osc->Array_mem_now, 100);
}

}  // namespace
