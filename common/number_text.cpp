#include "common/number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/number_field.h"

namespace common {

std::string NumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    if (value == 0.0) return "0";

    // d.dddddddddddddde±X: exactly 15 significant digits, correctly rounded, with "." whatever
    // the locale (printf would take the locale's decimal separator, which may be longer).
    char buf[40] = {};
    std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, 14);
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 14);
    int exponent = std::atoi(buf + 17);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    // Below 1E-05 the plain form would be mostly leading zeros, so the exponent form takes over there.
    if (exponent >= 15 || exponent < -5) {
        text += digits[0];
        if (digits.size() > 1) text += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + exp;
    }
    if (exponent < 0) {
        text += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        return text;
    }
    const size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) return text + digits + std::string(whole - digits.size(), '0');
    return text + digits.substr(0, whole) + "." + digits.substr(whole);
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
