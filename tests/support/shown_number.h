#pragma once
// Whether a number drawn on the screen reads as the number it stands for: the same text, or the
// number rounded to the digits it shows, in the exponent form, with its sign.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/number_field.h"

namespace testsupport {

inline void ExpectReadsAs(const std::string& shown, const std::string& number) {
    if (shown == number) return;
    const auto read = common::ParseDecimal(shown);
    ASSERT_TRUE(read.has_value()) << shown;
    const double value = *common::ParseDecimal(number);
    const size_t e = shown.find('E');
    ASSERT_NE(e, std::string::npos) << shown << ": fewer digits are shown in the exponent form";
    int digits = 0;
    for (size_t i = 0; i < e; ++i) digits += shown[i] >= '0' && shown[i] <= '9';
    const double half_unit = 0.5 * std::pow(10.0, std::stoi(shown.substr(e + 1)) - (digits - 1));
    EXPECT_LE(std::fabs(*read - value), half_unit * (1 + 1e-12)) << shown << " for " << number;
    EXPECT_EQ(std::signbit(*read), std::signbit(value)) << shown << " for " << number;
}

}  // namespace testsupport
