#include "scope/screen_drawing.h"

#include <QString>
#include <string>

#include "common/cp932.h"
#include "platform/ui/legible_size.h"
#include "platform/ui/text_fit.h"

namespace scope {
namespace {

// Font sizes in points at 96 dots per inch, as the drawing layer takes them.
double Points(int pixels) { return pixels * 72.0 / 96.0; }

int32_t LineHeight(gdi::HDC dc) {
    gdi::SIZE size;
    gdi::GetTextExtentPoint32A(dc, "", 0, &size);
    return size.cy;
}

using FitRule = ui::FittedText (*)(const QString&, ui::FitSizes, const ui::FitsAt&);

// Draws a text fitted by a rule into `width` pixels from x on the line at y, in the sizes it may
// take in the screen's font; returns how wide it is drawn.
int32_t DrawFitted(gdi::HDC dc, int32_t x, int32_t y, int32_t width, const std::string& text, FitRule fit,
                   ui::FitSizes (*sizes)(const QFont&)) {
    const ui::FitSizes legible = sizes(gdi::DrawnFont(kScreenFont, kScreenPoints));
    const ui::FittedText fitted = fit(QString::fromStdString(text), legible, [&](const QString& t, int pixels) {
        gdi::SetTextFont(dc, kScreenFont, Points(pixels));
        return ScreenTextWidth(dc, t.toStdString()) <= width;
    });
    UseScreenFont(dc);
    const int32_t line = LineHeight(dc);
    gdi::SetTextFont(dc, kScreenFont, Points(fitted.pixels));
    const std::string shown = fitted.text.toStdString();
    const int32_t drawn = ScreenTextWidth(dc, shown);
    // A smaller text keeps the bottom of the line, beside the texts before it.
    if (!shown.empty()) DrawScreenText(dc, x, y + line - LineHeight(dc), shown);
    UseScreenFont(dc);
    return drawn;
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

int32_t DrawScreenNumber(gdi::HDC dc, int32_t x, int32_t y, int32_t width, const std::string& number) {
    return DrawFitted(dc, x, y, width, number, ui::FitNumber, ui::NumberSizes);
}

int32_t DrawScreenFittedText(gdi::HDC dc, int32_t x, int32_t y, int32_t width, const std::string& text) {
    return DrawFitted(dc, x, y, width, text, ui::FitText, ui::TextSizes);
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
