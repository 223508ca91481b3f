#include <vector>

#include "platform/gdi/raster.h"

namespace gdi {

bool FloodFill(Bitmap& bitmap, int32_t x, int32_t y, COLORREF colour, UINT type, COLORREF fill) {
    if (!bitmap.Contains(x, y)) return false;
    if (type != FLOODFILLBORDER && type != FLOODFILLSURFACE) return false;
    const auto inside = [&](int32_t px, int32_t py) {
        return (bitmap.Pixel(px, py) == colour) == (type == FLOODFILLSURFACE);
    };
    if (!inside(x, y)) return false;

    // Each pixel is judged once against the picture as it was before the fill, whatever the fill
    // colour is, so the fill ends even where the fill colour already stands.
    const int32_t width = bitmap.width();
    std::vector<char> seen(static_cast<size_t>(width) * static_cast<size_t>(bitmap.height()), 0);
    const auto claim = [&](int32_t px, int32_t py) {
        char& mark = seen[static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)];
        if (mark || !inside(px, py)) return false;
        mark = 1;
        return true;
    };

    Bitmap::Pixels pixels = bitmap.Write();
    std::vector<POINT> pending{{x, y}};
    claim(x, y);
    while (!pending.empty()) {
        const POINT p = pending.back();
        pending.pop_back();
        pixels.Set(p.x, p.y, fill);
        const POINT neighbours[] = {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}};
        for (const POINT& n : neighbours) {
            if (bitmap.Contains(n.x, n.y) && claim(n.x, n.y)) pending.push_back(n);
        }
    }
    return true;
}

}  // namespace gdi
