// The numbers and comments of the oscilloscope screen are drawn without smoothing; fitted into a
// narrow room they shrink no further than their characters stay legible.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(LegibleScreenText, EveryNumberCharacterKeepsItsMarkAtTheSmallestSize) {
    const double points = SmallestPointsDrawn(scope::DrawScreenNumber, "-12345.6789012345");
    ASSERT_LT(points, scope::kScreenPoints) << "the narrow rooms make the number smaller";
    const testsupport::DrawLine draw = ScreenLineDrawing(points);
    testsupport::ExpectAllDistinct(draw, testsupport::kNumberCharacters);
    for (const QString& line : testsupport::NumberLines()) testsupport::ExpectMarksOfTheirOwn(draw, line);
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
