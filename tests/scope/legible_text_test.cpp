// The numbers and comments of the oscilloscope screen are drawn without smoothing; fitted into a
// narrow room they shrink no further than their characters stay legible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gdi/picture.h"
#include "scope/screen_drawing.h"
#include "tests/scope/text_ink.h"
#include "tests/support/character_marks.h"

namespace {

// The smallest size, in points, that a fitting draws a text in over every room from 1 to 200
// pixels wide.
double SmallestPointsDrawn(int32_t (*draw)(gdi::HDC, int32_t, int32_t, int32_t, const std::string&),
                           const std::string& text) {
    double smallest = scope::kScreenPoints;
    for (int32_t width = 1; width <= 200; ++width) {
        gdi::Picture picture(400, 40);
        gdi::SetTextOutObserver(picture.hDC(),
                                [&](const gdi::TextOutCall& call) { smallest = std::min(smallest, call.font_points); });
        scope::UseScreenFont(picture.hDC());
        draw(picture.hDC(), 0, 10, width, text);
    }
    return smallest;
}

int Pixels(double points) { return static_cast<int>(std::lround(points * 96 / 72)); }

// Every size a number of the screen can be drawn in, from the smallest a fitting draws to the
// screen's own: every number character keeps a mark of its own, and none touches its neighbour in
// the numbers seen to merge nor in lines that set every two neighbouring characters side by side.
TEST(LegibleScreenText, NeighbouringNumberCharactersNeverTouch) {
    const int smallest = Pixels(SmallestPointsDrawn(scope::DrawScreenNumber, "-12345.6789012345"));
    ASSERT_LT(smallest, Pixels(scope::kScreenPoints)) << "the narrow rooms make the number smaller";
    for (int pixels = smallest; pixels <= Pixels(scope::kScreenPoints); ++pixels) {
        SCOPED_TRACE(std::to_string(pixels) + " pixels");
        const testsupport::DrawLine draw = ScreenLineDrawing(pixels * 72.0 / 96);
        testsupport::ExpectAllDistinct(draw, testsupport::kNumberCharacters);
        for (const QString& number : testsupport::kReportedNumbers) testsupport::ExpectCharactersApart(draw, number);
        for (const QString& line : testsupport::NumberLines()) testsupport::ExpectCharactersApart(draw, line);
    }
}

TEST(LegibleScreenText, CommentsEndBeforeTheirLettersLookAlike) {
    for (const char* comment : {"Engine speed at the crankshaft", "エンジン回転数とスロットル開度"}) {
        SCOPED_TRACE(comment);
        const double points = SmallestPointsDrawn(scope::DrawScreenFittedText, comment);
        ASSERT_LT(points, scope::kScreenPoints);
        testsupport::ExpectLookalikesDiffer(ScreenLineDrawing(points));
    }
}

}  // namespace
