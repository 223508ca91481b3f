#include <gtest/gtest.h>

#include "common/cp932.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

TEST(Cp932, EncodesKnownTexts) {
    struct Case {
        const char* utf8;
        std::string bytes;
    } cases[] = {
        {"ＣＡＮログ", Bytes({0x82, 0x62, 0x82, 0x60, 0x82, 0x6D, 0x83, 0x8D, 0x83, 0x4F})},
        {"abc 123", "abc 123"},
        {"", ""},
        {"©", "?"},
        {"😀", "?"},
        {"a😀b", "a?b"},
        {"〜", Bytes({0x81, 0x60})},  // U+301C as Linux input gives it
        {"～", Bytes({0x81, 0x60})},  // U+FF5E
        {"−", Bytes({0x81, 0x7C})},   // U+2212
        {"¢£¬", Bytes({0x81, 0x91, 0x81, 0x92, 0x81, 0xCA})},
        {"\xE3\x80\x80", Bytes({0x81, 0x40})},  // ideographic space
        {"ｱ", Bytes({0xB1})},
        {"h\xE9me", "h?me"},  // a byte that is no UTF-8 takes nothing after it along
    };
    for (const auto& c : cases) EXPECT_EQ(common::ToCp932(c.utf8), c.bytes) << c.utf8;
}

TEST(Cp932, RoundTripsAndMarksBadBytes) {
    for (const char* text : {"ＣＡＮログ", "接続を終了します。", "Ch1 温度 ±5℃", "ｶﾀｶﾅ"})
        EXPECT_EQ(common::FromCp932(common::ToCp932(text)), text);
    EXPECT_EQ(common::FromCp932(Bytes({'a', 0x82})), "a?");
    EXPECT_EQ(common::FromCp932(Bytes({0xA0, 'b'})), "?b");
}

// What code page 932 cannot keep is found, the first such character of a text whole: the
// look-alikes that Linux input gives are kept, a "?" of the text's own is kept too.
TEST(Cp932, FindsTheFirstCharacterItCannotKeep) {
    const struct {
        const char* utf8;
        std::string outside;
    } cases[] = {
        {"Größe", "ö"},
        {"/home/jörg/Messungen", "ö"},
        {"ＣＡＮログ 〜−‖¢£¬ ±5℃ ｶﾀｶﾅ", ""},
        {"what? 何？", ""},
        {"", ""},
        {"a😀b©", "😀"},
        {"e\xCC\x81", "\xCC\x81"},  // a combining acute accent
        {"h\xE9me", "\xE9"},        // no UTF-8
        {"ab\xE3", "\xE3"},         // cut short
    };
    for (const auto& c : cases) EXPECT_EQ(common::FirstCharacterOutsideCp932(c.utf8), c.outside) << c.utf8;
}

}  // namespace
