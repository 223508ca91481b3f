#pragma once
// The objects behind the handles of the drawing layer. Callers hold them only as handles.
#include <QFont>
#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/gdi/types.h"
#include "platform/glyphs/number_spacing.h"

namespace gdi {

// The Qt font texts are drawn in, with its ascent and the parting of its number characters.
struct TextFont {
    QFont font;
    int ascent = 0;
    const glyphs::NumberSpacing* spacing = nullptr;
};

class Object {
public:
    enum class Kind { kPen, kBrush, kBitmap };

    explicit Object(Kind kind) : kind_(kind) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Kind kind() const { return kind_; }

    // Stock objects live for the whole run and may be selected anywhere at once.
    bool stock = false;
    // A picture's own bitmap belongs to the picture.
    bool owned_by_picture = false;
    // How many contexts hold the object selected.
    int selections = 0;

private:
    Kind kind_;
};

class Pen : public Object {
public:
    Pen(bool draws_line, COLORREF line_colour) : Object(Kind::kPen), draws(draws_line), colour(line_colour) {}
    bool draws;
    COLORREF colour;
};

class Brush : public Object {
public:
    explicit Brush(COLORREF fill_colour) : Object(Kind::kBrush), colour(fill_colour) {}
    COLORREF colour;
};

// Pixels either in a 32-bit image (pictures, top-down) or in the bytes of a 24-bit DIB section.
class Bitmap : public Object {
public:
    explicit Bitmap(QImage image);                          // converted to RGB32
    Bitmap(int32_t width, int32_t height, bool bottom_up);  // 24-bit DIB, zero-filled

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    bool Contains(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    COLORREF Pixel(int32_t x, int32_t y) const;

    // Writable pixels for one drawing operation: an image shared with a copy is made its own once,
    // up front, instead of at every pixel. Valid until the bitmap's image is replaced.
    class Pixels {
    public:
        void Set(int32_t x, int32_t y, COLORREF colour);
        uint8_t* Row(int32_t y) { return base_ + (bottom_up_ ? height_ - 1 - y : y) * stride_; }

    private:
        friend class Bitmap;
        uint8_t* base_ = nullptr;
        int64_t stride_ = 0;
        int32_t height_ = 0;
        bool image_ = true;
        bool bottom_up_ = false;
    };
    Pixels Write();

    // Copies a rectangle that lies inside both bitmaps, also within one bitmap.
    void CopyRect(int32_t x, int32_t y, const Bitmap& src, int32_t sx, int32_t sy, int32_t width, int32_t height);

    bool IsImage() const { return dib_bytes_ == nullptr; }
    QImage& image() { return image_; }
    void* Bits() { return dib_bytes_.get(); }

private:
    const uint8_t* Row(int32_t y) const;

    int32_t width_;
    int32_t height_;
    QImage image_;
    std::unique_ptr<uint8_t[]> dib_bytes_;
    int64_t dib_row_bytes_ = 0;
    bool bottom_up_ = false;
};

class DeviceContext {
public:
    explicit DeviceContext(Bitmap* bitmap);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Puts object into the slot of its kind; returns the object it replaces.
    Object* Select(Object* object);

    Pen* pen() const { return static_cast<Pen*>(Slot(Object::Kind::kPen)); }
    Brush* brush() const { return static_cast<Brush*>(Slot(Object::Kind::kBrush)); }
    Bitmap* bitmap() const { return static_cast<Bitmap*>(Slot(Object::Kind::kBitmap)); }

    POINT position;
    COLORREF text_colour = RGB(0, 0, 0);
    std::string font_family = "ＭＳ Ｐゴシック";
    double font_points = 9.0;
    // The Qt font of font_family and font_points, made at the first text drawn.
    std::optional<TextFont> qt_font;
    std::function<void(const TextOutCall&)> text_observer;
    bool owned_by_picture = false;

private:
    Object*& Slot(Object::Kind kind) { return slots_[static_cast<int>(kind)]; }
    Object* Slot(Object::Kind kind) const { return slots_[static_cast<int>(kind)]; }

    Object* slots_[3];
};

// The handles of the drawing calls.
using HGDIOBJ = Object*;
using HPEN = Pen*;
using HBRUSH = Brush*;
using HBITMAP = Bitmap*;
using HDC = DeviceContext*;

Pen* StockPen();
Brush* StockBrush();
Bitmap* StockBitmap();

}  // namespace gdi
