/*
 * Implements the Windows-style drawing calls over Object, DeviceContext and Bitmap. Each call
 * checks its handles and arguments and returns 0 or nullptr for what it does not offer. The
 * drawing itself is handed to RasterizeLine, FloodFill or Bitmap::CopyRect. Selection counts tie
 * lifetimes together: SelectObject moves a count from the replaced object to the new one, and
 * DeleteObject refuses any object still counted.
 */
#include "platform/gdi/gdi.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

namespace gdi {

HPEN CreatePen(int style, int width, COLORREF colour) {
    if (width > 1 || (style != PS_SOLID && style != PS_NULL)) return nullptr;
    // PS_NULL yields a pen whose draws flag is false, so LineTo with it only moves the position.
    return new Pen(style == PS_SOLID, colour);
}

HBRUSH CreateSolidBrush(COLORREF colour) { return new Brush(colour); }

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (dc == nullptr || object == nullptr) return nullptr;
    // A non-stock bitmap may sit in one context at a time; reselecting the bitmap the context
    // already holds skips these checks.
    if (object->kind() == Object::Kind::kBitmap && object != dc->bitmap()) {
        if (dc->owned_by_picture) return nullptr;
        if (!object->stock && object->selections > 0) return nullptr;
    }
    return dc->Select(object);
}

BOOL DeleteObject(HGDIOBJ object) {
    if (object == nullptr || object->selections > 0 || object->owned_by_picture) return 0;
    // Stock objects are never freed, yet deleting one reports success.
    if (!object->stock) delete object;
    return 1;
}

BOOL MoveToEx(HDC dc, int32_t x, int32_t y, POINT* previous) {
    if (dc == nullptr) return 0;
    if (previous != nullptr) *previous = dc->position;
    dc->position = {x, y};
    return 1;
}

BOOL LineTo(HDC dc, int32_t x, int32_t y) {
    if (dc == nullptr) return 0;
    const Pen* pen = dc->pen();
    // A context always holds some pen, since it starts with the stock pen and Select only ever
    // puts a non-null object in a slot.
    if (pen->draws) RasterizeLine(*dc->bitmap(), dc->position.x, dc->position.y, x, y, pen->colour);
    dc->position = {x, y};
    return 1;
}

BOOL ExtFloodFill(HDC dc, int32_t x, int32_t y, COLORREF colour, UINT type) {
    if (dc == nullptr) return 0;
    return FloodFill(*dc->bitmap(), x, y, colour, type, dc->brush()->colour) ? 1 : 0;
}

BOOL BitBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src, int32_t sx, int32_t sy, DWORD rop) {
    if (dst == nullptr || src == nullptr || rop != SRCCOPY) return 0;
    Bitmap& to = *dst->bitmap();
    const Bitmap& from = *src->bitmap();
    // The 1 x 1 stock placeholder is refused on either side, so a context with no real bitmap
    // copies nothing and returns 0.
    if (to.stock || from.stock) return 0;
    // Clip the rectangle against both bitmaps in 64 bits, so far-away coordinates cannot wrap.
    const int64_t left = std::max<int64_t>({0, -int64_t{x}, -int64_t{sx}});
    const int64_t top = std::max<int64_t>({0, -int64_t{y}, -int64_t{sy}});
    const int64_t right = std::min<int64_t>({width, int64_t{to.width()} - x, int64_t{from.width()} - sx});
    const int64_t bottom = std::min<int64_t>({height, int64_t{to.height()} - y, int64_t{from.height()} - sy});
    // A rectangle that lies wholly outside still counts as success.
    if (right <= left || bottom <= top) return 1;
    to.CopyRect(static_cast<int32_t>(x + left), static_cast<int32_t>(y + top), from, static_cast<int32_t>(sx + left),
                static_cast<int32_t>(sy + top), static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top));
    return 1;
}

// The reference context is not used; the new one starts with the stock pen, brush and bitmap.
HDC CreateCompatibleDC(HDC) { return new DeviceContext(StockBitmap()); }

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset) {
    if (bits != nullptr) *bits = nullptr;
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr || offset != 0) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biBitCount != 24 || h.biCompression != BI_RGB)
        return nullptr;
    // A negative height means top-down rows; its magnitude is widened first.
    const int64_t height = h.biHeight < 0 ? -int64_t{h.biHeight} : int64_t{h.biHeight};
    // A bitmap of more than 1 GiB is refused rather than attempted.
    if (h.biWidth <= 0 || height == 0 || DibRowBytes(h.biWidth, 24) * height > (int64_t{1} << 30)) return nullptr;
    // Only a positive height stores rows bottom-up.
    auto* bitmap = new Bitmap(h.biWidth, static_cast<int32_t>(height), h.biHeight > 0);
    if (bits != nullptr) *bits = bitmap->Bits();
    return bitmap;
}

BOOL DeleteDC(HDC dc) {
    if (dc == nullptr || dc->owned_by_picture) return 0;
    // Destroying the context lowers the selection count of each object in it, so they can be
    // deleted afterwards.
    delete dc;
    return 1;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    if (dc == nullptr) return 0;
    // A null context yields 0 as the previous colour.
    const COLORREF previous = dc->text_colour;
    dc->text_colour = colour;
    return previous;
}

COLORREF GetTextColor(HDC dc) { return dc == nullptr ? 0 : dc->text_colour; }

void SetTextOutObserver(HDC dc, std::function<void(const TextOutCall&)> observer) {
    if (dc != nullptr) dc->text_observer = std::move(observer);
}

}  // namespace gdi
