/*
 * Scales a packed colour by numerator/denominator, rounding each masked component on its own and
 * saturating the sum to the int32 range.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include "valuelib/mervic.h"

extern "C" int32_t ColorAttenuation(int32_t color, int32_t numerator, int32_t denominator) {
    if (denominator == 0) return 0;
    // Example: color 0xFF with 1/2 gives round(127.5) = 128.
    const double fraction = static_cast<double>(numerator) / denominator;
    const auto bits = static_cast<uint32_t>(color);
    // Components stay in place, so fractions of blue and green fall into the next lower component.
    const double sum = std::round((bits & 0x00FF0000u) * fraction) + std::round((bits & 0x0000FF00u) * fraction) +
                       std::round((bits & 0x000000FFu) * fraction);
    constexpr double high = std::numeric_limits<int32_t>::max();
    constexpr double low = std::numeric_limits<int32_t>::min();
    // Ratios beyond ±1 can push the sum past int32, and clamping keeps the cast below in range.
    if (sum >= high) return std::numeric_limits<int32_t>::max();
    if (sum <= low) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}
