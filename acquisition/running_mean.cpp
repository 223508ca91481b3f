#include "acquisition/running_mean.h"

#include <algorithm>
#include <cmath>

namespace {

// What rounding left out of sum = a + b: a + b = sum + the answer, exactly.
double SumError(double a, double b, double sum) {
    const double b_part = sum - a;
    return (a - (sum - b_part)) + (b - b_part);
}

// From here up, a difference or sum of two values may pass the largest double; halving is exact
// for such values.
constexpr double kHalvedFrom = 0x1p1022;

}  // namespace

void RunningMean::Take(double value, std::int32_t count, double lowest, double highest) {
    if (count <= 1) {
        high_ = value;
        low_ = 0;
        return;
    }
    if (std::max(std::abs(value), std::abs(high_)) < kHalvedFrom) {
        Add(value, count);
    } else {
        high_ /= 2;
        low_ /= 2;
        Add(value / 2, count);
        high_ *= 2;
        low_ *= 2;
    }
    // The true mean lies in the range; a rounding must not take the shown one out of it.
    if (high_ < lowest || high_ > highest) {
        high_ = std::clamp(high_, lowest, highest);
        low_ = 0;
    }
}

void RunningMean::Add(double value, double count) {
    const double difference = value - high_;
    const double difference_low = SumError(value, -high_, difference) - low_;
    const double step = difference / count;
    // The remainder of a rounded quotient is a double: the fused multiply-add gives it exactly.
    const double step_low = (std::fma(-step, count, difference) + difference_low) / count;
    const double sum = high_ + step;
    const double sum_low = SumError(high_, step, sum) + low_ + step_low;
    high_ = sum + sum_low;
    low_ = sum_low - (high_ - sum);
}
