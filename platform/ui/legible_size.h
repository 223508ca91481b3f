#pragma once
#include <QFont>

#include "platform/ui/text_fit.h"

// How small a font can draw a text before a character loses its mark, found by drawing them once
// per font as drawn (the family it resolves to, and its smoothing: antialiased, or not at all
// where the font's style strategy says NoAntialias) at the program's first use of it, so that
// another font installation gets its own. Characters that no installed font draws are left out.
namespace ui {

// The smallest pixel size at which each character of the number texts (digits, ".", "+", "-", "E")
// shows a mark of its own, wherever it falls on the pixel grid: it leaves ink, no two of them leave
// the same, and beside each character that can stand next to it in a number text one pixel at most
// parts the two (glyphs/number_spacing.h: the drawing adds it), so that no two are set over each other.
int SmallestNumberPixels(const QFont& font);

// The smallest pixel size for a text of letters: no smaller than a number's, and large enough that
// letters told apart by one small stroke, a stroke's direction or a loop (c e o, i l 1, シ ツ ソ ン,
// ぬ め, わ ね れ, は ほ, る ろ, 日 目, 未 末, 人 入) still leave different ink.
int SmallestTextPixels(const QFont& font);

// The sizes a number or a text may take in a font: from the font's own size down to the smallest
// legible one; a font designed smaller than that keeps its own size.
FitSizes NumberSizes(const QFont& font);
FitSizes TextSizes(const QFont& font);

}  // namespace ui
