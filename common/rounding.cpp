#include "common/rounding.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace common {

double RoundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which this program never changes from to-nearest-even.
    return std::nearbyint(value);
}

std::optional<int32_t> ToInt32HalfEven(double value) {
    const double r = RoundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::nullopt;
    return static_cast<int32_t>(r);
}

int32_t ToInt32HalfEvenSaturated(double value) {
    if (std::isnan(value)) return 0;
    const double r = RoundHalfEven(value);
    if (r <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    if (r >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

double RoundDecimalsHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Beyond the range where scaling is exact enough to matter, the value already has no decimals left.
    if (!std::isfinite(scaled) || scale == 0.0) return value;
    return RoundHalfEven(scaled) / scale;
}

double CutToThousandths(double value) {
    if (!(std::abs(value) < 0x1p53)) return value;
    double thousandths = std::trunc(value * 1000);
    // The product may round up to the next whole number; a cut never goes away from zero. A
    // product from 2^53 on has no room for one less: the value then stays.
    if (std::abs(thousandths / 1000) > std::abs(value)) thousandths -= std::copysign(1.0, value);
    const double cut = thousandths / 1000;
    return std::abs(cut) <= std::abs(value) ? cut : value;
}

}  // namespace common
