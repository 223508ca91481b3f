#include "scope/screen_drawing.h"

#include <QString>
#include <string>

#include "common/cp932.h"
#include "platform/ui/text_fit.h"

namespace scope {
namespace {

// Font sizes in points at 96 dots per inch, as the drawing layer takes them.
double Points(int pixels) { return pixels * 72.0 / 96.0; }
constexpr int kScreenPixels = static_cast<int>(kScreenPoints * 96 / 72);

int32_t LineHeight(gdi::HDC dc) {
    gdi::SIZE size;
    gdi::GetTextExtentPoint32A(dc, "", 0, &size);
    return size.cy;
}

}  // namespace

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

void UseScreenFont(gdi::HDC dc) { gdi::SetTextFont(dc, kScreenFont, kScreenPoints); }

void DrawScreenNumber(gdi::HDC dc, int32_t x, int32_t y, int32_t width, const std::string& number) {
    const ui::FittedText fitted =
        ui::FitNumber(QString::fromStdString(number), kScreenPixels, [&](const QString& text, int pixels) {
            gdi::SetTextFont(dc, kScreenFont, Points(pixels));
            return ScreenTextWidth(dc, text.toStdString()) <= width;
        });
    UseScreenFont(dc);
    const int32_t line = LineHeight(dc);
    gdi::SetTextFont(dc, kScreenFont, Points(fitted.pixels));
    // A smaller text keeps the bottom of the line, beside its label.
    DrawScreenText(dc, x, y + line - LineHeight(dc), fitted.text.toStdString());
    UseScreenFont(dc);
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
