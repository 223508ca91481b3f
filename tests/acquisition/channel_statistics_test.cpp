#include "acquisition/channel_statistics.h"

#include <gtest/gtest.h>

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

// Takes the values into channel 5's statistics, one frame to show each; answers what the last
// call answered.
bool TakeAll(CAN_ReadDB& table, const std::vector<double>& values) {
    bool shown = false;
    for (double v : values) {
        table.CAN11_Value(5) = v;
        shown = UpdateChannelStatistics(table, 5);
    }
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
        CAN_ReadDB table;
        EXPECT_TRUE(TakeAll(table, c.values)) << c.values.size();
        EXPECT_EQ(table.CAN11_ValueMIN(5), c.min) << c.values.size();
        EXPECT_EQ(table.CAN11_ValueMAX(5), c.max);
        EXPECT_EQ(table.CAN11_ValueAVG(5), c.avg);
        EXPECT_EQ(table.CAN11_ValueAVG_count(5), c.count);
        EXPECT_EQ(table.CAN11_ValueMIN(4), 0);
    }

    CAN_ReadDB table;
    EXPECT_FALSE(TakeAll(table, {kNaN, -kInf, kInf})) << "nothing to show yet";
    EXPECT_EQ(table.CAN11_ValueMAX(5), 0);
    EXPECT_EQ(table.CAN11_ValueAVG(5), 0);
    EXPECT_TRUE(TakeAll(table, {-3.5}));
    EXPECT_EQ(table.CAN11_ValueMAX(5), -3.5);
    EXPECT_EQ(table.CAN11_ValueAVG(5), -3.5);

    table.Param_ALL_Clear();
    EXPECT_TRUE(TakeAll(table, {9}));
    EXPECT_EQ(table.CAN11_ValueMIN(5), 9) << "the next session starts them again";
    EXPECT_EQ(table.CAN11_ValueAVG(5), 9);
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
        CAN_ReadDB table;
        Wide sum = 0;
        std::string first_fault;
        for (int n = 1; n <= s.ticks && first_fault.empty(); ++n) {
            const double v = s.cycle[static_cast<size_t>(n - 1) % s.cycle.size()];
            table.CAN11_Value(5) = v;
            UpdateChannelStatistics(table, 5);
            sum += v;
            const auto [below, above] = NeighboursOf(sum / n);
            const double kept = table.CAN11_ValueMean(5).Value();
            const double shown = table.CAN11_ValueAVG(5);
            const bool rounded = kept == below || kept == above;
            const bool cut = shown == common::CutToThousandths(below) || shown == common::CutToThousandths(above);
            const bool within = table.CAN11_ValueMIN(5) <= kept && kept <= table.CAN11_ValueMAX(5);
            if (!rounded || !cut || !within)
                first_fault = "tick " + std::to_string(n) + ": kept " + Text(kept) + ", shown " + Text(shown) +
                              ", mean between " + Text(below) + " and " + Text(above);
        }
        EXPECT_EQ(first_fault, "") << s.name;
        EXPECT_EQ(table.CAN11_ValueAVG_count(5), s.ticks) << s.name;
    }
}

}  // namespace
