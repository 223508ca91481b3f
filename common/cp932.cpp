/*
 * Converts text between UTF-8 and code page 932 through iconv, with one converter per thread and
 * direction. Text that is all ASCII is returned as it is, without touching iconv. On the way to
 * code page 932, the characters in kInputLookAlikes are first swapped for their look-alikes.
 * Converter::Run then writes "?" for each sequence it cannot convert and skips it.
 * FirstCharacterOutsideCp932 converts one character at a time and reports the first one that comes
 * out as a lone "?".
 */
#include "common/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <stdexcept>
#include <utility>

#include "common/utf8.h"

namespace common {
namespace {

// Characters Linux input produces where Windows code page 932 has a look-alike of its own.
constexpr std::pair<char32_t, char32_t> kInputLookAlikes[] = {
    {U'\u301C', U'\uFF5E'}, {U'\u2212', U'\uFF0D'}, {U'\u2016', U'\u2225'},
    {U'\u00A2', U'\uFFE0'}, {U'\u00A3', U'\uFFE1'}, {U'\u00AC', U'\uFFE2'},
};

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        // iconv_open signals failure with (iconv_t)-1, so a Converter never exists without an open
        // descriptor.
        if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert code page 932");
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of in; a sequence that cannot be converted is replaced by "?" and
    // skipped by skip(rest) bytes.
    template <typename Skip>
    std::string Run(std::string_view in, Skip skip) {
        std::string out;
        // Usually enough room, since a 2- or 3-byte UTF-8 character becomes at most 2 code page
        // 932 bytes; E2BIG grows the buffer otherwise.
        out.resize(in.size() * 2 + 16);
        char* src = const_cast<char*>(in.data());
        size_t src_left = in.size();
        size_t used = 0;
        // Resets the shift state that a previous Run may have left, because the same thread_local
        // descriptor is reused.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (src_left > 0) {
            // Recomputed on each pass because the resize calls may move the buffer; used holds the
            // position instead of a pointer.
            char* dst = out.data() + used;
            size_t dst_left = out.size() - used;
            const size_t r = iconv(cd_, &src, &src_left, &dst, &dst_left);
            used = out.size() - dst_left;
            // Anything other than -1 means iconv consumed all of the input.
            if (r != static_cast<size_t>(-1)) break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
            } else {
                if (out.size() - used < 1) out.resize(out.size() * 2);
                out[used++] = '?';
                // Each skip given here returns at least 1 for non-empty rest, so the loop always
                // advances past the bad bytes.
                const size_t n = skip(std::string_view(src, src_left));
                src += n;
                src_left -= n;
            }
        }
        // Drops the unwritten tail of the buffer.
        out.resize(used);
        return out;
    }

private:
    iconv_t cd_;
};

// The bytes of the character at the start of rest: its lead byte and the continuation bytes that
// belong to it (fewer when the sequence is cut short or broken).
size_t Utf8SequenceLength(std::string_view rest) {
    const auto lead = static_cast<unsigned char>(rest[0]);
    // For example, lead 0xE3 expects 3 bytes; a stray continuation byte such as 0x80 counts as a
    // 1-byte character of its own.
    const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    size_t length = 1;
    while (length < n && length < rest.size() && (static_cast<unsigned char>(rest[length]) & 0xC0) == 0x80) ++length;
    return length;
}

std::string ReplaceLookAlikes(std::string_view utf8) {
    static const auto encoded = [] {
        std::array<std::pair<std::string, std::string>, std::size(kInputLookAlikes)> table;
        for (size_t i = 0; i < table.size(); ++i) {
            AppendUtf8(table[i].first, kInputLookAlikes[i].first);
            AppendUtf8(table[i].second, kInputLookAlikes[i].second);
        }
        return table;
    }();
    // The first bytes of the look-alikes: everything up to the next of them is copied as it is.
    static constexpr std::string_view kLeadBytes = "\xC2\xE2\xE3";
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        // find_first_of gives npos when no lead byte remains, and min turns that into the end of
        // the text.
        const size_t lead = std::min(utf8.find_first_of(kLeadBytes, i), utf8.size());
        out += utf8.substr(i, lead - i);
        i = lead;
        if (i == utf8.size()) break;
        const auto look_alike = std::find_if(encoded.begin(), encoded.end(),
                                             [&](const auto& pair) { return utf8.substr(i).starts_with(pair.first); });
        if (look_alike == encoded.end()) {
            // A lead byte that starts no look-alike is copied alone; its continuation bytes lie
            // outside kLeadBytes and are copied on the next pass.
            out += utf8[i++];
        } else {
            out += look_alike->second;
            i += look_alike->first.size();
        }
    }
    return out;
}

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::string ToCp932(std::string_view utf8) {
    if (IsAscii(utf8)) return std::string(utf8);
    // Opened on the first non-ASCII call in each thread, and throws then if iconv lacks code page
    // 932.
    thread_local Converter converter("CP932", "UTF-8");
    // Skipping a whole UTF-8 character makes one bad character give one "?".
    return converter.Run(ReplaceLookAlikes(utf8), Utf8SequenceLength);
}

std::string FirstCharacterOutsideCp932(std::string_view utf8) {
    for (size_t at = 0; at < utf8.size();) {
        // ASCII never becomes "?", so only a non-ASCII character whose whole output is "?" counts.
        const std::string_view character = utf8.substr(at, Utf8SequenceLength(utf8.substr(at)));
        if (!IsAscii(character) && ToCp932(character) == "?") return std::string(character);
        at += character.size();
    }
    return {};
}

std::string FromCp932(std::string_view bytes) {
    if (IsAscii(bytes)) return std::string(bytes);
    thread_local Converter converter("UTF-8", "CP932");
    // An undecodable byte is skipped alone, so each such byte gives its own "?".
    return converter.Run(bytes, [](std::string_view) -> size_t { return 1; });
}

}  // namespace common
