#pragma once
#include <string>
#include <string_view>

namespace common {

// Removes blanks (U+0020) at both ends; ideographic spaces and tabs stay.
std::string TrimBlanks(std::string_view text);

// The first `count` characters (code points) of a UTF-8 text; the whole text when it is shorter.
std::string LeftCharacters(std::string_view utf8, size_t count);

}  // namespace common
