#pragma once
#include <algorithm>
#include <vector>

// A figure measured beside its reference in pairs, the reference after the figure in one pair and
// before it in the next, so that a machine that slows down or speeds up during the run weighs on
// both alike. The ratio of the two is the median over the pairs.
class AlternatingPairs {
public:
    // Runs the figure and the reference once each, each answering the seconds it took; answers
    // the figure's.
    template <class Figure, class Reference>
    double Measure(Figure figure, Reference reference) {
        const bool reference_first = ratios_.size() % 2 == 1;
        const double reference_before = reference_first ? reference() : 0;
        const double seconds = figure();
        const double reference_seconds = reference_first ? reference_before : reference();
        reference_total_ += reference_seconds;
        ratios_.push_back(seconds / reference_seconds);
        return seconds;
    }

    double MedianRatio() const {
        if (ratios_.empty()) return 0;
        std::vector<double> sorted = ratios_;
        std::sort(sorted.begin(), sorted.end());
        const size_t middle = sorted.size() / 2;
        return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    }
    // The reference's mean time.
    double ReferenceSeconds() const {
        return ratios_.empty() ? 0 : reference_total_ / static_cast<double>(ratios_.size());
    }

private:
    std::vector<double> ratios_;
    double reference_total_ = 0;
};
