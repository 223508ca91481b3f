#include "acquisition/channel_statistics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "acquisition/can_read_db.h"
#include "common/rounding.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kLargest = std::numeric_limits<double>::max();

// 113 bits: the sums of the sequences below, exact.
using Wide = __float128;

// Takes the values, one frame to show each; answers what the last call answered.
bool TakeAll(ChannelStatistics& statistics, const std::vector<double>& values) {
    bool shown = false;
    for (double v : values) shown = statistics.Take(v);
    return shown;
}

TEST(ChannelStatistics, FirstFiniteValueStartsThemWhateverItIs) {
    struct Case {
        std::vector<double> values;
        double min, max, avg;
        int32_t count;
    } cases[] = {
        {{0, 0, 5, 3}, 0, 5, 2, 4},
        {{10, 13, 12}, 10, 13, 11.666, 3},
        {{-1, -5, 2}, -5, 2, -1.333, 3},
        {{7}, 7, 7, 7, 1},
        {{0.1239}, 0.1239, 0.1239, 0.123, 1},
        // Not a number and the infinities count into none of them.
        {{kNaN, kInf, 4, -kInf, 2, kNaN}, 2, 4, 3, 2},
    };
    for (const auto& c : cases) {
        ChannelStatistics statistics;
        EXPECT_TRUE(TakeAll(statistics, c.values)) << c.values.size();
        EXPECT_EQ(statistics.Minimum(), c.min) << c.values.size();
        EXPECT_EQ(statistics.Maximum(), c.max);
        EXPECT_EQ(statistics.ShownAverage(), c.avg);
        EXPECT_EQ(statistics.Count(), c.count);
    }

    ChannelStatistics statistics;
    EXPECT_FALSE(TakeAll(statistics, {kNaN, -kInf, kInf})) << "nothing to show yet";
    EXPECT_EQ(statistics.Maximum(), 0);
    EXPECT_EQ(statistics.ShownAverage(), 0);
    EXPECT_EQ(statistics.Count(), 1);
    EXPECT_TRUE(TakeAll(statistics, {-3.5}));
    EXPECT_EQ(statistics.Maximum(), -3.5);
    EXPECT_EQ(statistics.ShownAverage(), -3.5);
}

// The table reads a channel's statistics through its accessors and starts them again with the next
// session.
TEST(ChannelStatistics, TableKeepsThemUntilTheNextSession) {
    CAN_ReadDB table;
    TakeAll(table.CAN11_Statistics(5), {10, 13, 12});
    EXPECT_EQ((std::array{table.CAN11_ValueMIN(5), table.CAN11_ValueMAX(5), table.CAN11_ValueAVG(5)}),
              (std::array{10.0, 13.0, 11.666}));
    EXPECT_EQ(table.CAN11_ValueAVG_count(5), 3);

    table.Param_ALL_Clear();
    EXPECT_EQ(table.CAN11_ValueAVG_count(5), 1);
    EXPECT_TRUE(table.CAN11_Statistics(5).Take(9));
    EXPECT_EQ((std::array{table.CAN11_ValueMIN(5), table.CAN11_ValueMAX(5), table.CAN11_ValueAVG(5)}),
              (std::array{9.0, 9.0, 9.0}))
        << "the next session starts them again";
}

std::string Text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Decoded values: the raw values first .. last, over and over, times the factor plus the offset.
std::vector<double> Decoded(int first, int last, double factor, double offset = 0) {
    std::vector<double> values;
    for (int raw = first; raw <= last; ++raw) values.push_back(raw * factor + offset);
    return values;
}

// The doubles next to an exact mean: below and above it, or the mean itself twice.
struct Neighbours {
    double below, above;
};
Neighbours NeighboursOf(Wide mean) {
    const double near = static_cast<double>(mean);
    if (static_cast<Wide>(near) > mean) return {std::nextafter(near, -kInf), near};
    if (static_cast<Wide>(near) < mean) return {near, std::nextafter(near, kInf)};
    return {near, near};
}

// Tick after tick, the kept mean is the plain mean of the values taken, rounded to a double next
// to it (the nearer one but where the mean lies a hair from halfway between the two), and between
// the minimum and the maximum; the shown average is such a double cut to three decimals.
TEST(ChannelStatistics, ShownAverageIsThePlainMeanCutOverThousandsOfTicks) {
    const struct {
        const char* name;
        std::vector<double> cycle;
        int ticks;
    } sequences[] = {
        {"0.0 ... 10.0 in steps of 0.1, 5 minutes", Decoded(0, 100, 0.1), 10000},
        {"0 ... 0.255 sawtooth, 60 s", Decoded(0, 255, 0.001), 2000},
        {"12 V +- 0.1, 5 minutes", Decoded(119, 121, 0.1), 10000},
        {"1.28E+19 ... 2.55E+19", Decoded(128, 255, 1e17), 3000},
        {"-40.0 ... -50.0", Decoded(0, 100, -0.1, -40), 5000},
        {"a signed byte times 0.5, around 0", Decoded(-128, 127, 0.5), 5000},
        {"both signs near the largest double", {1.7e308, -1.7e308, kLargest, -kLargest, 1e308}, 3000},
        {"the largest double", {kLargest}, 1000},
    };
    for (const auto& s : sequences) {
        ChannelStatistics statistics;
        Wide sum = 0;
        std::string first_fault;
        for (int n = 1; n <= s.ticks && first_fault.empty(); ++n) {
            const double v = s.cycle[static_cast<size_t>(n - 1) % s.cycle.size()];
            statistics.Take(v);
            sum += v;
            const auto [below, above] = NeighboursOf(sum / n);
            const double kept = statistics.Mean();
            const double shown = statistics.ShownAverage();
            const bool rounded = kept == below || kept == above;
            const bool cut = shown == common::CutToThousandths(below) || shown == common::CutToThousandths(above);
            const bool within = statistics.Minimum() <= kept && kept <= statistics.Maximum();
            if (!rounded || !cut || !within)
                first_fault = "tick " + std::to_string(n) + ": kept " + Text(kept) + ", shown " + Text(shown) +
                              ", mean between " + Text(below) + " and " + Text(above);
        }
        EXPECT_EQ(first_fault, "") << s.name;
        EXPECT_EQ(statistics.Count(), s.ticks) << s.name;
    }
}

}  // namespace
