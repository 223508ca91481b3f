#pragma once
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// Places and sizes are designed in twips; 15 twips are one pixel at 96 dpi.
int TwipsToPixels(int twips);
QRect TwipsRect(int left, int top, int width, int height);
QSize TwipsSize(int width, int height);

// Puts a control at its designed place inside its parent's client area.
void PlaceTwips(QWidget* control, int left, int top, int width, int height);

enum class Border { Fixed, Sizable };

// Gives a window its designed client area; a fixed border also keeps the user from resizing it.
void SetClientSizeTwips(QWidget* window, int width, int height, Border border);

// Centres a window on its owner's frame, or on the owner's screen (the primary one without an
// owner) when the owner is missing or hidden.
void CenterOn(QWidget* window, const QWidget* owner);

// The same, once, when the window is first shown (later showings keep where the user left it).
void CenterWhenFirstShown(QWidget* window, const QWidget* owner);

}  // namespace ui
