#pragma once
#include <cstdint>

#include "acquisition/running_mean.h"

// A channel's minimum, maximum and mean over the values it showed in a session. The first finite
// value starts them (0 included); later ones widen the range and count into the mean, which is
// kept in full and shown cut to three decimals as the companion library cuts. A value that is not
// a finite number counts into none of them. A new session starts from a fresh value.
class ChannelStatistics {
public:
    // Takes the value of a frame to show; answers whether the statistics hold a value to show.
    bool Take(double value);

    double Minimum() const { return minimum_; }
    double Maximum() const { return maximum_; }
    // The values taken, counted from the first: 1 before it as after it.
    std::int32_t Count() const { return count_; }
    // The mean in full, and as shown: cut to three decimals.
    double Mean() const { return mean_.Value(); }
    double ShownAverage() const;

private:
    double minimum_ = 0;
    double maximum_ = 0;
    std::int32_t count_ = 1;
    // Whether the first value came: a later value of 0 must not start them again.
    bool started_ = false;
    RunningMean mean_;
};
