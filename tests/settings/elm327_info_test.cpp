/*
 * Checks that ELM327_Info holds one table of defaults, both when newly constructed and after
 * Param_ALL_Clear, and tests its two array fill routines. Defaults() builds that table once. Each
 * entry, made by Member for a single field or Channel for a per-channel array, holds two closures
 * over a member pointer: spoil moves the value off its default and holds compares it with the
 * default. ExpectDefaults runs holds over every entry, and at each channel index for per-channel
 * entries. The clear test first runs spoil over every entry and index, then clears, so a default
 * that Param_ALL_Clear fails to set shows up as a failure.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "settings/elm327_info.h"

namespace {

// Passed to the constructor and also expected as the default of t_LogSaveFilePath and
// t_setting_file_path, so those two defaults come from the constructor argument and not from a
// constant.
constexpr const char* kFolder = "/opt/brivane";

// A value that no default has, to show that the reset really sets a member.
std::int32_t Spoilt(std::int32_t v) { return v + 7; }
// Overload resolution picks the Spoilt that matches the member's type. An int32_t default of 2
// becomes 9, a double of 1.0 becomes 1.5 and a text gets an "x" appended; each result differs from
// its input, so the member is visibly spoilt.
double Spoilt(double v) { return v + 0.5; }
std::string Spoilt(const std::string& v) { return v + "x"; }

// One member that Param_ALL_Clear sets: spoil makes it differ from its default at an index
// (ignored by the common members), holds tells whether it has its default there.
struct Default {
    std::string name;
    // Set for channel entries only; it makes the index loops run kChannelCount times instead of
    // once at index 0.
    bool per_channel;
    std::function<void(ELM327_Info&, int)> spoil;
    std::function<::testing::AssertionResult(const ELM327_Info&, int)> holds;
};

template <class T>
::testing::AssertionResult Equal(const T& actual, const T& expected) {
    // Returning an AssertionResult lets EXPECT_TRUE at the call site print both values, for
    // example "9 instead of 2".
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " instead of "
                                         << ::testing::PrintToString(expected);
}

template <class T>
Default Member(const char* name, T ELM327_Info::*member, T value) {
    // The lambdas capture the member pointer and the value by copy, so they stay valid inside the
    // static table long after this call returns. The int parameter is ignored because a common
    // member has no index.
    return {name, false, [=](ELM327_Info& d, int) { d.*member = Spoilt(value); },
            [=](const ELM327_Info& d, int) { return Equal(d.*member, value); }};
}

template <class T>
Default Channel(const char* name, ELM327_Info::ChannelArray<T> ELM327_Info::*array, std::function<T(int)> value) {
    // Channel arrays are indexed with std::int16_t, so the loop's int index is narrowed here
    // before each access.
    const auto at = [](int i) { return static_cast<std::int16_t>(i); };
    return {name, true, [=](ELM327_Info& d, int i) { (d.*array)(at(i)) = Spoilt(value(i)); },
            [=](const ELM327_Info& d, int i) { return Equal((d.*array)(at(i)), value(i)); }};
}

template <class T>
Default Channel(const char* name, ELM327_Info::ChannelArray<T> ELM327_Info::*array, T value) {
    // Wraps a constant default as a function of the index. ch_comment uses the other overload
    // directly because its default varies: index 0 gives "Ch1" and index 60 gives "Ch61".
    return Channel<T>(name, array, [value](int) { return value; });
}

// Every default, the common members and the sixteen channel fields at all 61 indices.
const std::vector<Default>& Defaults() {
    // A function-local static, built on the first call and shared by every test after that.
    static const std::vector<Default> defaults = {
        Member("install_version", &ELM327_Info::install_version, 113),
        Member("Application_title", &ELM327_Info::Application_title, std::string("Brivane Ver1.13")),
        Member("Copy_light", &ELM327_Info::Copy_light, std::string("Copyright (C) Brivane developers")),
        Member("Application_title2", &ELM327_Info::Application_title2, std::string("Brivane")),
        Member("Copy_light2", &ELM327_Info::Copy_light2, std::string("(C) Brivane developers")),
        Member("Homepage_URL", &ELM327_Info::Homepage_URL, std::string("https://brivane.example.org/")),
        Member("ExcelInstallCheck", &ELM327_Info::ExcelInstallCheck, 0),
        Member("t_TERMS_OF_USE", &ELM327_Info::t_TERMS_OF_USE, 0),
        Member("t_bitRate", &ELM327_Info::t_bitRate, 2),
        Member("t_msgID_type", &ELM327_Info::t_msgID_type, 0),
        Member("t_silent_mode", &ELM327_Info::t_silent_mode, 0),
        Member("t_ViewCh", &ELM327_Info::t_ViewCh, 8),
        Member("t_LogSaveFormat", &ELM327_Info::t_LogSaveFormat, 1),
        Member("t_Excel_Format", &ELM327_Info::t_Excel_Format, 1),
        Member("t_LogSaveFilePath_mode", &ELM327_Info::t_LogSaveFilePath_mode, 0),
        Member("t_LogSaveFilePath", &ELM327_Info::t_LogSaveFilePath, std::string(kFolder)),
        Member("t_LogSave_Enable", &ELM327_Info::t_LogSave_Enable, 1),
        Member("t_LogComment", &ELM327_Info::t_LogComment, std::string("ＣＡＮログ")),
        Member("t_LogSampling", &ELM327_Info::t_LogSampling, 300),
        Member("t_LogSave_subFolder", &ELM327_Info::t_LogSave_subFolder, 0),
        Member("t_CmbBOX_device_SelectNo", &ELM327_Info::t_CmbBOX_device_SelectNo, 0),
        Member("t_select_Vender", &ELM327_Info::t_select_Vender, 0),
        Member("t_setting_file_path", &ELM327_Info::t_setting_file_path, std::string(kFolder)),
        Member("t_ch_MAX", &ELM327_Info::t_ch_MAX, 60),
        Channel("ch_Enable", &ELM327_Info::ch_Enable, 0),
        Channel("ch_CanExtend", &ELM327_Info::ch_CanExtend, 0),
        Channel("ch_CanID", &ELM327_Info::ch_CanID, 0),
        Channel("ch_StartByte", &ELM327_Info::ch_StartByte, 0),
        Channel("ch_StartBit", &ELM327_Info::ch_StartBit, 0),
        Channel("ch_DataLength", &ELM327_Info::ch_DataLength, 0),
        Channel("ch_multiply", &ELM327_Info::ch_multiply, 1.0),
        Channel("ch_addition", &ELM327_Info::ch_addition, 0.0),
        Channel("ch_Conversion", &ELM327_Info::ch_Conversion, 0),
        Channel<std::string>("ch_comment", &ELM327_Info::ch_comment,
                             [](int i) { return "Ch" + std::to_string(i + 1); }),
        Channel("ch_analysis", &ELM327_Info::ch_analysis, 0),
        Channel("ch_round_On", &ELM327_Info::ch_round_On, 0),
        Channel("ch_round_value", &ELM327_Info::ch_round_value, 1),
        Channel("ch_Font_size", &ELM327_Info::ch_Font_size, 26),
        Channel("ch_FontColor", &ELM327_Info::ch_FontColor, 0x00FFFFFF),
        Channel("ch_BackColor", &ELM327_Info::ch_BackColor, 0x00808080),
    };
    return defaults;
}

void ExpectDefaults(const ELM327_Info& device) {
    for (const Default& d : Defaults()) {
        // Common members run only i = 0; channel entries run 0 to kChannelCount - 1.
        for (int i = 0; i < (d.per_channel ? ELM327_Info::kChannelCount : 1); ++i) {
            // The failure message names the member and, for channels, the index, for example
            // "ch_comment(5)".
            EXPECT_TRUE(d.holds(device, i)) << d.name << (d.per_channel ? "(" + std::to_string(i) + ")" : "");
        }
    }
}

TEST(ELM327Info, NewObjectHoldsTheDefaults) {
    ELM327_Info device(kFolder);
    ExpectDefaults(device);
    // ExpectDefaults does not cover this member; a new object has it at 0.
    EXPECT_EQ(device.ExcelInstallVersion, 0);
}

TEST(ELM327Info, ClearRestoresEveryDefaultButKeepsTheSpreadsheetVersion) {
    ELM327_Info device(kFolder);
    // Given a value that is not 0 before the clear, so that keeping it can be told apart from
    // resetting it.
    device.ExcelInstallVersion = 16;
    for (const Default& d : Defaults()) {
        // Every index is spoilt, so a clear that misses even one channel fails at that index.
        for (int i = 0; i < (d.per_channel ? ELM327_Info::kChannelCount : 1); ++i) d.spoil(device, i);
    }

    device.Param_ALL_Clear();

    ExpectDefaults(device);
    EXPECT_EQ(device.ExcelInstallVersion, 16);
}

// These texts identify our settings files: a changed text makes every stored file foreign.
TEST(ELM327Info, IdentityTextsNeverChange) {
    ELM327_Info device(kFolder);
    EXPECT_EQ(device.Copy_light, "Copyright (C) Brivane developers");
    EXPECT_EQ(device.Copy_light2, "(C) Brivane developers");
    EXPECT_EQ(device.Homepage_URL, "https://brivane.example.org/");
}

TEST(ELM327Info, FillRoutinesStopAtTheHighestIndex) {
    std::array<std::int32_t, 3> values{7, 7, 7};
    // The first argument is the highest index to fill. At -1 nothing is written; at 0 only index 0
    // is written; at 2 all three are written.
    ELM327_Info::Arayy_ALL_Clear_long(-1, 0, values);
    EXPECT_EQ(values, (std::array<std::int32_t, 3>{7, 7, 7}));
    ELM327_Info::Arayy_ALL_Clear_long(0, 5, values);
    EXPECT_EQ(values, (std::array<std::int32_t, 3>{5, 7, 7}));
    ELM327_Info::Arayy_ALL_Clear_long(2, 9, values);
    EXPECT_EQ(values, (std::array<std::int32_t, 3>{9, 9, 9}));

    std::array<std::string, 3> comments{"a", "b", "c"};
    // The comment routine writes "Ch" plus the index plus one, from 0 up to the highest index
    // given, here 1, so "c" at index 2 stays.
    ELM327_Info::Arayy_ALL_Clear_ch_Comment(1, comments);
    EXPECT_EQ(comments, (std::array<std::string, 3>{"Ch1", "Ch2", "c"}));
}

}  // namespace
