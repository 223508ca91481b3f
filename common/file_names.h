#pragma once
#include <string>
#include <string_view>

namespace common {

// The number text of log and capture file names: "001" .. "999", then the plain decimal number.
std::string FileNumberText(int n);

// A session comment made fit to name a folder: line breaks dropped, a tab becomes two
// ideographic spaces, and the characters a file name cannot hold become full-width look-alikes
// (the double quotation mark becomes a blank). Nothing else changes; no trimming.
std::string CommentFolderName(std::string_view comment);

}  // namespace common
