#pragma once
#include <QImage>
#include <cstdint>
#include <memory>

#include "platform/gdi/gdi.h"

namespace gdi {

// The persistent image of a picture box: a 32-bit image that keeps what is drawn into it, with its
// own device context (font, text colour, pens) for the drawing calls. A window shows Image().
class Picture {
public:
    Picture(int32_t width, int32_t height, COLORREF back_colour = RGB(0, 0, 0));
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int32_t Width() const;
    int32_t Height() const;
    HDC hDC() const { return dc_; }

    COLORREF BackColor() const { return back_colour_; }
    void SetBackColor(COLORREF colour) { back_colour_ = colour; }
    // Clears to the back colour and moves the current position to (0, 0).
    void Cls();

    const QImage& Image() const;
    // Another image becomes this picture's content (RGB32, shared until either is drawn on); an image
    // of another size is placed at the top left over the back colour.
    void SetImage(const QImage& image);

private:
    COLORREF back_colour_;
    Bitmap* bitmap_;
    HDC dc_;
};

}  // namespace gdi
