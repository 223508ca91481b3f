#pragma once
#include <string>
#include <string_view>

namespace common {

// UTF-8 to code page 932 bytes. A character code page 932 lacks becomes "?".
std::string ToCp932(std::string_view utf8);

// Code page 932 bytes to UTF-8. A byte sequence that is not code page 932 becomes "?".
std::string FromCp932(std::string_view bytes);

}  // namespace common
