#pragma once
#include <QFont>

#include "platform/ui/text_fit.h"

// How small a font can draw a text before a character loses its mark, found by drawing them once
// per font family and smoothing (antialiased, or not at all where the font's style strategy says
// NoAntialias) at the program's first use of it, so that another font installation gets its own.
namespace ui {

// The smallest pixel size at which each character of the number texts (digits, ".", "+", "-", "E")
// shows a mark of its own, wherever it falls on the pixel grid: it leaves ink, no two of them leave
// the same, and beside each character that can stand next to it in a number text it keeps ink that
// the neighbour's ink neither covers nor touches.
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
