/*
 * Checks the text helpers, which trim only plain spaces and cut a string after a count of UTF-8
 * characters, and the two date texts built from a LocalTime.
 */
#include <gtest/gtest.h>

#include "common/date_text.h"
#include "common/text.h"

namespace {

TEST(TrimBlanks, RemovesOnlyU0020) {
    EXPECT_EQ(common::TrimBlanks("  a b  "), "a b");
    EXPECT_EQ(common::TrimBlanks("   "), "");
    EXPECT_EQ(common::TrimBlanks("\t x\t"), "\t x\t");
    // Only the plain space at the end goes; the three-byte characters at both ends are not blanks
    // to TrimBlanks.
    EXPECT_EQ(common::TrimBlanks("\xE3\x80\x80x\xE3\x80\x80 "), "\xE3\x80\x80x\xE3\x80\x80");
}

TEST(LeftCharacters, CountsCodePointsNotBytes) {
    EXPECT_EQ(common::LeftCharacters("abcdef", 3), "abc");
    EXPECT_EQ(common::LeftCharacters("ab", 3), "ab");
    EXPECT_EQ(common::LeftCharacters("", 3), "");
    EXPECT_EQ(common::LeftCharacters("abc", 0), "");
    // Three-byte, four-byte (an emoji) and two-byte characters stay whole.
    EXPECT_EQ(common::LeftCharacters("\xE3\x83\x81\xF0\x9F\x98\x80\xC3\xA9x", 3),
              "\xE3\x83\x81\xF0\x9F\x98\x80\xC3\xA9");
    // A count of 2 keeps 3 + 4 = 7 bytes and never cuts into the third character's two bytes.
    EXPECT_EQ(common::LeftCharacters("\xE3\x83\x81\xF0\x9F\x98\x80\xC3\xA9x", 2), "\xE3\x83\x81\xF0\x9F\x98\x80");
}

TEST(DateTexts, FileDateAndDateTime) {
    const common::LocalTime t{2026, 3, 7, 9, 5, 4, 123};
    // Two-digit year, month, day and hour: year 2026, month 3, day 7 and hour 9 give 26, 03, 07
    // and 09.
    EXPECT_EQ(common::FileDateText(t), "26030709");
    // The hour has no padding while minutes and seconds do, and milliseconds never show.
    EXPECT_EQ(common::DateTimeText(t), "2026/03/07 9:05:04");
    EXPECT_EQ(common::FileDateText({2030, 12, 31, 23, 59, 59, 0}), "30123123");
    // With hour, minute and second all zero the time is left out, even at 500 milliseconds; the
    // next line shows one second bringing it back.
    EXPECT_EQ(common::DateTimeText({2026, 12, 17, 0, 0, 0, 500}), "2026/12/17");
    EXPECT_EQ(common::DateTimeText({2026, 12, 17, 0, 0, 1, 0}), "2026/12/17 0:00:01");
}

}  // namespace
