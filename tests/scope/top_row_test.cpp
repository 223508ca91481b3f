// The texts along the top of the oscilloscope screen with the shipped font: each shows whole within
// the screen and none is drawn over another; where they fit they keep their designed places.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acquisition/can_read_db.h"
#include "common/cp932.h"
#include "platform/gdi/gdi.h"
#include "scope/graph_screen.h"
#include "settings/elm327_info.h"
#include "tests/scope/scope_fixture.h"
#include "tests/scope/text_ink.h"

namespace {

using scope::Oscilloscope;

// One top-row text: the x it was drawn at and its text converted from CP932 to UTF-8.
struct RowText {
    int32_t x;
    std::string utf8;
};

// The GraphScreen built in Draw refers to the table member, which outlives it; osc comes from
// ScopeFixture and each case replaces it.
class TopRow : public ScopeFixture {
protected:
    // A screen `width` pixels wide: the background, then two samples of channel 1 above the trigger
    // level, so that the second draws a frame in either mode. Answers the top row left to right.
    std::vector<RowText> Draw(int32_t width) {
        screen = std::make_unique<scope::GraphScreen>(table, width, 320);
        std::vector<RowText> background, frame;
        const auto watch = [](gdi::Picture& picture, std::vector<RowText>& row) {
            gdi::SetTextOutObserver(picture.hDC(), [&row](const gdi::TextOutCall& call) {
                // Only texts drawn at y 0, the top row, are kept.
                if (call.y == 0) row.push_back({call.x, common::FromCp932(call.bytes)});
            });
        };
        watch(screen->Pictures().PIC_Graph_BG2, background);
        watch(screen->Pictures().PIC_Graph_BG1, frame);
        screen->draw_Graph_zero(*osc, device);
        // Entry 0 of the table feeds channel 1; 5 is above the trigger level, so the second sample
        // draws a frame in trigger mode too.
        table.CAN11_Value(0) = 5;
        screen->Run_Graph(*osc, 10'000);
        // Clearing between the two samples keeps only the texts of the second frame, so the
        // frame's texts are not counted twice.
        frame.clear();
        screen->Run_Graph(*osc, 10'030);
        // The observers capture the local vectors by reference, so they are removed before those
        // vectors go out of scope.
        gdi::SetTextOutObserver(screen->Pictures().PIC_Graph_BG1.hDC(), {});
        gdi::SetTextOutObserver(screen->Pictures().PIC_Graph_BG2.hDC(), {});

        std::vector<RowText> row = background;
        row.insert(row.end(), frame.begin(), frame.end());
        std::sort(row.begin(), row.end(), [](const RowText& a, const RowText& b) { return a.x < b.x; });
        return row;
    }

    ELM327_Info device{program};
    CAN_ReadDB table;
    std::unique_ptr<scope::GraphScreen> screen;
};

TEST_F(TopRow, TextsShowWholeAndApart) {
    const auto widest_time_base = [](Oscilloscope& o) {
        o.sch_time_div = 86'400'000;
        o.sch_time_div_unit = 0;
    };
    const auto trigger = [](Oscilloscope& o) { o.sch_Trigger(1) = 1; };
    const struct {
        const char* name;
        int32_t width;
        std::function<void(Oscilloscope&)> change;
        std::vector<int32_t> designed;  // the places where all fit; empty: not all fit
    } cases[] = {
        {"free run", 524, {}, {}},
        {"free run, the widest time per division", 524, widest_time_base, {}},
        {"trigger mode", 524, trigger, {}},
        {"trigger mode, single captures, the widest time per division",
         524,
         [&](Oscilloscope& o) {
             trigger(o);
             widest_time_base(o);
             // Single mode with 9998 of 9999 captures taken gives the single-capture text its
             // widest count.
             o.sch_Triggermode(1) = 1;
             o.sch_Single_Count(1) = 9999;
             o.trig_Single_cnt(1) = 9998;
         },
         {}},
        {"free run on a wider screen", 655, {}, {6, 206, 326, 393}},
        {"trigger mode on a wider screen", 655, trigger, {6, 136, 291, 356}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        osc = Defaulted();
        if (c.change) c.change(*osc);
        const std::vector<RowText> row = Draw(c.width);
        // Two texts from the background and two from the frame.
        ASSERT_EQ(row.size(), 4u);
        const QImage& shown = screen->Screen();
        int previous_right = -1;
        for (const RowText& text : row) {
            SCOPED_TRACE(text.utf8);
            // Each text is redrawn alone at its recorded x to find its pixels and leftmost and
            // rightmost columns.
            const TextInk ink(text.x, 0, text.utf8);
            ASSERT_FALSE(ink.pixels.empty());
            EXPECT_LT(ink.right, c.width) << "runs past the right edge";
            // Adjacent columns are allowed; a column shared with the neighbour's rightmost pixel
            // fails.
            EXPECT_GT(ink.left, previous_right) << "drawn over its left-hand neighbour";
            previous_right = ink.right;
            // Ink pixels lying outside the screen also count as missing.
            EXPECT_EQ(ink.MissingFrom(shown), 0) << "pixels of the text not on the screen";
        }
        if (c.designed.empty()) {
            // With width 524 the last text must end in column 521, 522 or 523, since it must also
            // stay below the width.
            EXPECT_GE(previous_right, c.width - 3) << "the last text ends at the right edge";
        } else {
            std::vector<int32_t> places;
            for (const RowText& text : row) places.push_back(text.x);
            EXPECT_EQ(places, c.designed);
        }
    }
}

}  // namespace
