/*
 * Checks that StringBuilder joins appended pieces in order, keeps one append of over three million
 * bytes whole, and that AllClear empties it, gives back its storage and leaves it usable.
 */
#include <gtest/gtest.h>

#include <string>

#include "acquisition/string_builder.h"

namespace {

TEST(StringBuilder, CollectsPiecesInOrder) {
    StringBuilder builder;
    EXPECT_EQ(builder.Text(), "");
    EXPECT_EQ(builder.mTextLength(), 0);
    for (const char* piece : {"abc", "", " , ", "ＣＡＮ", "\r\n"}) builder.Append(piece);
    EXPECT_EQ(builder.Text(), "abc , ＣＡＮ\r\n");
    // Length counts bytes: each full-width letter of "ＣＡＮ" takes three in UTF-8, and the empty
    // piece adds none.
    EXPECT_EQ(builder.mTextLength(), 3 + 3 + 9 + 2);
}

TEST(StringBuilder, KeepsALongAppendWhole) {
    StringBuilder builder;
    builder.Append("x");
    const std::string big(3'000'001, 'y');
    builder.Append(big);
    builder.Append("z");
    EXPECT_EQ(builder.mTextLength(), 3'000'003);
    EXPECT_EQ(builder.Text(), "x" + big + "z");
}

TEST(StringBuilder, AllClearGivesTheStorageBack) {
    StringBuilder builder;
    builder.Append(std::string(2'000'000, 'a'));
    builder.AllClear();
    EXPECT_EQ(builder.Text(), "");
    EXPECT_EQ(builder.mTextLength(), 0);
    EXPECT_LT(builder.Text().capacity(), 1000u);
    builder.Append("row");
    EXPECT_EQ(builder.Text(), "row");
}

}  // namespace
