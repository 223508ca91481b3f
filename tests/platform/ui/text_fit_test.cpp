/*
 * Tests how text is fitted into a fixed room. FitNumber and FitText pick a pixel size from the
 * designed size down to the smallest legible size. When even the smallest size does not hold the
 * text, a number shows fewer digits and a text ends in "…". Both take the fit test as a FitsAt
 * callback, so the first test can use a simple width model. FittedLineEdit and NumberLabel apply
 * the rule to real widgets, and KeepNumbersApart first splits overlapping labels into separate
 * rooms.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>
#include <QWidget>

#include "platform/ui/controls.h"
#include "platform/ui/fitted_line_edit.h"
#include "platform/ui/legible_size.h"
#include "platform/ui/number_label.h"
#include "platform/ui/text_fit.h"

namespace {

// The fitting rule over a box that holds `room` pixels of a text whose characters are all as wide
// as its font's pixel size.
TEST(TextFit, ShrinksThenShowsFewerDigitsOrEnds) {
    // For -12345 the 65-pixel room holds 65 / 6 ≈ 10.8 pixels a character, so the size is 10. The
    // 11 characters of -1998765428 need 77 > 60 even at 7, so six characters at 10 fill the room:
    // -2E+09. With a room of 70 and a smallest size of 7, ten characters fit, 2.1475E+08; with a
    // smallest of 8, only eight fit, 2.15E+08. -1E+300 fits in 20 pixels only as "…" at 7, and at
    // 6 pixels not even that, so the text is empty.
    const struct {
        const char* what;
        bool number;
        QString text;
        ui::FitSizes sizes;
        int room;
        QString shown;
        int pixels;
        bool whole;
    } cases[] = {
        {"fits as designed", true, "-12345", {12, 7}, 72, "-12345", 12, true},
        {"the largest size that holds it", true, "-12345", {12, 7}, 65, "-12345", 10, true},
        {"the smallest legible size", true, "-1998765428", {21, 7}, 77, "-1998765428", 7, true},
        {"fewer digits, rounded, sign kept", true, "-1998765428", {21, 7}, 60, "-2E+09", 10, false},
        {"as many digits as fit", true, "214748364.8", {12, 7}, 70, "2.1475E+08", 7, false},
        {"fewer digits above a larger smallest size", true, "214748364.8", {12, 8}, 70, "2.15E+08", 8, false},
        {"the exponent form of all the digits", true, "100000000000000", {12, 7}, 50, "1E+14", 10, false},
        {"not even one digit", true, "-1E+300", {12, 7}, 20, "…", 7, false},
        {"nothing fits", true, "-1E+300", {12, 7}, 6, "", 7, false},
        {"a text that is no number", true, "---", {12, 7}, 10, "…", 7, false},
        {"a text shrinks", false, "通信中　ログ出力(Excel)", {12, 7}, 165, "通信中　ログ出力(Excel)", 11, true},
        {"a text ends", false, "通信中　ログ出力(Excel)", {12, 7}, 100, "通信中　ログ出力(Exce…", 7, false},
        {"a text ends sooner above a larger smallest size",
         false,
         "通信中　ログ出力(Excel)",
         {12, 10},
         140,
         "通信中　ログ出力(Exce…",
         10,
         false},
        {"never half a character", false, "ab\U0001F600cd", {12, 7}, 28, "ab…", 7, false},
        {"a small design is not enlarged", false, "abc", {5, 7}, 15, "abc", 5, true},
        {"nor shrunk below itself", false, "abcd", {5, 7}, 15, "ab…", 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every UTF-16 unit is as wide as the pixel size, so a text fits when units × pixels ≤
        // room: -12345 at 12 needs 6 × 12 = 72.
        const ui::FitsAt fits = [&](const QString& text, int pixels) { return text.size() * pixels <= c.room; };
        // The Japanese text is 15 units: 165 / 15 = 11 pixels, and at 100 pixels only 14 units at
        // 7 fit, so 13 characters and "…". The emoji is two units, and room 28 holds 4 at 7, so
        // ab😀… (5 units) fails and the emoji goes whole. A design of 5 under a smallest of 7 stays
        // at 5, so "abcd" (20 > 15) ends rather than shrinks.
        const ui::FittedText fitted =
            c.number ? ui::FitNumber(c.text, c.sizes, fits) : ui::FitText(c.text, c.sizes, fits);
        EXPECT_EQ(fitted.text, c.shown);
        EXPECT_EQ(fitted.pixels, c.pixels);
        EXPECT_EQ(fitted.whole, c.whole);
    }
}

// A text box keeps its text as given; one that no legible size holds ends in "…" and is its
// tooltip until a text that fits gives the box its own tooltip back.
TEST(TextFit, TextBoxEndsWhatItCannotHoldAndTellsItInItsTooltip) {
    QWidget window;
    auto* box = new ui::FittedLineEdit(QStringLiteral("HW 1.0 SW 1.3"), &window);
    box->setFrame(false);
    box->setGeometry(0, 0, 140, 13);
    // This is the box's own tooltip, which a text that is cut short replaces for as long as it is
    // shown.
    ui::SetToolTip(box, QStringLiteral("own"));
    const QFont font = box->font();
    const int designed = QFontInfo(font).pixelSize();
    // The designed text fits at the font's own size.
    EXPECT_TRUE(box->Shown().whole);
    EXPECT_EQ(box->Shown().pixels, designed);

    const QString longer = QStringLiteral("HW 1.0 SW 1.3 build 4711");
    // A longer text that fits at a smaller size shrinks the widget's font itself, stays whole and
    // leaves the tooltip alone.
    box->setText(longer);
    EXPECT_TRUE(box->Shown().whole);
    EXPECT_LT(box->Shown().pixels, designed);
    EXPECT_EQ(QFontInfo(box->font()).pixelSize(), box->Shown().pixels);
    EXPECT_EQ(box->toolTip(), QStringLiteral("own"));

    const QString longest = longer + QStringLiteral(" of the firmware for the third board revision");
    // When no legible size holds the text, the box keeps the full text, shows a prefix ending in
    // "…" at the smallest legible size, and uses the full text as its tooltip.
    box->setText(longest);
    EXPECT_EQ(box->text(), longest);
    EXPECT_FALSE(box->Shown().whole);
    EXPECT_EQ(box->Shown().pixels, ui::SmallestTextPixels(font));
    EXPECT_TRUE(box->Shown().text.endsWith(QStringLiteral("…")));
    EXPECT_TRUE(longest.startsWith(box->Shown().text.chopped(1)));
    EXPECT_EQ(box->toolTip(), longest);

    // A short text brings back both the designed size and the box's own tooltip.
    box->setText(QStringLiteral("HW 1.0"));
    EXPECT_EQ(box->toolTip(), QStringLiteral("own"));
    EXPECT_EQ(QFontInfo(box->font()).pixelSize(), designed);
}

// Number labels whose boxes overlap side by side leave the shared columns to neither; where they
// overlap one above the other, the upper keeps the rows down to the bottom of its digits' ink and
// the lower begins below them.
TEST(TextFit, OverlappingNumberBoxesPartTheirRooms) {
    QWidget window;
    const auto label = [&](const QRect& box) {
        auto* number = new ui::NumberLabel(QStringLiteral("0"), &window);
        number->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        number->setGeometry(box);
        return number;
    };
    ui::NumberLabel* left = label({0, 40, 80, 12});
    ui::NumberLabel* right = label({62, 40, 80, 12});
    ui::NumberLabel* upper = label({0, 0, 140, 12});
    ui::NumberLabel* lower = label({100, 8, 40, 12});
    ui::NumberLabel* const labels[] = {left, right, upper, lower};
    // All the labels are passed at once so that every overlapping pair is handled. Each label's
    // Room is then given in that label's own coordinates.
    ui::KeepNumbersApart(labels);

    // Left and right share the window's columns 62 to 79. Left keeps 0 to 61, 62 wide. Right
    // starts at 80 − 62 = 18 in its own coordinates and is also 62 wide.
    EXPECT_EQ(left->Room(), QRect(0, 0, 62, 12));
    EXPECT_EQ(right->Room(), QRect(80 - 62, 0, 62, 12));
    const QFontMetrics metrics = upper->fontMetrics();
    // The lowest row of ink among the characters a number can hold, measured from the label's top:
    // the baseline at ascent plus the bounding box's bottom below it.
    const int digits_bottom = metrics.ascent() + metrics.tightBoundingRect(QStringLiteral("0123456789+-.E")).bottom();
    EXPECT_EQ(upper->Room(), QRect(0, 0, 140, digits_bottom + 1));
    // Upper covers rows 0 to 11 and lower starts at row 8. Upper keeps its rows through
    // digits_bottom, and lower begins at window row digits_bottom + 1, which is row digits_bottom
    // + 1 − 8 in its own coordinates. Lower loses that many of its 12 rows.
    ASSERT_GT(digits_bottom + 1, 8) << "the digits reach into the rows the boxes share";
    EXPECT_EQ(lower->Room(), QRect(0, digits_bottom + 1 - 8, 40, 12 - (digits_bottom + 1 - 8)));
    EXPECT_EQ(upper->Shown().pixels, QFontInfo(upper->font()).pixelSize()) << "its own font still fits";
}

}  // namespace
