/*
 * Backs the drawing handles. Bitmap keeps its pixels either in an RGB32 QImage or in a raw 24-bit
 * DIB buffer, and Row, Pixel, Pixels and CopyRect translate between the two layouts. DeviceContext
 * holds one slot each for a pen, a brush and a bitmap, and keeps the selection count of every
 * object it holds. The stock pen, brush and bitmap are made on first use and never deleted.
 */
#include "platform/gdi/objects.h"
#include "platform/gdi/bitmap_info.h"

#include <cstring>

namespace gdi {
namespace {

QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
COLORREF FromQRgb(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

template <typename T>
T* MakeStock(T* object) {
    object->stock = true;
    return object;
}

}  // namespace

// dib_bytes_ stays null, which is what makes IsImage true for this bitmap.
Bitmap::Bitmap(QImage image)
    : Object(Kind::kBitmap),
      width_(image.width()),
      height_(image.height()),
      image_(image.convertToFormat(QImage::Format_RGB32)) {}

Bitmap::Bitmap(int32_t width, int32_t height, bool bottom_up)
    : Object(Kind::kBitmap),
      width_(width),
      height_(height),
      dib_row_bytes_(DibRowBytes(width, 24)),
      bottom_up_(bottom_up) {
    // make_unique of an array value-initializes it, so every pixel starts at zero, black.
    dib_bytes_ = std::make_unique<uint8_t[]>(static_cast<size_t>(dib_row_bytes_ * height));
}

const uint8_t* Bitmap::Row(int32_t y) const {
    if (IsImage()) return image_.constScanLine(y);
    // In a bottom-up DIB the top row is stored last: with height 4, y = 0 starts at byte 3 *
    // dib_row_bytes_.
    return dib_bytes_.get() + (bottom_up_ ? height_ - 1 - y : y) * dib_row_bytes_;
}

COLORREF Bitmap::Pixel(int32_t x, int32_t y) const {
    const uint8_t* row = Row(y);
    if (IsImage()) return FromQRgb(reinterpret_cast<const QRgb*>(row)[x]);
    const uint8_t* p = row + 3 * x;
    // DIB pixels are stored blue, green, red.
    return RGB(p[2], p[1], p[0]);
}

Bitmap::Pixels Bitmap::Write() {
    Pixels pixels;
    pixels.height_ = height_;
    pixels.image_ = IsImage();
    pixels.bottom_up_ = bottom_up_;
    if (IsImage()) {
        // Non-const QImage::bits detaches a shared image here, once, before any pixel is set.
        pixels.base_ = image_.bits();
        pixels.stride_ = image_.bytesPerLine();
    } else {
        pixels.base_ = dib_bytes_.get();
        pixels.stride_ = dib_row_bytes_;
    }
    return pixels;
}

void Bitmap::Pixels::Set(int32_t x, int32_t y, COLORREF colour) {
    uint8_t* row = Row(y);
    if (image_) {
        reinterpret_cast<QRgb*>(row)[x] = ToQRgb(colour);
        return;
    }
    uint8_t* p = row + 3 * x;
    p[0] = static_cast<uint8_t>(GetBValue(colour));
    p[1] = static_cast<uint8_t>(GetGValue(colour));
    p[2] = static_cast<uint8_t>(GetRValue(colour));
}

void Bitmap::CopyRect(int32_t x, int32_t y, const Bitmap& src, int32_t sx, int32_t sy, int32_t width, int32_t height) {
    Pixels out = Write();
    // Rows go in the order that keeps an overlapping copy within one bitmap intact.
    const bool upwards = &src == this && y > sy;
    for (int32_t i = 0; i < height; ++i) {
        const int32_t row = upwards ? height - 1 - i : i;
        // Bitmaps of the same layout copy whole row spans with memmove, which tolerates overlap
        // within a row; mixed layouts convert pixel by pixel.
        if (IsImage() == src.IsImage()) {
            const int bytes_per_pixel = IsImage() ? 4 : 3;
            std::memmove(out.Row(y + row) + x * bytes_per_pixel, src.Row(sy + row) + sx * bytes_per_pixel,
                         static_cast<size_t>(width * bytes_per_pixel));
        } else {
            for (int32_t j = 0; j < width; ++j) out.Set(x + j, y + row, src.Pixel(sx + j, sy + row));
        }
    }
}

DeviceContext::DeviceContext(Bitmap* bitmap) : slots_{StockPen(), StockBrush(), bitmap} {
    // Each slot's object counts this context until the destructor releases it.
    for (Object* object : slots_) ++object->selections;
}

DeviceContext::~DeviceContext() {
    for (Object* object : slots_) --object->selections;
}

Object* DeviceContext::Select(Object* object) {
    Object*& slot = Slot(object->kind());
    Object* previous = slot;
    // The count moves from the replaced object to the new one.
    --previous->selections;
    ++object->selections;
    slot = object;
    return previous;
}

Pen* StockPen() {
    // Function-local statics are built once on first call and, since DeleteObject skips stock
    // objects, live for the whole run.
    static Pen* const pen = MakeStock(new Pen(true, RGB(0, 0, 0)));
    return pen;
}

Brush* StockBrush() {
    static Brush* const brush = MakeStock(new Brush(RGB(255, 255, 255)));
    return brush;
}

Bitmap* StockBitmap() {
    static Bitmap* const bitmap = [] {
        // A new QImage's pixels are not initialized, hence the fill.
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(Qt::black);
        return MakeStock(new Bitmap(pixel));
    }();
    return bitmap;
}

}  // namespace gdi
