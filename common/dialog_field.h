#pragma once
#include <cstdint>
#include <string_view>

namespace common {

// What the settings dialogs store from a number field. A field that is empty, no number, out of
// its range or beyond 32 bits gives its fallback; no field ever asks the user again.

// An integer field: the decimal number rounded half to even, taken when min <= n <= max.
int32_t LongField(std::string_view text, int32_t fallback, int32_t min, int32_t max);

// A decimal field: the number as read, taken when min <= v <= max and, with zero_invalid,
// v is not zero ("-0" counts as zero).
double DoubleField(std::string_view text, double fallback, bool zero_invalid, double min, double max);

// A decimal field without limits.
double DoubleField(std::string_view text, double fallback);

// A hexadecimal field whose value fits in 32 bits, read as a 32-bit two's-complement value, taken
// when min <= v <= max ("FFFFFFFF" is -1 and so below any positive minimum).
int32_t HexField(std::string_view text, int32_t fallback, int32_t min, int32_t max);

}  // namespace common
