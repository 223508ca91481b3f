#include "scope/screen_drawing.h"

#include <string>

#include "common/cp932.h"

namespace scope {

SolidPen::SolidPen(gdi::HDC dc, gdi::COLORREF colour)
    : dc_(dc), pen_(gdi::CreatePen(gdi::PS_SOLID, 1, colour)), previous_(gdi::SelectObject(dc, pen_)) {}

SolidPen::~SolidPen() {
    if (previous_ != nullptr) gdi::SelectObject(dc_, previous_);
    gdi::DeleteObject(pen_);
}

void DrawPoints(gdi::HDC dc, const Oscilloscope& osc, const Oscilloscope::Ring<int32_t>& y, int32_t first,
                int32_t last) {
    gdi::MoveToEx(dc, osc.Array_x(first), y(first), nullptr);
    for (int32_t i = first + 1; i <= last; ++i) gdi::LineTo(dc, osc.Array_x(i), y(i));
}

void DrawScreenText(gdi::HDC dc, int32_t x, int32_t y, std::string_view utf8) {
    const std::string bytes = common::ToCp932(utf8);
    gdi::TextOutA(dc, x, y, bytes.data(), static_cast<int>(bytes.size()));
}

int32_t ScreenTextWidth(gdi::HDC dc, std::string_view utf8) {
    const std::string bytes = common::ToCp932(utf8);
    gdi::SIZE size;
    gdi::GetTextExtentPoint32A(dc, bytes.data(), static_cast<int>(bytes.size()), &size);
    return size.cx;
}

}  // namespace scope
