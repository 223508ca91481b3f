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
    };
    for (const auto& c : cases) EXPECT_EQ(common::ToCp932(c.utf8), c.bytes) << c.utf8;
}

TEST(Cp932, RoundTripsAndMarksBadBytes) {
    for (const char* text : {"ＣＡＮログ", "接続を終了します。", "Ch1 温度 ±5℃", "ｶﾀｶﾅ"})
        EXPECT_EQ(common::FromCp932(common::ToCp932(text)), text);
    EXPECT_EQ(common::FromCp932(Bytes({'a', 0x82})), "a?");
    EXPECT_EQ(common::FromCp932(Bytes({0xA0, 'b'})), "?b");
}

}  // namespace
