#pragma once
#include <QFont>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/gdi/bitmap_info.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/types.h"

// The drawing calls of the Windows graphics device interface that the oscilloscope uses, over
// images in memory. Pixels are deterministic: lines follow Bresenham's rule with the end point left
// out, fills are 4-connected and stay inside the bitmap, text is drawn without antialiasing.
//
// Handles are pointers to objects of this layer. Whoever creates a pen, brush, bitmap or memory
// device context deletes it once (DeleteObject, DeleteDC) after selecting the previous objects back.
// Everything runs on the user-interface thread.
namespace gdi {

// Pen styles: solid lines, or none at all.
constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;
// ExtFloodFill: fill up to a border colour, or over the area of one colour.
constexpr UINT FLOODFILLBORDER = 0;
constexpr UINT FLOODFILLSURFACE = 1;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr UINT DIB_RGB_COLORS = 0;

// A pen of one colour. Widths 0 and 1 draw one pixel wide; wider pens and other styles are not
// offered (nullptr).
HPEN CreatePen(int style, int width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
// Selects a pen, brush or bitmap and returns the object of the same kind it replaces; nullptr when
// it cannot (a bitmap that is selected elsewhere, a bitmap into a picture's own context).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Frees an object. Refused (0) while it is selected into a context, and for a picture's bitmap.
BOOL DeleteObject(HGDIOBJ object);

BOOL MoveToEx(HDC dc, int32_t x, int32_t y, POINT* previous);
// Draws with the current pen from the current position up to, but not including, (x, y), which
// becomes the current position.
BOOL LineTo(HDC dc, int32_t x, int32_t y);

// Fills with the current brush from (x, y): FLOODFILLBORDER over every pixel 4-connected to it that
// is not of the given colour, FLOODFILLSURFACE over those that are. 0 when (x, y) lies outside
// the bitmap or cannot start a fill.
BOOL ExtFloodFill(HDC dc, int32_t x, int32_t y, COLORREF colour, UINT type);

// Copies a rectangle of src at (sx, sy) to dst at (x, y); only SRCCOPY. Parts outside either bitmap
// are left out. 0 when either context has no usable bitmap or the operation is not SRCCOPY.
BOOL BitBlt(HDC dst, int32_t x, int32_t y, int32_t width, int32_t height, HDC src, int32_t sx, int32_t sy, DWORD rop);

// A memory context holding a 1 x 1 placeholder bitmap until a bitmap is selected into it.
HDC CreateCompatibleDC(HDC reference);
// A bitmap of 24 bits per pixel, uncompressed, rows bottom-up (positive height) or top-down
// (negative height), zero-filled; *bits receives the address of its pixel bytes. Other formats
// are not offered (nullptr, *bits nullptr).
HBITMAP CreateDIBSection(HDC reference, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset);
// Frees a memory context; the objects selected into it stay and may be deleted afterwards.
// Refused (0) for a picture's own context.
BOOL DeleteDC(HDC dc);

// Text colour of the context; returns the previous one.
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
// The font of the context by family name and size in points ("ＭＳ Ｐゴシック" is drawn with IPAPGothic,
// "ＭＳ ゴシック" with IPAGothic). Points become pixels at 96 dots per inch: 9 points are 12 pixels.
void SetTextFont(HDC dc, const std::string& family, double points);
// The window toolkit's font that draws a family at a size here: without antialiasing.
QFont DrawnFont(const std::string& family, double points);

// Draws count bytes of code page 932 text in the text colour with a transparent background, the top
// left corner of the text at (x, y). Drawing needs a running QGuiApplication; it is done on pictures
// only (0 elsewhere).
BOOL TextOutA(HDC dc, int32_t x, int32_t y, const char* text, int count);
// The width TextOutA advances over count bytes of code page 932 text in the context's font, and the
// font's line height. Measuring needs a running QGuiApplication (0 and an empty size without one).
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size);

// Tests watch the texts asked of a context through this (every call, drawn or not).
void SetTextOutObserver(HDC dc, std::function<void(const TextOutCall&)> observer);

// Registers the substitutes of the Japanese Windows font names once; a window toolkit layer that
// shows these names calls it too.
void RegisterFontSubstitutions();

}  // namespace gdi
