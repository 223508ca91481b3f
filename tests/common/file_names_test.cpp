/*
 * Checks FileNumberText, which pads numbers below 100 to three digits and leaves longer ones
 * whole, and CommentFolderName.
 */
#include <gtest/gtest.h>

#include <utility>

#include "common/file_names.h"

TEST(FileNames, NumberTexts) {
    const std::pair<int, const char*> cases[] = {{1, "001"},   {9, "009"},   {10, "010"},   {99, "099"},
                                                 {100, "100"}, {999, "999"}, {1000, "1000"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(common::FileNumberText(n), text) << n;
}

TEST(FileNames, CommentFolderNames) {
    // Line breaks vanish, a tab becomes two ideographic spaces, a double quote becomes a space,
    // reserved characters become full-width, and spaces stay.
    const std::pair<const char*, const char*> cases[] = {
        {"A/B:C", "A／B：C"},     {"\r\n\r\n", ""},
        {"a\r\nb\nc\rd", "abcd"}, {"a\tb", "a　　b"},
        {"\"q\"", " q "},         {"\\*?<>|", "￥＊？＜＞｜"},
        {" 　x　 ", " 　x　 "},   {"ＣＡＮログ", "ＣＡＮログ"},
    };
    for (const auto& [comment, name] : cases) EXPECT_EQ(common::CommentFolderName(comment), name) << comment;
}
