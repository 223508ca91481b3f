#pragma once
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRect>
#include <QString>

// Lines of text measured and laid out from each character's advance, ink and glyph, taken from the
// font once per font and size and kept, instead of shaping the text again at every measure: a
// number is measured at many sizes and digit counts while it is fitted, and drawn at every paint.
// The characters of number texts neither join nor kern, so adding them up gives what shaping
// gives; neighbouring ones whose ink would meet are parted by the pixels that keep them apart
// (glyphs/number_spacing.h). A text with a character the font has no glyph for, or one beyond the
// basic plane, is shaped as usual (another font may draw it).
namespace ui {

struct LineMetrics {
    qreal advance = 0;  // how far the line moves the pen
    QRect ink;          // the pixels its glyphs may cover, about the start of its baseline
};

LineMetrics MeasureLine(const QFont& font, const QString& text);

// The glyphs of the line, placed as MeasureLine lays them out from the start of the baseline.
QList<QGlyphRun> LineGlyphs(const QFont& font, const QString& text);

}  // namespace ui
