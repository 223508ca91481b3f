#pragma once
#include <cstdint>
#include <string_view>

#include "platform/gdi/gdi.h"
#include "settings/oscilloscope.h"

namespace scope {

// A solid 1-pixel pen selected into a device context for the life of this object; the previous pen
// is selected back and the pen deleted at the end, so each drawing step owns its own pen.
class SolidPen {
public:
    SolidPen(gdi::HDC dc, gdi::COLORREF colour);
    ~SolidPen();
    SolidPen(const SolidPen&) = delete;
    SolidPen& operator=(const SolidPen&) = delete;

private:
    gdi::HDC dc_;
    gdi::HPEN pen_;
    gdi::HGDIOBJ previous_;
};

// A line through the points first .. last of a trace (x shared by all channels, y the channel's),
// drawn with the selected pen; a single point draws nothing.
void DrawPoints(gdi::HDC dc, const Oscilloscope& osc, const Oscilloscope::Ring<int32_t>& y, int32_t first,
                int32_t last);

// The screen's font, in which every text of it is drawn.
inline constexpr const char* kScreenFont = "ＭＳ Ｐゴシック";
inline constexpr double kScreenPoints = 9;
void UseScreenFont(gdi::HDC dc);
// Between a text that gave way and its right-hand neighbour: a little more than a blank.
inline constexpr int32_t kTextGap = 4;

// Draws a UTF-8 text as code page 932 bytes with its top-left corner at (x, y).
void DrawScreenText(gdi::HDC dc, int32_t x, int32_t y, std::string_view utf8);
// Draws a number text from x on the line at y, whole within `width` pixels: in the screen's font
// where it fits, else smaller down to the smallest size at which the font, drawn without
// smoothing, keeps every number character legible, or in fewer digits (ui::FitNumber), on the same
// line. Returns how wide it is drawn.
int32_t DrawScreenNumber(gdi::HDC dc, int32_t x, int32_t y, int32_t width, const std::string& number);
// The same for a text that is no number: smaller, down to the smallest size at which its letters
// stay legible, and ended in "…" where not even that holds it (ui::FitText).
int32_t DrawScreenFittedText(gdi::HDC dc, int32_t x, int32_t y, int32_t width, const std::string& text);
// How wide DrawScreenText draws a text in the context's font; 0 when it cannot be measured.
int32_t ScreenTextWidth(gdi::HDC dc, std::string_view utf8);

}  // namespace scope
