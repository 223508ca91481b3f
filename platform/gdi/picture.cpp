/*
 * A picture owns one RGB32 bitmap and a device context drawn into it, both deleted with it. Cls
 * paints the back colour over the whole bitmap. SetImage takes over an image of the same size, and
 * paints one of another size at the top left after a Cls.
 */
#include "platform/gdi/picture.h"

#include <QPainter>

#include "platform/gdi/objects.h"

namespace gdi {

Picture::Picture(int32_t width, int32_t height, COLORREF back_colour)
    : back_colour_(back_colour),
      bitmap_(new Bitmap(QImage(width, height, QImage::Format_RGB32))),
      dc_(new DeviceContext(bitmap_)) {
    bitmap_->owned_by_picture = true;
    dc_->owned_by_picture = true;
    // A new QImage holds uninitialised pixels, so the picture starts filled with its back colour.
    Cls();
}

Picture::~Picture() {
    delete dc_;
    // The context goes before the bitmap it was made on.
    delete bitmap_;
}

int32_t Picture::Width() const { return bitmap_->width(); }
int32_t Picture::Height() const { return bitmap_->height(); }

void Picture::Cls() {
    bitmap_->image().fill(QColor(GetRValue(back_colour_), GetGValue(back_colour_), GetBValue(back_colour_)));
    dc_->position = {0, 0};
}

const QImage& Picture::Image() const { return bitmap_->image(); }

void Picture::SetImage(const QImage& image) {
    QImage& own = bitmap_->image();
    if (image.size() == own.size()) {
        own = image.convertToFormat(QImage::Format_RGB32);
        return;
    }
    Cls();
    QPainter painter(&own);
    painter.drawImage(0, 0, image);
}

}  // namespace gdi
