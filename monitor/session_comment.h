#pragma once
#include <QString>
#include <optional>
#include <string>
#include <string_view>

class ELM327_Info;

// The comment of a new receive session, as every monitor window's connect takes it: the comment
// box's text without blanks (U+0020) at either end, cut to its first 50 characters. None when
// the comment-subfolder option is on and nothing is left: the connect is then refused with
// RefusedCommentMessage().
std::optional<std::string> SessionComment(std::string_view text, const ELM327_Info& device);
QString RefusedCommentMessage();
