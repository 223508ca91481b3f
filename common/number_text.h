#pragma once
#include <optional>
#include <string>

namespace common {

// The one default conversion of a value to text, used wherever a number is shown,
// logged or drawn: at most 15 significant digits, no trailing zeros, "." as the point,
// "0." below 1, "-0" as "0", exponent form ("1E+15", "1.5E-06") outside 1E-05 <= |v| < 1E+15.
std::string NumberText(double value);

// The most significant digits a number text shows.
inline constexpr int kMostSignificantDigits = 15;

// A value in the exponent form of the number texts with at most `significant` digits (1 to 15),
// correctly rounded, no trailing zeros: 214748364.8 with 4 digits is "2.147E+08", with 1 "2E+08".
// Zero and the non-finite values have their usual texts.
std::string ExponentNumberText(double value, int significant);

// The number that text reads as (common::ParseDecimal): the value rounded to 15 significant
// digits, 0 for -0; empty where the text is no number (NaN, the infinities, and the few values
// whose rounding passes the largest double). Cheap when the value has at most 15 significant
// digits, as logged values do, so that they need no text on the way to a number cell.
std::optional<double> NumberTextValue(double value);

}  // namespace common
