#include <algorithm>
#include <cstdlib>

#include "platform/gdi/raster.h"

namespace gdi {
namespace {

using Wide = __int128;

int64_t FloorDiv(Wide numerator, Wide denominator) {
    Wide q = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --q;
    return static_cast<int64_t>(q);
}

// Steps t in [first, last) whose major coordinate start + sign * t lies in [0, size).
void VisibleSteps(int64_t start, int sign, int64_t size, int64_t steps, int64_t& first, int64_t& last) {
    if (sign > 0) {
        first = std::max<int64_t>(0, -start);
        last = std::min<int64_t>(steps, size - start);
    } else {
        first = std::max<int64_t>(0, start - size + 1);
        last = std::min<int64_t>(steps, start + 1);
    }
}

}  // namespace

void RasterizeLine(Bitmap& bitmap, int32_t x0, int32_t y0, int32_t x1, int32_t y1, COLORREF colour) {
    const int64_t dx = int64_t{x1} - x0;
    const int64_t dy = int64_t{y1} - y0;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const int64_t major = x_major ? std::llabs(dx) : std::llabs(dy);
    const int64_t minor = x_major ? std::llabs(dy) : std::llabs(dx);
    const int major_sign = (x_major ? dx : dy) < 0 ? -1 : 1;
    const int minor_sign = (x_major ? dy : dx) < 0 ? -1 : 1;
    const int64_t major_start = x_major ? x0 : y0;
    const int64_t minor_start = x_major ? y0 : x0;
    const int64_t major_size = x_major ? bitmap.width() : bitmap.height();
    const int64_t minor_size = x_major ? bitmap.height() : bitmap.width();

    int64_t first = 0;
    int64_t last = 0;
    VisibleSteps(major_start, major_sign, major_size, major, first, last);
    if (first >= last) return;
    // offset(t) = ceil((2 t minor - major) / (2 major)): the nearest minor offset, halves towards the
    // start. It is computed once for the first visible step; error = 2 t minor - major - 2 major
    // offset(t), always in (-2 major, 0], then carries it from step to step.
    int64_t offset = -FloorDiv(Wide{major} - Wide{2} * first * minor, Wide{2} * major);
    int64_t error = static_cast<int64_t>(Wide{2} * first * minor - major - Wide{2} * major * offset);
    Bitmap::Pixels pixels = bitmap.Write();
    for (int64_t t = first; t < last; ++t) {
        const int64_t a = major_start + major_sign * t;
        const int64_t b = minor_start + minor_sign * offset;
        if (b >= 0 && b < minor_size) {
            pixels.Set(static_cast<int32_t>(x_major ? a : b), static_cast<int32_t>(x_major ? b : a), colour);
        }
        error += 2 * minor;
        if (error > 0) {
            ++offset;
            error -= 2 * major;
        }
    }
}

}  // namespace gdi
