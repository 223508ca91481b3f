#include "platform/ui/legible_size.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <utility>

#include "tests/support/character_marks.h"

namespace {

QFont Family(const char* family, QFont::StyleHint hint = QFont::AnyStyle) {
    QFont font(QString::fromUtf8(family));
    font.setStyleHint(hint);
    font.setPixelSize(16);
    return font;
}

// A family asked for under a name of its own that the installation lacks is drawn in the family the
// fonts fall back to, and its smallest sizes are those of that family: one missing name that falls
// back to two families by its style gets each family's own.
TEST(LegibleSize, FoundForTheFamilyAFontIsDrawnIn) {
    const QFont fixed = Family("No Such Family", QFont::Monospace);
    const QFont serif = Family("No Such Family", QFont::Serif);
    ASSERT_EQ(QFontInfo(fixed).family(), QStringLiteral("DejaVu Sans Mono"));
    ASSERT_EQ(QFontInfo(serif).family(), QStringLiteral("DejaVu Serif"));
    const auto smallest = [](const QFont& font) {
        return std::make_pair(ui::SmallestNumberPixels(font), ui::SmallestTextPixels(font));
    };
    const auto fixed_sizes = smallest(Family("DejaVu Sans Mono"));
    const auto serif_sizes = smallest(Family("DejaVu Serif"));
    ASSERT_NE(fixed_sizes, serif_sizes) << "the two families differ";
    EXPECT_EQ(smallest(fixed), fixed_sizes);
    EXPECT_EQ(smallest(serif), serif_sizes);
}

// A font that lacks the Japanese lookalike letters, and takes no other font's for them, is judged by
// the letters it has: its texts shrink, down to a size at which those still differ.
TEST(LegibleSize, AFontWithoutSomeLettersIsJudgedByThoseItHas) {
    QFont latin = Family("DejaVu Sans");
    latin.setStyleStrategy(QFont::NoFontMerging);
    ASSERT_FALSE(QFontMetrics(latin).inFont(QChar(0x30B7))) << "no シ";
    const int smallest = ui::SmallestTextPixels(latin);
    EXPECT_GE(smallest, ui::SmallestNumberPixels(latin));
    EXPECT_LT(smallest, QFontInfo(latin).pixelSize()) << "its texts shrink";
    const testsupport::DrawLine draw = [&](const QString& text) {
        QImage image(200, 3 * smallest, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setFont(ui::AtPixels(latin, smallest));
        painter.setPen(Qt::white);
        painter.drawText(QPoint(10, 2 * smallest), text);
        return image;
    };
    for (const char* letters : {"ceo", "il1"}) testsupport::ExpectAllDistinct(draw, QString::fromUtf8(letters));
}

}  // namespace
