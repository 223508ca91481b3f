#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace common {

// Reads a dialog number field, whatever the locale: optional blanks, an optional sign,
// digits with an optional decimal point, an optional exponent, optional blanks.
// Empty, anything else ("inf", "0x10", full-width digits) or a value beyond the double range: empty.
std::optional<double> ParseDecimal(std::string_view text);

// An integer field: a decimal number rounded half to even that fits in 32 bits; otherwise empty.
std::optional<int32_t> ParseInt32Field(std::string_view text);

// A hexadecimal field (blanks around allowed) whose value fits in 32 bits, with any number of
// leading zeros, read as a 32-bit two's-complement value ("FFFFFFFF" -> -1); anything else: empty.
std::optional<int32_t> ParseHex32Field(std::string_view text);

}  // namespace common
