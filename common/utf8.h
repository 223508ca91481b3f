#pragma once
#include <string>

namespace common {

// Appends one code point in UTF-8.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace common
