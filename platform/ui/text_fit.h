#pragma once
#include <QFont>
#include <QString>
#include <functional>

// One rule for every text and number that must show whole in a box of a fixed size: drawn in its
// designed font where it fits, else in the largest smaller size of that font that holds it whole,
// down to the smallest size at which it stays legible (legible_size.h). Below that a number shows
// fewer significant digits (it is never cut, so it can never read as another number); any other
// text ends in "…".
namespace ui {

// The pixel sizes a text may be drawn in: its designed size, down to the smallest that stays
// legible. A designed size at or below the smallest is the only size tried.
struct FitSizes {
    int designed = 0;
    int smallest = 0;
};

struct FittedText {
    QString text;       // as drawn: the whole text, fewer digits of a number, or a beginning and "…"
    int pixels = 0;     // the font's pixel size
    bool whole = true;  // the text is drawn as given
};

// Whether a text drawn at a pixel size of the box's font stands whole in the box. A smaller size
// must never need more room than a larger one.
using FitsAt = std::function<bool(const QString& text, int pixels)>;

// The text at the largest of the sizes that holds it; where none does, its longest beginning that
// fits at the smallest size with "…" (nothing where not even "…" fits).
FittedText FitText(const QString& text, FitSizes sizes, const FitsAt& fits);

// A number text in the form of the number texts, fitted as FitText does; where even the smallest
// size cannot hold it, the most significant digits that fit there in the exponent form
// ("-1.9988E+09"), at the largest size that holds those; "…" where not even one digit fits. A text
// that reads as no number is fitted as a text.
FittedText FitNumber(const QString& text, FitSizes sizes, const FitsAt& fits);

// The pixel size a font is drawn in, and the font at another pixel size.
int PixelSize(const QFont& font);
QFont AtPixels(QFont font, int pixels);

}  // namespace ui
