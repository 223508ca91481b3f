#pragma once
#include <QRect>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace ui {

// Lets a caption label show its whole text where the window font runs wider than the font it was
// designed for, without its ink touching another control of its window (a sibling that is not a
// transparent label; of a check box or option, what it draws) or, inside a frame, the frame's
// border: a blank pixel stays between. A label whose text fits its designed box, clear of them,
// stays as it is. Otherwise it grows to its text's width, gives up the rows below its text and
// moves left or up by the fewest pixels that clear them all, in its font or else the largest
// smaller size that stays legible (legible_size.h); when no such place clears them, it keeps its
// designed box and its text is fitted into it as text_fit.h says (a smaller size, or an ending "…"
// with the whole text as its tooltip).
void FitCaption(QLabel* label);

// The same for a check box or an option, which keeps its place: where its indicator or text
// touches a control beside it that takes clicks (of a check box or option, what it draws) or its
// frame's border, its box ends inside the frame (no lower than its indicator) and its text takes
// the largest legible size that keeps it clear, or ends in "…" with the whole text as its tooltip.
// One that stands over its frame's top edge, as the frame's title, stays as it is.
void FitOptionText(QAbstractButton* option);

// Lets a text box lower than a line of its font show its letters whole: where the face inside its
// border is lower than the font's letters (the tallest full-width letters down to the descenders
// of g, p, q and y), the text is placed so that those letters fill the box's height, over its
// border, instead of standing in the middle of the face cut at both edges. A box with room for
// them keeps the usual place.
void FitTextHeight(QLineEdit* box);

// The face of a text box inside its border, where a line edit draws its text.
QRect LineEditFace(const QLineEdit& box);
// Makes a text box draw its line of text from line_top (its own coordinates) down, whatever its
// face: over its border, to its edges, where the line needs it.
void PlaceTextLine(QLineEdit* box, int line_top);

}  // namespace ui
