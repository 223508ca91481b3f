#pragma once
#include <string>
#include <string_view>

namespace common {

// Removes blanks (U+0020) at both ends; ideographic spaces and tabs stay.
std::string TrimBlanks(std::string_view text);

}  // namespace common
