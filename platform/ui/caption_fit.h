#pragma once

class QLabel;
class QLineEdit;

namespace ui {

// Lets a caption label show its whole text where the window font runs wider than the font it was
// designed for, without covering another control of its window (a sibling that is not a
// transparent label). A label whose text fits its designed box, clear of them, stays as it is.
// Otherwise it grows to its text's width, gives up the rows below its text and moves left or up
// by the fewest pixels that clear them all (inside a frame, clear of its border); when no such
// place clears them, it keeps its designed box and its font is narrowed until the text fits.
void FitCaption(QLabel* label);

// Lets a text box lower than a line of its font show its letters whole: where the face inside its
// border is lower than the font's letters (the tallest full-width letters down to the descenders
// of g, p, q and y), the text is placed so that those letters fill the box's height, over its
// border, instead of standing in the middle of the face cut at both edges. A box with room for
// them keeps the usual place.
void FitTextHeight(QLineEdit* box);

}  // namespace ui
