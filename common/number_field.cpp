#include "common/number_field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "common/rounding.h"

namespace common {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view StripBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// True when text is [sign] (digits [. digits*] | . digits) [(e|E) [sign] digits].
bool MatchesDecimalGrammar(std::string_view t) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t mantissa_digits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++mantissa_digits;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++mantissa_digits;
    }
    if (mantissa_digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exponent_digits = 0;
        while (i < t.size() && IsDigit(t[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    return i == t.size();
}

// The power of ten of the first significant digit of a text that matches the grammar ("1234" 3,
// "0.05" -2, "5e-3" -3), kept far beyond the double range when the written exponent is longer;
// 0 when every digit is zero.
int64_t DecimalExponent(std::string_view t) {
    const size_t e = t.find_first_of("eE");
    const std::string_view mantissa = t.substr(0, e);
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    int64_t exponent = first < point ? static_cast<int64_t>(point - first - 1) : -static_cast<int64_t>(first - point);
    if (e == std::string_view::npos) return exponent;
    constexpr int64_t kFar = int64_t{1} << 40;
    int64_t written = 0;
    for (const char c : t.substr(e + 1))
        if (IsDigit(c)) written = std::min(written * 10 + (c - '0'), kFar);
    return exponent + (t[e + 1] == '-' ? -written : written);
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
    std::string_view t = StripBlanks(text);
    if (!MatchesDecimalGrammar(t)) return std::nullopt;
    if (t.front() == '+') t.remove_prefix(1);  // from_chars takes no plus sign
    double value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too small to hold reads as zero; too large is not a number the field can hold.
        if (DecimalExponent(t) >= 0) return std::nullopt;
        return t.front() == '-' ? -0.0 : 0.0;
    }
    if (ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    return value;
}

std::optional<int32_t> ParseInt32Field(std::string_view text) {
    const auto value = ParseDecimal(text);
    if (!value) return std::nullopt;
    return ToInt32HalfEven(*value);
}

std::optional<int32_t> ParseHex32Field(std::string_view text) {
    const std::string_view t = StripBlanks(text);
    // Leading zeros may make the text longer than eight digits; only the value must fit.
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, 16);
    if (ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace common
