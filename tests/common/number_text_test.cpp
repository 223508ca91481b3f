#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/number_text.h"

namespace {

struct Case {
    double value;
    const char* text;
};

TEST(NumberText, DefaultConversionTable) {
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-42.0, "-42"},
        {2147483648.0, "2147483648"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {-1.5e20, "-1.5E+20"},
        {1234567890123456789.0, "1.23456789012346E+18"},
        {12.345678901234567, "12.3456789012346"},
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {0.0000123, "0.0000123"},
        {0.000001, "1E-06"},
        {-2.5e-7, "-2.5E-07"},
        {1e-100, "1E-100"},
        {9.223372036854776e18, "9.22337203685478E+18"},
    };
    for (const auto& c : cases) EXPECT_EQ(common::NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, NonFiniteValuesHaveFixedTexts) {
    EXPECT_EQ(common::NumberText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(common::NumberText(HUGE_VAL), "Inf");
    EXPECT_EQ(common::NumberText(-HUGE_VAL), "-Inf");
}

}  // namespace
