/*
 * Turns the comment box's text into a session comment, or refuses it, and holds the refusal
 * message.
 */
#include "monitor/session_comment.h"

#include "common/text.h"
#include "settings/elm327_info.h"

namespace {
constexpr std::size_t kCommentCharacters = 50;
}

std::optional<std::string> SessionComment(std::string_view text, const ELM327_Info& device) {
    const std::string comment = common::TrimBlanks(text);
    if (comment.empty() && device.t_LogSave_subFolder == 1) return std::nullopt;
    // The cut counts code points through UTF-32, so no UTF-8 sequence is split: 60 kana (180
    // bytes) keep their first 50.
    const std::u32string characters = QString::fromStdString(comment).toStdU32String();
    if (characters.size() <= kCommentCharacters) return comment;
    return QString::fromStdU32String(characters.substr(0, kCommentCharacters)).toStdString();
}

QString RefusedCommentMessage() {
    return QStringLiteral(
        "「コメントをサブフォルダにして保存する」が有効になっています。\r\nコメントを記入して下さい。");
}
