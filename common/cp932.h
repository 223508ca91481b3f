#pragma once
#include <string>
#include <string_view>

namespace common {

// UTF-8 to code page 932 bytes. A character code page 932 lacks becomes "?".
std::string ToCp932(std::string_view utf8);

// The first character of a UTF-8 text that ToCp932 cannot keep (it would become "?"), as its
// UTF-8 bytes; empty when ToCp932 keeps the whole text. A byte that is no UTF-8 counts as such a
// character.
std::string FirstCharacterOutsideCp932(std::string_view utf8);

// Code page 932 bytes to UTF-8. A byte sequence that is not code page 932 becomes "?".
std::string FromCp932(std::string_view bytes);

}  // namespace common
