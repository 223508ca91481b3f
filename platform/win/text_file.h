#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace win {

// Creates the file at path, replacing one that exists, and writes the pieces (bytes as they
// stand) one after the other. Answers the empty text when all went well, else the reason.
std::string WriteNewFile(const std::string& path, std::initializer_list<std::string_view> pieces);

}  // namespace win
