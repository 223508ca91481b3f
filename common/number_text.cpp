#include "common/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/number_field.h"

namespace common {

namespace {

// The significant digits of |value| (the first before the rest, no trailing zeros) and its decimal
// exponent, correctly rounded to at most `significant` digits.
struct Digits {
    std::string digits;
    int exponent;
};

Digits DecimalDigits(double value, int significant) {
    // d.ddde±X with "." whatever the locale (printf would take the locale's decimal separator,
    // which may be longer).
    char buf[40] = {};
    std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, significant - 1);
    const char* e = std::strchr(buf, 'e');
    std::string digits(1, buf[0]);
    if (significant > 1) digits.append(static_cast<const char*>(buf) + 2, e);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, std::atoi(e + 1)};
}

// d.ddE+XX: the exponent with a sign and at least two digits.
std::string ExponentForm(bool negative, const Digits& d) {
    std::string text = negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text + exp;
}

}  // namespace

std::string NumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    if (value == 0.0) return "0";

    const Digits d = DecimalDigits(value, kMostSignificantDigits);
    // Below 1E-05 the plain form would be mostly leading zeros, so the exponent form takes over there.
    if (d.exponent >= 15 || d.exponent < -5) return ExponentForm(value < 0, d);
    std::string text = value < 0 ? "-" : "";
    if (d.exponent < 0) return text + "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    const size_t whole = static_cast<size_t>(d.exponent) + 1;
    if (d.digits.size() <= whole) return text + d.digits + std::string(whole - d.digits.size(), '0');
    return text + d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

std::string ExponentNumberText(double value, int significant) {
    if (!std::isfinite(value) || value == 0.0) return NumberText(value);
    return ExponentForm(value < 0, DecimalDigits(value, std::clamp(significant, 1, kMostSignificantDigits)));
}

namespace {

// 10^0 .. 10^22, all exact in a double.
constexpr std::array<double, 23> kPowersOfTen = [] {
    std::array<double, 23> powers{};
    double power = 1;
    for (double& p : powers) p = power, power *= 10;
    return powers;
}();

// The value rounded to 15 significant digits without a text, where plain double arithmetic gets
// it exactly: the value scaled by an exact power of ten into [1E+14, 1E+15), where the product is
// off by at most 1/16 and so rounds to the right whole number unless it lies near a half, then
// divided back, which rounds correctly as the text's reading does.
std::optional<double> Rounded15Digits(double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-5 && magnitude < 1e15)) return std::nullopt;
    int scale = 14 - static_cast<int>(std::floor(std::ilogb(magnitude) * 0.30102999566398120));
    for (int step = 0; step < 3; ++step) {
        if (scale < 0 || scale >= static_cast<int>(kPowersOfTen.size())) return std::nullopt;
        const double power = kPowersOfTen[static_cast<size_t>(scale)];
        const double scaled = magnitude * power;
        if (scaled >= 1e15) {
            --scale;
        } else if (scaled < 1e14) {
            ++scale;
        } else {
            const double digits = std::nearbyint(scaled);
            if (std::fabs(scaled - digits) > 0.4) return std::nullopt;
            return std::copysign(digits / power, value);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> NumberTextValue(double value) {
    if (value == 0) return 0.0;
    if (const auto rounded = Rounded15Digits(value)) return rounded;
    return ParseDecimal(NumberText(value));
}

}  // namespace common
