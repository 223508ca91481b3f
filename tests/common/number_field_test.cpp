/*
 * Checks the text readers ParseDecimal, ParseInt32Field and ParseHex32Field, along with the
 * rounding helpers. GermanLocale switches the process to a locale whose decimal point is a comma,
 * to show that the readers accept only '.'. A reader returns no value for text it rejects. Values
 * that underflow read as 0, while values that overflow are rejected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "common/number_field.h"
#include "common/rounding.h"
#include "tests/support/process_locale.h"

namespace {

// The readers must not follow the locale's decimal comma.
class GermanLocale : public ::testing::Test {
protected:
    // ASSERT in SetUp stops the test when the locale cannot be set, instead of letting the cases
    // run under the default locale.
    void SetUp() override { ASSERT_TRUE(german_.Active()) << "de_DE.UTF-8 locale missing"; }
    const testsupport::ProcessLocale german_{"de_DE.UTF-8"};
};

TEST_F(GermanLocale, DecimalGrammar) {
    // Beyond the double range, whatever the exponent says: the value's own size decides.
    const std::string huge_with_negative_exponent = "1" + std::string(400, '0') + "e-3";
    // One followed by 400 zeros times 1e-3 is 1e397, which is rejected. 1e-401 times 1e5 is
    // 1e-396, which reads as 0.
    const std::string tiny_with_positive_exponent = "0." + std::string(400, '0') + "1e+5";
    // Spaces around the number are allowed, but a tab, inner spaces, full-width digits, hex, inf
    // and nan are rejected.
    struct Case {
        std::string text;
        std::optional<double> value;
    } cases[] = {
        {"300", 300.0},
        {" 300 ", 300.0},
        {"+300", 300.0},
        {"-1.5", -1.5},
        {"3e2", 300.0},
        {"1.", 1.0},
        {".5", 0.5},
        {"-0", -0.0},
        {"1E-400", 0.0},
        {"2.5E+3", 2500.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1,5", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {"e5", std::nullopt},
        {"1e400", std::nullopt},
        {huge_with_negative_exponent, std::nullopt},
        {tiny_with_positive_exponent, 0.0},
        {"1e+99999999999999999999999", std::nullopt},
        {"1e-99999999999999999999999", 0.0},
        {".", std::nullopt},
        {"+-1", std::nullopt},
        {"１００", std::nullopt},
        {"12a", std::nullopt},
        {"1 2", std::nullopt},
        {"\t1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(common::ParseDecimal(c.text), c.value) << c.text;
}

// Half-even rounding sends 100.5 to 100, 101.5 to 102 and -2.5 to -2. 2147483647.5 would round to
// 2147483648, which is out of range, while -2147483648.5 rounds to the even -2147483648 and is
// kept.
TEST_F(GermanLocale, Int32FieldRoundsHalvesToEvenAndRejectsOutOfRange) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"49.5", 50},
        {"100.5", 100},
        {"101.5", 102},
        {"-2.5", -2},
        {"3600000.5", 3600000},
        {"2147483647", 2147483647},
        {"2147483647.4", 2147483647},
        {"2147483647.5", std::nullopt},
        {"-2147483648", INT32_MIN},
        {"-2147483648.5", INT32_MIN},
        {"-2147483649", std::nullopt},
        {"1e10", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(common::ParseInt32Field(c.text), c.value) << c.text;
}

// Leading zeros are unlimited, but the significant digits must fit 32 bits, so 100000000 is
// rejected. FFFFFFFF reads as -1 in two's complement, and signs and a 0x prefix are rejected.
TEST(Hex32Field, ReadsTwosComplement) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"7E0", 0x7E0},
        {"1fffffff", 0x1FFFFFFF},
        {"FFFF", 0xFFFF},
        {"FFFFFFFF", -1},
        {" 1A ", 0x1A},
        {"0000001FF", 0x1FF},
        {"001FFFFFFF", 0x1FFFFFFF},
        {"000000000000FFFFFFFF", -1},
        {" 0000000000 ", 0},
        {"100000000", std::nullopt},
        {"1FFFFFFFF", std::nullopt},
        {"00100000000", std::nullopt},
        {"", std::nullopt},
        {"G1", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"0x1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(common::ParseHex32Field(c.text), c.value) << c.text;
}

// Large values saturate to the int32 limits and NaN becomes 0. 0.25 to one decimal goes to the
// even 0.2.
TEST(Rounding, HalfEvenAndSaturation) {
    EXPECT_EQ(common::RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(common::RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(common::RoundHalfEven(-0.5), -0.0);
    EXPECT_EQ(common::ToInt32HalfEvenSaturated(1e20), INT32_MAX);
    EXPECT_EQ(common::ToInt32HalfEvenSaturated(-1e20), INT32_MIN);
    EXPECT_EQ(common::ToInt32HalfEvenSaturated(0.0 / 0.0), 0);
    EXPECT_EQ(common::RoundDecimalsHalfEven(2.5, 0), 2.0);
    EXPECT_EQ(common::RoundDecimalsHalfEven(33.3333, 3), 33.333);
    EXPECT_EQ(common::RoundDecimalsHalfEven(0.25, 1), 0.2);
    EXPECT_EQ(common::RoundDecimalsHalfEven(1e306, 3), 1e306);
}

// As the companion library's average cuts, also where its 64-bit whole part could not hold the
// thousandths, and never away from zero.
TEST(Rounding, CutToThousandthsGoesTowardZero) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value, cut;
    } cases[] = {
        {11.6666, 11.666},
        {-1.3333, -1.333},
        {2.9999999, 2.999},
        {0.013, 0.013},  // the double nearest 0.013 lies below it: the product rounds to 13
        {-0.0009, 0},
        {28847892535.815998, 28847892535.815},  // the product rounds up to ...816
        {-6079623937614.8955, -6079623937614.895},
        {15349717204249.375, 15349717204249.375},
        {33102278772165.082, 33102278772165.082},  // no double holds ...165.082: the value stays
        {9007199254740991, 9007199254740991},
        {2.55e19, 2.55e19},
        {-1.7e308, -1.7e308},
        {inf, inf},
        {-inf, -inf},
    };
    for (const auto& c : cases) EXPECT_EQ(common::CutToThousandths(c.value), c.cut) << c.value;
    EXPECT_TRUE(std::isnan(common::CutToThousandths(std::nan(""))));
}

// volatile stops the expression from being folded. Rounding 3*0.1 to 0.30000000000000004 and then
// adding -0.3 gives 5.55e-17. A fused multiply-add skips that rounding and would give
// 2.7755575615628914e-17.
TEST(Rounding, NoFusedMultiplyAdd) {
    volatile double a = 3.0, b = 0.1, c = -0.3;
    EXPECT_EQ(a * b + c, 5.551115123125783e-17);
}

}  // namespace
