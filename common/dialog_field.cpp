/*
 * Turns dialog field text into stored numbers by parsing it with the number_field readers and
 * giving the fallback when parsing fails or the value lies outside [min, max].
 */
#include "common/dialog_field.h"

#include <limits>

#include "common/number_field.h"

namespace common {

int32_t LongField(std::string_view text, int32_t fallback, int32_t min, int32_t max) {
    const auto value = ParseInt32Field(text);
    return value && *value >= min && *value <= max ? *value : fallback;
}

double DoubleField(std::string_view text, double fallback, bool zero_invalid, double min, double max) {
    const auto value = ParseDecimal(text);
    if (!value || *value < min || *value > max) return fallback;
    // Checked after the range test, so a zero that lies inside the range still gives the fallback
    // when zero_invalid is set.
    if (zero_invalid && *value == 0.0) return fallback;
    return *value;
}

double DoubleField(std::string_view text, double fallback) {
    // With infinite limits, any value ParseDecimal returns passes the range test.
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    return DoubleField(text, fallback, false, -kInfinity, kInfinity);
}

int32_t HexField(std::string_view text, int32_t fallback, int32_t min, int32_t max) {
    const auto value = ParseHex32Field(text);
    return value && *value >= min && *value <= max ? *value : fallback;
}

}  // namespace common
