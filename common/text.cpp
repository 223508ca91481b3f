/*
 * Small text helpers that trim blanks and cut UTF-8 text to a number of code points.
 */
#include "common/text.h"

namespace common {

std::string TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    // An empty or all-blank text gives an empty string.
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string LeftCharacters(std::string_view utf8, size_t count) {
    size_t end = 0;
    for (size_t characters = 0; end < utf8.size(); ++characters) {
        if (characters == count) break;
        ++end;
        while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    }
    return std::string(utf8.substr(0, end));
}

}  // namespace common
