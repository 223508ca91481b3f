/*
 * Widens a channel's range, counts each finite value and passes it, with the range and count, to
 * the running mean.
 */
#include "acquisition/channel_statistics.h"

#include <cmath>

#include "common/rounding.h"

bool ChannelStatistics::Take(double value) {
    // A NaN or infinite value changes nothing; the answer tells whether a value was taken before.
    if (!std::isfinite(value)) return started_;
    if (!started_) {
        started_ = true;
        minimum_ = maximum_ = value;
    } else {
        if (minimum_ > value)
            minimum_ = value;
        else if (maximum_ < value)
            maximum_ = value;
        ++count_;
    }
    mean_.Take(value, count_, minimum_, maximum_);
    return true;
}

double ChannelStatistics::ShownAverage() const { return common::CutToThousandths(mean_.Value()); }
