// The settings dialogs' number fields: any text gives a value in the field's range or its
// fallback, a decimal the field takes is the number the C library reads from it, and a plain
// decimal the field refuses is one the C library reads as beyond the double range.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/dialog_field.h"
#include "common/number_field.h"
#include "fuzz/scratch.h"

using fuzzing::Require;

namespace {

// Texts of these characters alone are numbers to the C library exactly when they are to the
// fields (no "inf", "nan" or hexadecimal forms among them).
bool PlainDecimalCharacters(const std::string& text) {
    return text.find_first_not_of("0123456789.eE+-") == std::string::npos;
}

void CheckDecimal(const std::string& text) {
    const auto value = common::ParseDecimal(text);
    const size_t first = text.find_first_not_of(' ');
    const std::string number =
        first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') + 1 - first);
    char* end = nullptr;
    const double expected = std::strtod(number.c_str(), &end);
    const bool read_whole = !number.empty() && end == number.c_str() + number.size();
    if (!value) {
        Require(!PlainDecimalCharacters(number) || !read_whole || std::isinf(expected),
                "a decimal is refused only beyond the double range");
        return;
    }
    Require(std::isfinite(*value), "a decimal is finite");
    Require(read_whole, "the C library reads the whole decimal");
    Require(std::bit_cast<uint64_t>(*value) == std::bit_cast<uint64_t>(expected),
            "the decimal is the C library's number");
}

void CheckFields(const std::string& text) {
    constexpr int32_t kFallback = 7777;
    const int32_t whole = common::LongField(text, kFallback, -100, 100);
    Require(whole == kFallback || (whole >= -100 && whole <= 100), "an integer field's value in its range");
    const int32_t hex = common::HexField(text, kFallback, 0, 0x7FF);
    Require(hex == kFallback || (hex >= 0 && hex <= 0x7FF), "a hexadecimal field's value in its range");
    const double decimal = common::DoubleField(text, 0.5, true, -1.0, 1.0);
    Require(decimal == 0.5 || (decimal != 0.0 && decimal >= -1.0 && decimal <= 1.0),
            "a decimal field's value in its range");
    const double unlimited = common::DoubleField(text, 0.5);
    Require(std::isfinite(unlimited), "an unlimited decimal field is finite");
    if (const auto integer = common::ParseInt32Field(text)) {
        const auto decimal_value = common::ParseDecimal(text);
        Require(decimal_value && std::fabs(*decimal_value - *integer) <= 0.5, "an integer is its decimal rounded");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckDecimal(text);
    CheckFields(text);
    return 0;
}
