/*
 * Converts text between UTF-8 and UTF-16. Utf16FromUtf8 takes one code point at a time from
 * DecodeUtf8 and splits those above U+FFFF into surrogate pairs. Utf8FromUtf16 joins valid pairs
 * and passes each code point to common::AppendUtf8. Both directions replace bad input with U+FFFD
 * and keep going.
 */
#include "platform/spreadsheet/utf16.h"

#include "common/utf8.h"

namespace excel::detail {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at text[i], advancing i; invalid or overlong sequences give U+FFFD
// and skip one byte.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return ++i, lead;
    int length;
    char32_t code;
    // Leads 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms, and
    // leads above 0xF4 would go past U+10FFFF; both fall to the replacement branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07;
    } else {
        return ++i, kReplacement;
    }
    // A sequence cut off by the end of the text gives U+FFFD and skips just the lead byte, so the
    // bytes after it are decoded on their own.
    if (i + static_cast<size_t>(length) > text.size()) return ++i, kReplacement;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) return ++i, kReplacement;
        code = (code << 6) | (next & 0x3F);
    }
    // For example, E0 80 80 decodes to 0, below 0x800, so it is overlong and rejected.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return ++i, kReplacement;
    i += static_cast<size_t>(length);
    return code;
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string out;
    // Reserving one unit per byte is enough, because each UTF-8 sequence of 1 to 4 bytes yields
    // only 1 or 2 UTF-16 units.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t code = DecodeUtf8(text, i);
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // For example, U+1F600 minus 0x10000 is 0xF600. Shifting it right by 10 gives 0x3D, so
            // the high unit is D83D; its low 10 bits are 0x200, so the low unit is DE00.
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        // A high surrogate is joined only when a low one follows it, and the extra unit is
        // consumed.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = kReplacement;
        }
        common::AppendUtf8(out, code);
    }
    return out;
}

}  // namespace excel::detail
