#pragma once
// Plain types of the drawing layer.
#include <cstdint>
#include <string>

namespace gdi {

using BOOL = int;  // nonzero: success
using UINT = uint32_t;
using DWORD = uint32_t;
using COLORREF = uint32_t;  // 0x00BBGGRR

constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

struct POINT {
    int32_t x = 0;
    int32_t y = 0;
};

struct SIZE {
    int32_t cx = 0;
    int32_t cy = 0;
};

// What one TextOutA call asked for. Tests watch text through this instead of comparing glyphs.
struct TextOutCall {
    int32_t x = 0;
    int32_t y = 0;
    COLORREF colour = 0;
    std::string bytes;  // code page 932
    std::string font_family;
    double font_points = 0.0;
};

}  // namespace gdi
