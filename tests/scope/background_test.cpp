/*
 * Draws the oscilloscope background into an off-screen picture and checks its pixels and its
 * texts. Each case builds a Screen from a defaulted model that the case changes; the Screen lays
 * the model out for a picture size and then draws. A text observer on the picture's device context
 * records every TextOut call, both as the raw bytes and as UTF-8 with its position, colour and
 * font size. Tests then count or sample pixel colours, compare the recorded texts, or rebuild
 * legend lines from the texts. Finally they check that each text's ink is fully present, touches
 * no other text and stays inside its column.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/number_field.h"
#include "common/number_text.h"
#include "common/rounding.h"
#include "platform/gdi/picture.h"
#include "scope/background.h"
#include "scope/screen_layout.h"
#include "settings/oscilloscope.h"
#include "tests/scope/defaulted_model.h"
#include "tests/scope/text_ink.h"
#include "tests/support/shown_number.h"

namespace {

using gdi::COLORREF;
using gdi::RGB;
using scope::Oscilloscope;

// COLORREF keeps red in its lowest byte, so the hex constants below read as 0x00BBGGRR; for
// example, 0x0000FFFF has red and green full, which is yellow.
constexpr COLORREF kGreen = RGB(0, 100, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = RGB(230, 230, 230);
constexpr COLORREF kYellow = 0x0000FFFF;
constexpr COLORREF kLightGreen = 0x0080FF80;
constexpr COLORREF kMagenta = 0x00FF00FF;
constexpr COLORREF kOrange = 0x000080FF;

// One recorded TextOut call. Equality compares every field, points included, so an expected Text
// that leaves points out asserts the 9-point font.
struct Text {
    int32_t x, y;
    COLORREF colour;
    std::string utf8;
    double points = 9;  // the font size it is drawn in
    bool operator==(const Text&) const = default;
};

// Lets gtest print a Text in failure messages, with the colour in hex to match the constants.
std::ostream& operator<<(std::ostream& out, const Text& t) {
    return out << "(" << t.x << ", " << t.y << ", " << std::hex << t.colour << std::dec << ", \"" << t.utf8 << "\")";
}

// One background drawn from a defaulted model after the test's changes, with its texts recorded.
struct Screen {
    // The model is changed before layout and drawing, so both see the change. Comment k of the
    // array labels channel k+1's legend.
    Screen(int32_t width, int32_t height, const std::function<void(Oscilloscope&)>& change = {},
           const std::array<std::string, 6>& comments = {"Ch1", "Ch2", "Ch3", "Ch4", "Ch5", "Ch6"})
        : osc(Defaulted()), picture(width, height) {
        if (change) change(*osc);
        // The observer is installed before DrawBackground, so every TextOut during drawing is
        // recorded in the order it was drawn.
        gdi::SetTextOutObserver(picture.hDC(), [this](const gdi::TextOutCall& call) {
            raw.push_back(call.bytes);
            texts.push_back({call.x, call.y, call.colour, common::FromCp932(call.bytes), call.font_points});
        });
        // Layout runs before drawing and fits the model to this picture size; the tests later read
        // positions such as graph_width and ch_name_x from the model.
        scope::LayoutScreen(*osc, width, height);
        scope::DrawBackground(*osc, {"Brivane Ver1.13", comments}, picture);
    }

    // Reads a pixel back from the picture's image and repacks it as a COLORREF, so it compares
    // with the constants.
    COLORREF At(int x, int y) const {
        const QRgb c = picture.Image().pixel(x, y);
        return RGB(qRed(c), qGreen(c), qBlue(c));
    }
    // Counts only pixels that match the colour exactly, over the whole picture.
    int Count(COLORREF colour) const {
        int n = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) n += At(x, y) == colour;
        return n;
    }

    std::unique_ptr<Oscilloscope> osc;
    gdi::Picture picture;
    // texts and raw each get one entry per TextOut, so the same index names the same call in both.
    std::vector<Text> texts;
    std::vector<std::string> raw;
};

// Clears the enable flag of all six channels, so no ground hooks and no channel legends are drawn.
void HideAll(Oscilloscope& o) {
    for (int32_t k = 1; k <= 6; ++k) o.sch_ch_Enable(k) = 0;
}
// Turns on triggering for channel 1 only; every other trigger setting keeps its default.
void TriggerOnChannel1(Oscilloscope& o) { o.sch_Trigger(1) = 1; }

using Background = testing::Test;

// Ground hooks cover one green pixel of the left grid line, and the trigger tip covers one more of
// the top line. That gives 8775 bare, 8774 with hooks and 8773 with the trigger too.
TEST_F(Background, GridPixelCounts) {
    const struct {
        const char* name;
        int32_t width, height;
        std::function<void(Oscilloscope&)> change;
        int green;
    } cases[] = {
        {"bare", 524, 320, HideAll, 8775},
        {"ground marks", 524, 320, nullptr, 8774},       // the stubs start on the left grid line
        {"trigger", 524, 320, TriggerOnChannel1, 8773},  // and the marker's tip on the top one
        {"bare, large", 655, 400, HideAll, 13321},
        {"ground marks, large", 655, 400, nullptr, 13320},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Screen s(c.width, c.height, c.change);
        EXPECT_EQ(s.Count(kGreen), c.green);
        // graph_width and graph_height come from the layout, so these checks pin the grid's last
        // column and row to the graph's edge, with black just beyond it.
        const int right = s.osc->graph_width - 1;
        const int bottom = s.osc->graph_height - 1;
        EXPECT_EQ(s.At(right, bottom), kGreen);
        EXPECT_EQ(s.At(right + 1, bottom), kBlack);
        EXPECT_EQ(s.At(right, bottom + 1), kBlack);
        // Green at (36,20) with black one row above it pins where the grid starts.
        EXPECT_EQ(s.At(36, 20), kGreen);
        EXPECT_EQ(s.At(36, 19), kBlack);
        EXPECT_EQ(s.At(21, 35), kBlack);
    }
}

TEST_F(Background, TriggerMarkerFilledWithoutLeaking) {
    const Screen s(524, 320, TriggerOnChannel1);
    EXPECT_EQ(s.At(246, 20), kRed);  // tip
    EXPECT_EQ(s.At(246, 15), kRed);
    EXPECT_EQ(s.At(246, 12), kRed);  // top edge
    EXPECT_EQ(s.At(246, 11), kBlack);
    EXPECT_EQ(s.At(240, 15), kBlack);
    EXPECT_EQ(s.At(246, 21), kGreen);
    // Every red pixel must fall inside the 9-by-9 box of the triangle, so a fill that leaked out
    // of the outline shows as red outside it.
    int red = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 524; ++x)
            if (s.At(x, y) == kRed) {
                ++red;
                EXPECT_TRUE(x >= 242 && x <= 250 && y >= 12 && y <= 20) << x << "," << y;
            }
    // Each row of the triangle is one solid run: 9 at the top down to 1 at the tip.
    for (int y = 12; y <= 20; ++y) {
        int first = -1, last = -1, count = 0;
        for (int x = 240; x <= 252; ++x)
            if (s.At(x, y) == kRed) {
                if (first < 0) first = x;
                last = x;
                ++count;
            }
        // A row whose red count equals its span has no holes, so each row is solid.
        EXPECT_EQ(count, last - first + 1) << y;
    }
    // The outline alone is 25 pixels: a 9-pixel top edge plus two sides of 8 that share its
    // corners. A larger total means the inside is filled too.
    EXPECT_GT(red, 9 + 8 + 8);
}

TEST_F(Background, MarkerBeyondThePictureDrawsNothingRed) {
    // The positions include values just off the picture and both int32 extremes, so any arithmetic
    // on the position must still leave the marker out of view.
    for (int32_t position : {-1, 100, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        const Screen s(524, 320, [position](Oscilloscope& o) {
            // Channel 2 triggers here, and the shared position setting is moved out of range.
            o.sch_Trigger(2) = 1;
            o.sch_Position_div = position;
        });
        EXPECT_EQ(s.Count(kRed), 0) << position;
    }
}

TEST_F(Background, GroundMarksAreHooksLeftOfTheGrid) {
    const Screen defaults(524, 320);
    // With the defaults all hooks lie on row 230, and channel 6, drawn last, covers the others
    // there. Each tick's column steps left by channel: 5 for channel 1, 4 for 2, 3 for 3 and 0 for
    // 6.
    for (int x = 0; x <= 6; ++x) EXPECT_EQ(defaults.At(x, 230), kOrange) << x;  // channel 6 drawn last
    EXPECT_EQ(defaults.At(5, 231), kYellow);                                    // channel 1's tick
    EXPECT_EQ(defaults.At(5, 234), kYellow);
    EXPECT_EQ(defaults.At(5, 235), kBlack);  // end point left out
    EXPECT_EQ(defaults.At(0, 234), kOrange);
    EXPECT_EQ(defaults.At(6, 231), kGreen);

    // Ground levels 7 and 0 move the ticks of channels 2 and 3 to rows 50 to 54 and 260 to 264.
    // Hiding channel 1 must remove its tick.
    const Screen levels(524, 320, [](Oscilloscope& o) {
        o.sch_GND_div(2) = 7;
        o.sch_GND_div(3) = 0;
        o.sch_ch_Enable(1) = 0;
    });
    EXPECT_EQ(levels.At(4, 50), kLightGreen);
    EXPECT_EQ(levels.At(4, 54), kLightGreen);
    EXPECT_EQ(levels.At(3, 260), kMagenta);
    EXPECT_EQ(levels.At(3, 264), kMagenta);
    EXPECT_EQ(levels.At(5, 231), kBlack);  // channel 1 hidden: no hook
}

// In free-run each channel has a name line and, 24 rows below, a trigger line with only its label.
// The channels fill three columns of two, at x 6, 176 and 346, and the time label sits at x 206.
TEST_F(Background, TextsOfFreeRunMode) {
    const Screen s(524, 320);
    const std::vector<Text> expected = {
        {6, 0, kGrey, "Brivane Ver1.13"},
        {206, 0, kGrey, "1sec/div"},
        {6, 266, kYellow, "Ch1: Ch1　1 V/div"},
        {6, 290, kYellow, "Ch1: "},
        {6, 278, kLightGreen, "Ch2: Ch2　1 V/div"},
        {6, 302, kLightGreen, "Ch2: "},
        {176, 266, kMagenta, "Ch3: Ch3　1 V/div"},
        {176, 290, kMagenta, "Ch3: "},
        {176, 278, 0x00FFFF00, "Ch4: Ch4　1 V/div"},
        {176, 302, 0x00FFFF00, "Ch4: "},
        {346, 266, 0x00E0E0E0, "Ch5: Ch5　1 V/div"},
        {346, 290, 0x00E0E0E0, "Ch5: "},
        {346, 278, kOrange, "Ch6: Ch6　1 V/div"},
        {346, 302, kOrange, "Ch6: "},
    };
    EXPECT_EQ(s.texts, expected);
    // raw keeps the bytes as they were drawn, so this checks the encoding the drawing uses, where
    // texts compares the decoded UTF-8.
    EXPECT_EQ(s.raw[2],
              "Ch1: Ch1\x81\x40"
              "1 V/div");  // code page 932 bytes
    // Channel 6's legend is drawn in orange last, yet the text colour reads grey afterwards, so
    // drawing puts back the header's colour.
    EXPECT_EQ(gdi::GetTextColor(s.picture.hDC()), kGrey);
}

// Once any channel triggers, channels that do not trigger get no trigger line, where free-run
// draws a bare label. TriggerType picks the arrows, and the time label moves right to x 277.
TEST_F(Background, TextsOfTriggerMode) {
    const Screen s(524, 320, [](Oscilloscope& o) {
        o.sch_Trigger(1) = 1;
        o.sch_Trigger(3) = 1;
        o.sch_TriggerType(3) = 1;
        o.sch_Trigger_Value(3) = 2.5;
        o.sch_Threshold_Value(3) = 0.05;
        o.sch_Trigger(4) = 1;
        o.sch_TriggerType(4) = 2;
        o.sch_ch_Enable(5) = 0;
        o.sch_Trigger(5) = 1;  // hidden: no legend at all
    });
    const std::vector<Text> expected = {
        {6, 0, kGrey, "Brivane Ver1.13"},
        {277, 0, kGrey, "1sec/div"},  // clear of the trigger time the frames draw
        {6, 266, kYellow, "Ch1: Ch1　1 V/div"},
        {6, 290, kYellow, "Ch1: 3 (0.3) ↑"},
        {6, 278, kLightGreen, "Ch2: Ch2　1 V/div"},
        {176, 266, kMagenta, "Ch3: Ch3　1 V/div"},
        {176, 290, kMagenta, "Ch3: 2.5 (0.05) ↓"},
        {176, 278, 0x00FFFF00, "Ch4: Ch4　1 V/div"},
        {176, 302, 0x00FFFF00, "Ch4: 3 (0.3)↑↓"},
        {346, 278, kOrange, "Ch6: Ch6　1 V/div"},
    };
    EXPECT_EQ(s.texts, expected);
    EXPECT_EQ(s.raw[3], "Ch1: 3 (0.3) \x81\xAA");
}

// The trigger legend's arrows have both wings: each arrow (a run of inked columns after the
// level and hysteresis) is its own mirror image about its stem, with ink on either side of it.
TEST_F(Background, TriggerArrowsHaveBothWings) {
    const struct {
        int32_t type;
        const char* before;  // the legend up to its arrows
        int arrows;
    } legends[] = {{0, "Ch1: 3 (0.3) ", 1}, {1, "Ch1: 3 (0.3) ", 1}, {2, "Ch1: 3 (0.3)", 2}};
    for (const auto& l : legends) {
        SCOPED_TRACE(l.type);
        const Screen s(524, 320, [&](Oscilloscope& o) {
            o.sch_Trigger(1) = 1;
            o.sch_TriggerType(1) = l.type;
        });
        // TextInk measures the legend up to its arrows, so only columns right of that text can
        // belong to an arrow.
        const int from = TextInk(6, 290, l.before).right + 1;
        std::map<int, std::set<int>> columns;  // inked rows of each column right of the text before
        for (int x = from; x < 524; ++x)
            for (int y = 290; y < 302; ++y)
                if (s.At(x, y) == kYellow) columns[x].insert(y);
        std::vector<std::map<int, std::set<int>>> arrows;
        // The map yields columns in increasing x. A column not next to the previous inked one
        // starts a new arrow, so the number of runs is the number of arrows.
        for (const auto& [x, rows] : columns) {
            if (arrows.empty() || !arrows.back().contains(x - 1)) arrows.emplace_back();
            arrows.back()[x] = rows;
        }
        ASSERT_EQ(static_cast<int>(arrows.size()), l.arrows);
        for (const auto& arrow : arrows) {
            // The stem is the column with the most inked rows; max_element keeps the first of
            // several equal ones.
            const int stem = std::max_element(arrow.begin(), arrow.end(), [](const auto& a, const auto& b) {
                                 return a.second.size() < b.second.size();
                             })->first;
            // At least one column lies left of the stem, and the mirror check below then demands
            // the matching right wing.
            EXPECT_LT(arrow.begin()->first, stem);
            for (const auto& [x, rows] : arrow) {
                // Column x mirrors to 2*stem - x; with the stem at 300, column 298 must match
                // column 302 row for row.
                const auto mirrored = arrow.find(2 * stem - x);
                EXPECT_TRUE(mirrored != arrow.end() && mirrored->second == rows) << "column " << x - stem;
            }
        }
    }
}

// time_div counts milliseconds, and unit chooses how they are shown. For example, 100 shown in
// minutes is 100/60000 = 0.001666…, which rounds to 0.0017, and the out-of-range unit 7 falls back
// to ms.
TEST_F(Background, TimePerDivisionAndLegendNumbers) {
    const struct {
        int32_t time_div, unit;
        const char* text;
    } times[] = {{1500, 1, "1.5sec/div"},   {90000, 2, "1.5min/div"},  {1, 0, "1ms/div"},
                 {100, 2, "0.0017min/div"}, {2345, 1, "2.345sec/div"}, {250, 7, "250ms/div"}};
    for (const auto& t : times) {
        const Screen s(524, 320, [&](Oscilloscope& o) {
            HideAll(o);
            o.sch_time_div = t.time_div;
            o.sch_time_div_unit = t.unit;
        });
        // With all channels hidden only the header and the time are drawn, so texts[1] is the
        // time.
        ASSERT_EQ(s.texts.size(), 2u);
        EXPECT_EQ(s.texts[1].utf8, t.text);
    }

    // value_type 1 appends "(min)", 2 appends "(max)" and 3 appends nothing; volts round to 4
    // decimals, so 1.23456 shows as 1.2346.
    const struct {
        int32_t value_type;
        double volts;
        const char* line;
    } legends[] = {{1, 1.23456, "Ch1: Ch1　1.2346 V/div(min)"},
                   {2, 0.5, "Ch1: Ch1　0.5 V/div(max)"},
                   {3, 200.0, "Ch1: Ch1　200 V/div"}};
    for (const auto& l : legends) {
        const Screen s(524, 320, [&](Oscilloscope& o) {
            o.sch_value_type(1) = l.value_type;
            o.sch_Volt_div(1) = l.volts;
        });
        EXPECT_EQ(s.texts[2].utf8, l.line);
    }
}

// What the texts of one legend line of channel k read, left to right.
std::string LineOf(const Screen& s, int32_t k, int32_t y) {
    // Takes the texts within one line's 12 rows below y and one column's 170 pixels right of the
    // channel's name, then joins them by x. A line drawn as several texts, some smaller, thus
    // reads as one string.
    std::vector<Text> texts;
    const int32_t x = s.osc->ch_name_x(k);
    for (const Text& t : s.texts)
        if (t.y >= y && t.y < y + 12 && t.x >= x && t.x < x + 170) texts.push_back(t);
    std::sort(texts.begin(), texts.end(), [](const Text& a, const Text& b) { return a.x < b.x; });
    std::string line;
    for (const Text& t : texts) line += t.utf8;
    return line;
}

// The part of a line between its fixed beginning and end, cut in two at a fixed middle.
std::pair<std::string, std::string> Between(const std::string& line, const std::string& begin,
                                            const std::string& middle, const std::string& end) {
    EXPECT_TRUE(line.starts_with(begin) && line.ends_with(end)) << line;
    // When the line is too short for both ends, empty parts are returned, so substr is never given
    // a negative length.
    if (line.size() < begin.size() + end.size()) return {};
    const std::string inside = line.substr(begin.size(), line.size() - begin.size() - end.size());
    // rfind takes the last occurrence of middle, so a comment that contains the same text still
    // splits at the separator before the number.
    const size_t at = inside.rfind(middle);
    EXPECT_NE(at, std::string::npos) << line;
    if (at == std::string::npos) return {};
    return {inside.substr(0, at), inside.substr(at + middle.size())};
}

// The volts per division keep the legend's 4 decimals wherever those leave a significant digit;
// a smaller scale shows all its digits in the exponent form rather than as 0.
TEST_F(Background, VoltsPerDivisionNeverReadsAsZero) {
    // 0.00006 rounds to 0.0001 and keeps the decimal form. 0.00005 leaves no significant digit at
    // 4 decimals, so it shows as 5E-05 with all its digits, while a true 0 still reads 0.
    const struct {
        double volts;
        const char* shown;
    } cases[] = {
        {1, "1"},
        {0.5, "0.5"},
        {0.0001, "0.0001"},
        {0.00006, "0.0001"},
        {0.00005, "5E-05"},
        {0.00004999, "4.999E-05"},
        {0.000012345, "1.2345E-05"},
        {-0.000012345, "-1.2345E-05"},
        {1e-300, "1E-300"},
        {0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volts);
        const Screen s(524, 320, [&](Oscilloscope& o) { o.sch_Volt_div(1) = c.volts; });
        // The name line is rebuilt from its texts, because the number may be drawn as a separate,
        // smaller text.
        EXPECT_EQ(LineOf(s, 1, s.osc->ch_name_y(1)), std::string("Ch1: Ch1　") + c.shown + " V/div");
    }
}

// Every legend line stands whole in its column and keeps a gap before the next one, however long
// its numbers and comment: the fixed parts in the screen's font, a number smaller or in fewer
// digits that still reads as the value (its minus sign drawn), a comment smaller or ended in "…".
TEST_F(Background, LegendsShowWholeInTheirColumns) {
    const std::string kLongComment = "Engine speed at the crankshaft, averaged per 10 ms";  // 50 characters
    const std::string kJapanese = "エンジン回転数とスロットル開度から求めた平均負荷率";
    const struct {
        const char* name;
        int32_t k;
        bool trigger;
        double level, hysteresis;
        int32_t type;
        double volts;
        int32_t value_type;
        std::string comment;
    } cases[] = {
        {"level and hysteresis", 1, true, -123456789.012345, 1.23456789012345e20, 0, 1, 0, "Ch1"},
        {"the dialog's widest values", 3, true, -99998.1234567891, -99999.9876543219, 2, 1, 0, "Ch3"},
        {"at the screen's edge", 6, true, -1.23456789012345e-300, 98765.4321098765, 1, 1, 0, "Ch6"},
        {"volts per division", 2, false, 3, 0.3, 0, -1.23456789012345e20, 1, "Ch2"},
        {"comment and volts per division", 5, true, 3, 0.3, 0, -99998.7654, 2, kJapanese},
        {"a long comment", 4, false, 3, 0.3, 0, 0.5, 0, kLongComment},
    };
    // Indexed by TriggerType, this is how each trigger line ends: types 0 and 1 have a space and
    // one arrow, type 2 has both arrows and no space.
    const char* const arrows[] = {") ↑", ") ↓", ")↑↓"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::string, 6> comments = {"Ch1", "Ch2", "Ch3", "Ch4", "Ch5", "Ch6"};
        comments.at(c.k - 1) = c.comment;
        const Screen s(
            524, 320,
            [&](Oscilloscope& o) {
                o.sch_Trigger(c.k) = c.trigger ? 1 : 0;
                o.sch_Trigger_Value(c.k) = c.level;
                o.sch_Threshold_Value(c.k) = c.hysteresis;
                o.sch_TriggerType(c.k) = c.type;
                o.sch_Volt_div(c.k) = c.volts;
                o.sch_value_type(c.k) = c.value_type;
            },
            comments);
        const Oscilloscope& o = *s.osc;

        // The variable parts of each line: what they read, and which texts may be drawn smaller.
        const std::string label = "Ch" + std::to_string(c.k) + ": ";
        // The name line splits at the full-width space into comment and volts, and its ending
        // follows value_type as in the legend.
        const auto [comment, volts] = Between(LineOf(s, c.k, o.ch_name_y(c.k)), label, "　",
                                              c.value_type == 1   ? " V/div(min)"
                                              : c.value_type == 2 ? " V/div(max)"
                                                                  : " V/div");
        // Volts are compared after rounding to 4 decimals, as the legend shows them.
        testsupport::ExpectReadsAs(volts, common::NumberText(common::RoundDecimalsHalfEven(c.volts, 4)));
        // A comment that differs from the one given must be a cut: a prefix of it that ends in the
        // ellipsis.
        if (comment != c.comment) {
            ASSERT_TRUE(comment.ends_with("…")) << comment;
            EXPECT_TRUE(c.comment.starts_with(comment.substr(0, comment.size() - std::string("…").size())));
        }
        // Only these variable parts may be drawn below 9 points; a shrunk text that is not in this
        // list is a fixed part and fails.
        std::vector<std::string> smaller = {comment, volts};
        if (c.trigger) {
            const auto [level, hysteresis] = Between(LineOf(s, c.k, o.ch_info_y(c.k)), label, " (", arrows[c.type]);
            testsupport::ExpectReadsAs(level, common::NumberText(c.level));
            testsupport::ExpectReadsAs(hysteresis, common::NumberText(c.hysteresis));
            smaller.insert(smaller.end(), {level, hysteresis});
        }

        std::set<std::pair<int, int>> inked;  // pixels that a text inks
        for (const Text& t : s.texts) {
            SCOPED_TRACE(t.utf8);
            const TextInk ink(t.x, t.y, t.utf8, t.points);
            // Counts the text's ink pixels that the picture lacks in the text's colour; zero means
            // the text is drawn whole, neither clipped nor painted over.
            EXPECT_EQ(ink.MissingFrom(s.picture.Image(), qRgb(gdi::GetRValue(t.colour), gdi::GetGValue(t.colour),
                                                              gdi::GetBValue(t.colour))),
                      0);
            int over = 0;
            // All texts share one set of inked pixels, so an insert that finds its pixel already
            // there means two texts overlap.
            for (const auto& pixel : ink.pixels) over += !inked.insert(pixel).second;
            EXPECT_EQ(over, 0) << "pixels over another text";
            if (t.points != 9) {
                EXPECT_NE(std::find(smaller.begin(), smaller.end(), t.utf8), smaller.end()) << "a fixed part shrunk";
                // Drawn smaller, a number keeps every character's mark, a comment its letters apart.
                const QString text = QString::fromStdString(t.utf8);
                // A shrunk text that parses as a decimal is a number and must keep every character
                // apart; any other is a comment, whose look-alike letters must still differ at
                // that size.
                if (common::ParseDecimal(t.utf8)) {
                    testsupport::ExpectCharactersApart(ScreenLineDrawing(t.points), text);
                } else {
                    testsupport::ExpectLookalikesDiffer(ScreenLineDrawing(t.points));
                }
            }
            // Texts above channel 1's name row, the header and the time, belong to no column.
            if (t.y < o.ch_name_y(1)) continue;
            // Columns are 170 pixels wide from graph_x_start. Column 0 ends where channel 3's name
            // starts, column 1 where channel 5's starts, and column 2 at the picture's width.
            const int32_t column = (t.x - o.graph_x_start) / 170;
            const int32_t end = column < 2 ? o.ch_name_x(2 * column + 3) : o.picturebox_width;
            EXPECT_GE(ink.left, o.graph_x_start + 170 * column);
            // Requiring right < end - 1 leaves at least one blank pixel before the next column.
            EXPECT_LT(ink.right, end - 1) << "a gap before the next column";
        }
    }
}

}  // namespace
