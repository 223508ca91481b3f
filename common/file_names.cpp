/*
 * Builds parts of log, capture and folder names: a zero-padded number text, and a session comment
 * with line breaks, tabs and reserved characters replaced per kFolderNameReplacements.
 */
#include "common/file_names.h"

#include <utility>

namespace common {
namespace {

constexpr std::pair<char, std::string_view> kFolderNameReplacements[] = {
    {'\r', ""},      {'\n', ""},      {'\t', "\u3000\u3000"}, {'\\', "\uFFE5"},
    {'/', "\uFF0F"}, {':', "\uFF1A"}, {'*', "\uFF0A"},        {'?', "\uFF1F"},
    {'"', " "},      {'<', "\uFF1C"}, {'>', "\uFF1E"},        {'|', "\uFF5C"},
};

}  // namespace

std::string FileNumberText(int n) {
    std::string digits = std::to_string(n);
    // Only non-negative numbers are padded: 7 gives "007", 1234 stays "1234" and -5 stays "-5".
    if (n >= 0 && digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

std::string CommentFolderName(std::string_view comment) {
    std::string name;
    name.reserve(comment.size());
    // Works byte by byte; the bytes of a multi-byte UTF-8 character never equal an ASCII entry, so
    // they pass through unchanged.
    for (const char c : comment) {
        bool replaced = false;
        for (const auto& [from, to] : kFolderNameReplacements) {
            if (from == c) {
                name += to;
                replaced = true;
                break;
            }
        }
        if (!replaced) name += c;
    }
    return name;
}

}  // namespace common
