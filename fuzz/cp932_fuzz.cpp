// Code page 932 both ways: any bytes convert, a text read from code page 932 is UTF-8 and survives
// being written back and read again (settings texts make that trip at every exit); a character is
// found outside code page 932 exactly when writing the text turns one into "?".
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/cp932.h"
#include "fuzz/scratch.h"

using fuzzing::Require;

namespace {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// above U+10FFFF.
bool IsUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80                    ? 1
                              : lead >= 0xC2 && lead <= 0xDF ? 2
                              : lead >= 0xE0 && lead <= 0xEF ? 3
                              : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                             : 0;
        if (length == 0 || i + length > text.size()) return false;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = common::FromCp932(bytes);
    Require(IsUtf8(text), "code page 932 reads as UTF-8");
    Require(common::FromCp932(common::ToCp932(text)) == text, "a text read from code page 932 writes back to itself");
    Require(IsUtf8(common::FromCp932(common::ToCp932(bytes))), "any text writes and reads back as UTF-8");
    // A "?" is never the second byte of a double-byte character, so every new one marks a loss.
    const auto marks = [](std::string_view t) { return std::count(t.begin(), t.end(), '?'); };
    const std::string outside = common::FirstCharacterOutsideCp932(bytes);
    Require(outside.empty() == (marks(common::ToCp932(bytes)) == marks(bytes)),
            "a character is found outside exactly when writing loses one");
    Require(outside.empty() || bytes.find(outside) != std::string_view::npos, "the character found is the text's own");
    return 0;
}
