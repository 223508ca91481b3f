#include <cmath>
#include <cstdint>
#include <limits>

#include "valuelib/mervic.h"

namespace {

// Toward zero into 64 bits: a sum far beyond any display saturates, one that is not a number
// counts as 0.
int64_t TruncateSaturated(double value) {
    constexpr double two_to_63 = 9223372036854775808.0;
    if (std::isnan(value)) return 0;
    if (value >= two_to_63) return std::numeric_limits<int64_t>::max();
    if (value < -two_to_63) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

}  // namespace

extern "C" double qv_Average(double previous, double value, int32_t count, int32_t) {
    if (count <= 0) return previous;
    const double thousandths = ((count - 1) * previous + value) * 1000;
    return static_cast<double>(TruncateSaturated(thousandths) / count) / 1000.0;
}
