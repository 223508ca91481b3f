#include "platform/ui/character_metrics.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "platform/ui/look.h"
#include "platform/ui/text_fit.h"
#include "tests/support/changed_pixels.h"

namespace {

constexpr QPoint kOrigin(30, 60);

QImage Drawn(const std::function<void(QPainter&)>& draw) {
    QImage image(600, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    draw(painter);
    return image;
}

// A line laid out from the kept metrics draws the pixels that the shaped text draws, moves the pen
// as far, and its ink stays inside the pixels it is measured to cover: for number texts in the
// panels' sizes (where the font keeps these characters apart by itself), and for texts the font
// draws only with another font's help.
TEST(CharacterMetrics, LinesDrawAndMeasureAsTheShapedText) {
    const QString texts[] = {
        QStringLiteral("-1.98765432145679E+300"),
        QStringLiteral("0.000123456789012345"),
        QStringLiteral("---"),
        QStringLiteral("…"),
        QStringLiteral("1\U0001F6002"),
        QStringLiteral("-12\u20AC"),
    };
    for (const int pixels : {9, 12, 16, 21, 27, 48}) {
        const QFont font = ui::AtPixels(QFont(ui::kProportionalGothic), pixels);
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString() + " at " + std::to_string(pixels));
            const QImage kept = Drawn([&](QPainter& painter) {
                for (const QGlyphRun& run : ui::LineGlyphs(font, text)) painter.drawGlyphRun(kOrigin, run);
            });
            const QImage shaped = Drawn([&](QPainter& painter) {
                painter.setFont(font);
                painter.drawText(kOrigin, text);
            });
            EXPECT_EQ(kept, shaped);
            const ui::LineMetrics line = ui::MeasureLine(font, text);
            EXPECT_NEAR(line.advance, QFontMetricsF(font).horizontalAdvance(text), 1.0 / 64);
            const QRect ink = testsupport::ChangedPixels(Drawn([](QPainter&) {}), shaped).translated(-kOrigin);
            EXPECT_TRUE(line.ink.contains(ink))
                << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " measured "
                << line.ink.x() << "," << line.ink.y() << " " << line.ink.width() << "x" << line.ink.height();
        }
    }
}

}  // namespace
