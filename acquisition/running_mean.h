#pragma once
#include <cstdint>

// The mean of a channel's values over a session, kept as a double and the part of the mean that
// the double leaves out (about 106 bits in all). A mean rounded to one double at every step drifts
// by some units in its last place over thousands of steps, and the cut to three decimals turns
// such a drift across a thousandth into a whole 0.001. Kept this way, the double is the true mean
// rounded, however long the session runs (where the true mean lies a hair from halfway between two
// doubles, it may be the farther one).
class RunningMean {
public:
    // Takes the count-th finite value of the series (count 1 starts it again). The mean stays
    // between lowest and highest, the least and the greatest value taken so far.
    void Take(double value, std::int32_t count, double lowest, double highest);

    // The mean, rounded to a double.
    double Value() const { return high_; }

private:
    // mean += (value - mean) / count, every rounding error carried into low_.
    void Add(double value, double count);

    double high_ = 0;  // the mean rounded to a double
    double low_ = 0;   // the mean minus high_
};
