#pragma once
#include <string>

namespace common {

// The one default conversion of a value to text, used wherever a number is shown,
// logged or drawn: at most 15 significant digits, no trailing zeros, "." as the point,
// "0." below 1, "-0" as "0", exponent form ("1E+15", "1.5E-06") outside 1E-05 <= |v| < 1E+15.
std::string NumberText(double value);

}  // namespace common
