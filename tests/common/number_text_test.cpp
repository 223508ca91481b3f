/*
 * Checks NumberText, which writes up to 15 significant digits in decimal form and switches to E
 * form from 1e15 up or below 1e-5 (0.0000123 stays decimal, 0.000001 is 1E-06). It also checks
 * ExponentNumberText with a chosen digit count. NumberTextValue must equal ParseDecimal of
 * NumberText bit for bit over a fixed list and a seeded random sweep.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "common/number_field.h"
#include "common/number_text.h"

namespace {

struct Case {
    double value;
    const char* text;
};

// -0.0 prints as "0". 999999999999999.9 rounds to 16 digits at 15 significant digits and so
// becomes 1E+15. The exponent keeps at least two digits.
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

// Fewer digits: correctly rounded (a carry moves the exponent), trailing zeros dropped, the sign
// kept; digit counts outside 1 to 15 are held to them.
TEST(NumberText, ExponentFormInFewerDigits) {
    // 9.96 at two digits carries to 10 and prints 1E+01. 0 digits acts as 1 and 40 acts as 15.
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {214748364.8, 4, "2.147E+08"},
        {214748364.8, 15, "2.147483648E+08"},
        {-1998765428, 3, "-2E+09"},
        {-1998765428, 5, "-1.9988E+09"},
        {9.96, 2, "1E+01"},
        {0.000123456, 3, "1.23E-04"},
        {-1.2345678901234e300, 6, "-1.23457E+300"},
        {123456.778, 0, "1E+05"},
        {1.0 / 3.0, 40, "3.33333333333333E-01"},
        {0.0, 3, "0"},
        {-HUGE_VAL, 3, "-Inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(common::ExponentNumberText(c.value, c.digits), c.text) << c.value;
}

// The value a number text reads as, without the text where the value's own digits will do.
TEST(NumberTextValue, IsWhatTheTextReadsAs) {
    const double values[] = {
        0.0,
        -0.0,
        1.0,
        -42.0,
        0.5,
        105.47,
        -174.38,
        12.345,
        0.1 + 0.2,
        1.0 / 3.0,
        999999999999999.0,
        999999999999999.9,
        1e15,
        123456789012345.6,
        1.5e-06,
        1e-300,
        5e-324,
        2.5e-310,
        1.7976931348623157e308,
        1e308,
        std::numeric_limits<double>::quiet_NaN(),
        HUGE_VAL,
        -HUGE_VAL,
    };
    // A fixed seed makes the sweep the same on every run.
    std::mt19937_64 random(7);
    std::vector<double> sweep(std::begin(values), std::end(values));
    for (int i = 0; i < 20000; ++i) {
        // Log-like values of 0 to 6 decimals, some with a last-bit error from arithmetic.
        const double decimals = std::pow(10.0, static_cast<int>(random() % 7));
        // An integer within ±1e9 divided by a power of ten from 1 to 1e6; every third value is
        // moved up one ulp.
        const double value = static_cast<double>(static_cast<int64_t>(random() % 2000000001) - 1000000000) / decimals;
        sweep.push_back(i % 3 == 0 ? std::nextafter(value, HUGE_VAL) : value);
    }
    // Values of 17 digits around the range where the digits need no text, and any bit pattern.
    for (int i = 0; i < 20000; ++i) {
        // A mantissa with 52 random bits, scaled by 2 to powers from -20 to 59.
        const double mantissa = 1.0 + static_cast<double>(random() >> 12) * 0x1p-52;
        sweep.push_back(std::ldexp(i % 2 ? mantissa : -mantissa, static_cast<int>(random() % 80) - 20));
    }
    // Arbitrary bit patterns, which include NaNs, infinities and subnormals.
    for (int i = 0; i < 2000; ++i) sweep.push_back(std::bit_cast<double>(random()));
    for (const double value : sweep) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << value);
        const auto expected = common::ParseDecimal(common::NumberText(value));
        const auto got = common::NumberTextValue(value);
        ASSERT_EQ(got.has_value(), expected.has_value());
        if (got) {
            // Bits are compared, so for -0.0, whose text "0" reads as +0.0, NumberTextValue must
            // give +0.0.
            EXPECT_EQ(std::bit_cast<uint64_t>(*got), std::bit_cast<uint64_t>(*expected));
        }
    }
}

}  // namespace
