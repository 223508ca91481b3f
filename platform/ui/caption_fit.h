#pragma once

class QLabel;

namespace ui {

// Lets a caption label show its whole text where the window font runs wider than the font it was
// designed for, without covering another control of its window (a sibling that is not a
// transparent label). A label whose text fits its designed box, clear of them, stays as it is.
// Otherwise it grows to its text's width, gives up the rows below its text and moves left or up
// by the fewest pixels that clear them all (inside a frame, clear of its border); when no such
// place clears them, it keeps its designed box and its font is narrowed until the text fits.
void FitCaption(QLabel* label);

}  // namespace ui
