/*
 * Checks that the two help texts from resources::LoadResString keep their exact content: each
 * one's UTF-8 size, SHA-256 digest, line count, first line and chosen lines with their tabs and
 * full-width spaces. It also checks that the ids around the two, and zero, load nothing.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QStringList>

#include "monitor/help_texts.h"

namespace {

// Splits at CRLF pairs only, so a lone CR or LF stays inside a line, where the per-line check
// finds it.
QStringList Lines(const QString& text) { return text.split(QStringLiteral("\r\n")); }

TEST(HelpTexts, AreTheProgramsTextsByteForByte) {
    struct Case {
        int id;
        qsizetype lines;
        qsizetype utf8_bytes;
        const char* sha256;
        QString first_line;
    };
    const Case cases[] = {
        {101, 72, 3842, "4fffc75181605d90497c1e5d944d653c6d2765778cfa881d5737ebddbca76313",
         QStringLiteral("- 共通設定 -")},
        {102, 57, 2155, "bd6b1ea7ecdb10aee3a5aff785d85ebb294714774e6398e87da9fa7f18be31bd",
         QStringLiteral("- Ｃｈ設定 -")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto text = resources::LoadResString(c.id);
        ASSERT_TRUE(text.has_value());
        const QByteArray bytes = text->toUtf8();
        EXPECT_EQ(bytes.size(), c.utf8_bytes);
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), QByteArray(c.sha256));
        const QStringList lines = Lines(*text);
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines.first(), c.first_line);
        // A text ending in CRLF would split into an empty last element, so a non-empty last line
        // means no trailing break.
        EXPECT_FALSE(lines.last().isEmpty()) << "no line break after the last line";
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains('\r') || line.contains('\n')) << line.toStdString();
    }
}

TEST(HelpTexts, KeepTheirOddCharacters) {
    const QStringList common = Lines(*resources::LoadResString(101));
    EXPECT_EQ(common[17], QStringLiteral("\t　　　を返します。（標準設定）"));
    EXPECT_EQ(common[3], QStringLiteral("　 受信するCANメッセージの通信速度を設定します。"));
    // An empty element here means the text holds two CRLFs in a row.
    EXPECT_EQ(common[1], QString());
    EXPECT_EQ(common[71],
              QStringLiteral("　　　　　　　　　　　　　 ドラッグ＆ドロップで、アドレス表示欄にドロップします。"));
    const QStringList channel = Lines(*resources::LoadResString(102));
    EXPECT_EQ(channel[32], QStringLiteral("　"));
    EXPECT_EQ(channel[56], QStringLiteral("　表示されるようになります。"));
}

TEST(HelpTexts, OnlyTwoStringsExist) {
    for (const int id : {0, 1, 100, 103, 201}) EXPECT_FALSE(resources::LoadResString(id).has_value()) << id;
}

}  // namespace
