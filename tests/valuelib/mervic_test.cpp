/*
 * Checks the companion library through the binding, one export at a time. MakeValue is checked
 * against a table of records, each of which also fixes what the record must hold afterwards. The
 * other tests cover qv_Average's truncation to thousandths, ColorAttenuation's scaling of a
 * colour, the eight bytes qv_Version writes, and the clock against the system clock. A last test
 * checks the library's path and that its dynamic symbol table defines exactly the five exports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/win/clock.h"
#include "valuelib/binding/mervic_binding.h"

namespace {

constexpr int32_t kUnread = 0xA5;  // fills every byte a case does not give; reading one shows
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Exact comparison that also tells 0.0 from -0.0.
void ExpectSameDouble(double actual, double expected) {
    EXPECT_EQ(std::bit_cast<uint64_t>(actual), std::bit_cast<uint64_t>(expected))
        << "actual " << actual << ", expected " << expected;
}

// Columns: name, StartByte, StartBit, DataLength, data bytes from StartByte on, expected result,
// then optional Conversion, multiply, addition, round_On, round_value, DLC, Data_MAX and the
// DataLength left in the record (0: unchanged).
struct MakeValueCase {
    const char* name;
    int32_t start_byte, start_bit, length;
    std::vector<int32_t> bytes;  // data bytes from the start byte on
    double expected;
    int32_t conversion = 0;
    double multiply = 1, addition = 0;
    int32_t round_on = 0, round_value = 0;
    // These defaults describe a full eight-byte frame whose last readable byte index is 7, so
    // neither bound cuts a field that fits.
    int32_t dlc = 8, data_max = 7;
    int32_t length_after = 0;
};

// Bytes count from 1, and bits within a byte count from 1 at the most significant bit, read
// big-endian. In "across two bytes with shift", bits 5 to 8 of 0xAB give 1011 and bits 1 to 4 of
// 0xCD give 1100, so the value is 0xBC. Conversion 1 is sign and magnitude, 2 is two's complement,
// and any other value means none. A 64-bit field read with none is still taken as signed, so all
// bits set gives -1.
const MakeValueCase kMakeValueCases[] = {
    {"two whole bytes", 1, 1, 16, {0x12, 0x34}, 4660},
    {"inside one byte", 1, 3, 4, {0xB4}, 13},
    {"across two bytes with shift", 1, 5, 8, {0xAB, 0xCD}, 0xBC},
    {"ends on a byte boundary", 2, 5, 12, {0xAB, 0xCD}, 3021},
    {"last bit of a byte", 1, 8, 1, {0x01}, 1},
    {"last bit of a byte, clear", 1, 8, 1, {0xFE}, 0},
    {"two's complement negative", 1, 1, 8, {0xFE}, -2, 2},
    {"two's complement, sign clear", 1, 1, 8, {0x7E}, 126, 2},
    {"sign and magnitude negative", 1, 1, 8, {0x82}, -2, 1},
    {"sign and magnitude, sign clear is positive", 1, 1, 8, {0x02}, 2, 1},
    {"one bit set, two's complement", 1, 1, 1, {0x80}, -1, 2},
    {"one bit set, sign and magnitude has no magnitude", 1, 1, 1, {0x80}, 0.0, 1},
    {"unknown mode is none", 1, 1, 8, {0xFE}, 254, 3},
    {"bits before the start bit stay out", 1, 2, 32, {0x80, 0, 0, 0, 0}, 0},
    {"32 bits from bit 2, none", 1, 2, 32, {0xFF, 0xFF, 0xFF, 0xFF, 0x80}, 4294967295.0},
    {"32 bits from bit 2, two's complement", 1, 2, 32, {0xFF, 0xFF, 0xFF, 0xFF, 0x80}, -1, 2},
    {"64 bits", 1, 1, 64, {1, 2, 3, 4, 5, 6, 7, 8}, 72623859790382856.0},
    {"64 bits all set read signed", 1, 1, 64, {255, 255, 255, 255, 255, 255, 255, 255}, -1},
    {"64 bits top bit only", 1, 1, 64, {0x80, 0, 0, 0, 0, 0, 0, 0}, -9223372036854775808.0},
    {"64 bits top bit only, two's complement", 1, 1, 64, {0x80, 0, 0, 0, 0, 0, 0, 0}, -9223372036854775808.0, 2},
    {"64 bits all set, sign and magnitude",
     1,
     1,
     64,
     {255, 255, 255, 255, 255, 255, 255, 255},
     -9223372036854775807.0,
     1},
    {"63 bits all set", 1, 2, 63, {255, 255, 255, 255, 255, 255, 255, 255}, 9.223372036854776e18},
    // Length clamp: only the leading bits the frame holds, and the record learns the length.
    {"field past the last byte", 8, 1, 16, {0x7F}, 127, 0, 1, 0, 0, 0, 8, 7, 8},
    {"field past a short frame", 1, 1, 24, {0x12, 0x34}, 4660, 0, 1, 0, 0, 0, 2, 7, 16},
    {"start bit late in the last byte", 2, 5, 12, {0xAB, 0xCD}, 11, 0, 1, 0, 0, 0, 2, 7, 4},
    {"64 bits from bit 2",
     1,
     2,
     64,
     {255, 255, 255, 255, 255, 255, 255, 255},
     9.223372036854776e18,
     0,
     1,
     0,
     0,
     0,
     8,
     7,
     63},
    // Data_MAX bounds the bytes read even inside the frame.
    {"Data_MAX 0", 1, 1, 16, {0x12, 0x34}, 18, 0, 1, 0, 0, 0, 8, 0},
    {"Data_MAX 1 over three bytes", 1, 1, 24, {0x12, 0x34, 0x56}, 4660, 0, 1, 0, 0, 0, 8, 1},
    {"Data_MAX below the start byte", 3, 1, 8, {0x12}, 0, 0, 1, 0, 0, 0, 8, 1},
    // Invalid records: 0 and nothing written.
    {"start byte past DLC", 5, 1, 8, {0x12}, 0, 0, 1, 0, 0, 0, 4},
    {"start bit 0", 1, 0, 8, {0x12}, 0},
    {"start bit 9", 1, 9, 8, {0x12}, 0},
    {"start byte 0", 0, 1, 8, {}, 0},
    {"start byte 9", 9, 1, 8, {}, 0},
    {"length 0", 1, 1, 0, {0x12}, 0},
    {"length 65", 1, 1, 65, {0x12}, 0},
    {"DLC 0", 1, 1, 8, {0x12}, 0, 0, 1, 0, 0, 0, 0},
    {"DLC 9", 1, 1, 8, {0x12}, 0, 0, 1, 0, 0, 0, 9},
    // Scaling and rounding (halves away from zero, k x 10^(1-d)).
    {"scaled and rounded", 1, 1, 16, {0x01, 0xF5}, 211, 0, 0.5, -40, 1, 1},
    {"no fused multiply-add", 1, 1, 8, {3}, 5.551115123125783e-17, 0, 0.1, -0.3},
    {"half up", 1, 1, 8, {0}, 3, 0, 1, 2.5, 1, 1},
    {"half down", 1, 1, 8, {0}, -3, 0, 1, -2.5, 1, 1},
    {"negative below half", 1, 1, 8, {0}, -2, 0, 1, -2.3, 1, 1},
    {"rounded to zero has no sign", 1, 1, 8, {0}, 0.0, 0, 1, -0.3, 1, 1},
    {"two decimals", 1, 1, 8, {0}, 12.35, 0, 1, 12.3456, 1, 3},
    {"tens", 1, 1, 8, {25}, 30, 0, 1, 0, 1, 0},
    {"multiplied back, not divided", 1, 1, 8, {0}, 1.2000000000000002, 0, 1, 1.15, 1, 2},
    {"binary fraction below the half", 1, 1, 8, {0}, 1.0, 0, 1, 1.005, 1, 3},
    {"rounded count beyond 32 bits", 1, 1, 8, {3}, 3000, 0, 1000, 0, 1, 7},
    {"ten digits beyond 32 bits", 1, 1, 8, {0}, 12.345678901000001, 0, 1, 12.3456789012, 1, 10},
    {"whole number beyond 32 bits", 1, 1, 8, {3}, 3e9, 0, 1e9, 0, 1, 1},
    {"rounding off unless exactly 1", 1, 1, 8, {0}, 2.5, 0, 1, 2.5, 2, 1},
    {"digit past the table of powers", 1, 1, 8, {0}, 1.4999999999999998, 0, 1, 1.5, 1, 30},
    {"digit far below the table", 1, 1, 8, {0}, 0.0, 0, 1, 2.5, 1, -30},
    {"digit without usable power of ten", 1, 1, 8, {0}, 2.5, 0, 1, 2.5, 1, -400},
    {"digit with infinite power of ten", 1, 1, 8, {0}, 2.5, 0, 1, 2.5, 1, 400},
    {"infinite value stays", 1, 1, 8, {0}, kInf, 0, 1, kInf, 1, 1},
};

class MakeValueTable : public testing::TestWithParam<MakeValueCase> {};

TEST_P(MakeValueTable, ValueAndRecord) {
    const MakeValueCase& c = GetParam();
    MakeValue_Param record{c.data_max, c.dlc,         c.start_byte, c.start_bit, c.length, c.conversion,
                           c.round_on, c.round_value, c.multiply,   c.addition,  {}};
    // The fill goes in before the case's bytes, so the expected record copied from this one
    // carries the same fill, and the byte comparison catches any write into Data.
    std::fill(std::begin(record.Data), std::end(record.Data), kUnread);
    // The 1-based start byte maps to index start_byte - 1. The cases with start byte 0 or 9 give
    // no bytes, so the loop never runs for them.
    for (size_t i = 0; i < c.bytes.size(); ++i) record.Data[static_cast<size_t>(c.start_byte - 1) + i] = c.bytes[i];
    MakeValue_Param expected_record = record;
    // Only the DLC clamp rewrites DataLength. With DLC 2, "field past a short frame" keeps 16 of
    // its 24 bits and stores 16. Data_MAX is the zero-based index of the last byte read: with 0,
    // only 0x12 counts, giving 18, while DataLength stays 16.
    if (c.length_after != 0) expected_record.DataLength = c.length_after;

    // The bitwise comparison makes the rounding cases exact. In "scaled and rounded", 501 x 0.5 -
    // 40 = 210.5, which rounds at step 10^(1-1) = 1 to 211. In "multiplied back, not divided", a
    // count of 12 is multiplied by 0.1, giving 1.2000000000000002 rather than 12 / 10. With d at
    // -400 or 400 the power of ten lies outside the range of double, and 2.5 comes back unrounded.
    ExpectSameDouble(mervic::MakeValue(record), c.expected);
    EXPECT_EQ(std::memcmp(&record, &expected_record, sizeof record), 0) << "DataLength " << record.DataLength;
}

INSTANTIATE_TEST_SUITE_P(Mervic, MakeValueTable, testing::ValuesIn(kMakeValueCases),
                         [](const testing::TestParamInfo<MakeValueCase>& test) {
                             std::string name = test.param.name;
                             // Test names may hold only letters, digits and underscores, so every
                             // other character of a case name becomes '_'.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// qv_Average multiplies ((count - 1) x previous + value) by 1000 and truncates toward zero into 64
// bits. It then divides by count as integers: 11.5, 12 and 3 give 35000 / 3 = 11666, so 11.666.
// The fourth argument is ignored, and a count of 0 or less answers previous. NaN counts as 0, and
// infinity saturates, so (2^63 - 1) / 2 thousandths gives 4611686018427388.0.
TEST(Mervic, AverageCutToThreeDecimals) {
    struct Case {
        double previous, value;
        int32_t count, unused;
        double expected;
    };
    // Three times 1.001 comes to just under 3003 thousandths, so truncation keeps 3002, and 3002 /
    // 3 is 1000, which answers 1.0 rather than 1.001.
    const Case cases[] = {
        {11.5, 12, 3, 3, 11.666},
        {-1, -2, 3, 3, -1.333},
        {99, 1.23456, 1, 3, 1.234},
        {99, -1.23456, 1, 0, -1.234},
        {1, 2, 2, -7, 1.5},
        {1.001, 1.001, 3, 3, 1.0},
        {3000, 3000, 1000, 3, 3000},
        {3e6, 3e6, 1, 3, 3e6},
        {5.5, 1, 0, 3, 5.5},
        {5.5, 1, -4, 3, 5.5},
        {kNaN, 1, 2, 3, 0.0},
        {kInf, 0, 2, 3, 4611686018427388.0},
        {-kInf, 0, 2, 3, -4611686018427388.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.previous << ", " << c.value << ", " << c.count);
        ExpectSameDouble(mervic::qv_Average(c.previous, c.value, c.count, c.unused), c.expected);
    }
}

// The cases show that the top byte of the colour is dropped and the low 24 bits are scaled as one
// number rather than per channel: 0xFF8040 x 1/2 is 0x7FC020. 3/2 gives 2 and -3/2 gives -2, a
// zero denominator answers 0, and results beyond 32 bits stop at the int32 limits.
TEST(Mervic, ColorFading) {
    struct Case {
        uint32_t color;
        int32_t numerator, denominator, expected;
    };
    const Case cases[] = {
        {0x00FF8040, 1, 2, 0x007FC020},
        {0x00000100, 1, 3, 0x55},
        {0x7F123456, 1, 1, 0x123456},
        {0xFF123456, 1, 1, 0x123456},
        {0x00123456, 0, 1, 0},
        {0x00123456, 1, 0, 0},
        {0x00000003, 1, 2, 2},
        {0x00000003, -1, 2, -2},
        {0x00FFFFFF, -1, 1, -0xFFFFFF},
        {0x00FFFFFF, 1000, 1, std::numeric_limits<int32_t>::max()},
        {0x00FFFFFF, -1000, 1, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color << std::dec << " " << c.numerator << "/"
                                        << c.denominator);
        EXPECT_EQ(mervic::ColorAttenuation(static_cast<int32_t>(c.color), c.numerator, c.denominator), c.expected);
    }
}

// The buffer is twice the needed size and filled with 0xAA, so any byte written past the eighth
// shows.
TEST(Mervic, VersionWritesExactlyEightBytes) {
    char buffer[16];
    std::memset(buffer, 0xAA, sizeof buffer);
    ExpectSameDouble(mervic::qv_Version(buffer), 0.0);
    EXPECT_EQ(std::memcmp(buffer, "Ver1.21\0", 8), 0);
    for (size_t i = 8; i < sizeof buffer; ++i) EXPECT_EQ(static_cast<unsigned char>(buffer[i]), 0xAA) << i;
}

TEST(Mervic, ClockIsTheSystemsWholeMilliseconds) {
    const auto earliest = static_cast<double>(win::timeGetTime());
    const double first = mervic::qx_timeGetTime();
    const double second = mervic::qx_timeGetTime();
    const auto latest = static_cast<double>(win::timeGetTime());
    EXPECT_GT(first, 0.0);
    EXPECT_EQ(first, std::floor(first));
    EXPECT_LE(earliest, first);
    EXPECT_LE(first, second);
    EXPECT_LE(second, latest);
}

TEST(Mervic, LoadsFromTheProgramFolderAndExportsOnlyItsFiveFunctions) {
    EXPECT_EQ(mervic::LibraryPath(), std::string(BRIVANE_BIN_DIR) + "/libmervic.so");
    EXPECT_EQ(mervic::Load(), mervic::LoadResult::Loaded);

    // nm -D --defined-only lists the dynamic symbols the library defines, one per line, with the
    // name as the last word.
    const std::string command = "nm -D --defined-only '" + mervic::LibraryPath() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        text.erase(text.find_last_not_of("\r\n") + 1);
        // A line without a space keeps its whole text, since find_last_of answers npos and npos +
        // 1 wraps to 0.
        names.insert(text.substr(text.find_last_of(' ') + 1));
    }
    EXPECT_EQ(pclose(pipe), 0);
    // The set must be exactly these five, so any other defined export fails the test.
    EXPECT_EQ(names,
              (std::set<std::string>{"ColorAttenuation", "MakeValue", "qv_Average", "qv_Version", "qx_timeGetTime"}));
}

}  // namespace
