#include <gtest/gtest.h>

#include <array>
#include <string>

#include "settings/elm327_info.h"

namespace {

constexpr const char* kFolder = "/opt/brivane";

void ExpectDefaults(const ELM327_Info& d) {
    struct Int {
        const char* name;
        std::int32_t actual, expected;
    } ints[] = {
        {"install_version", d.install_version, 113}, {"ExcelInstallCheck", d.ExcelInstallCheck, 0},
        {"t_TERMS_OF_USE", d.t_TERMS_OF_USE, 0},     {"t_bitRate", d.t_bitRate, 2},
        {"t_ViewCh", d.t_ViewCh, 8},                 {"t_LogSaveFormat", d.t_LogSaveFormat, 1},
        {"t_LogSave_Enable", d.t_LogSave_Enable, 1}, {"t_LogSampling", d.t_LogSampling, 300},
        {"t_select_Vender", d.t_select_Vender, 0},   {"t_ch_MAX", d.t_ch_MAX, 60},
    };
    for (const auto& c : ints) EXPECT_EQ(c.actual, c.expected) << c.name;

    EXPECT_EQ(d.Application_title, "Brivane Ver1.13");
    EXPECT_EQ(d.Application_title2, "Brivane");
    EXPECT_EQ(d.t_LogComment, "ＣＡＮログ");
    EXPECT_EQ(d.t_LogSaveFilePath, kFolder);
    EXPECT_EQ(d.t_setting_file_path, kFolder);

    for (int i = 0; i < ELM327_Info::kChannelCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.ch_comment(i), "Ch" + std::to_string(i + 1));
        EXPECT_EQ(d.ch_Enable(i), 0);
        EXPECT_EQ(d.ch_CanID(i), 0);
        EXPECT_EQ(d.ch_multiply(i), 1.0);
        EXPECT_EQ(d.ch_addition(i), 0.0);
        EXPECT_EQ(d.ch_round_value(i), 1);
        EXPECT_EQ(d.ch_Font_size(i), 26);
        EXPECT_EQ(d.ch_FontColor(i), 0x00FFFFFF);
        EXPECT_EQ(d.ch_BackColor(i), 0x00808080);
    }
}

TEST(ELM327Info, NewObjectHoldsTheDefaults) {
    ELM327_Info device(kFolder);
    ExpectDefaults(device);
    EXPECT_EQ(device.ExcelInstallVersion, 0);
}

TEST(ELM327Info, ClearRestoresDefaultsButKeepsTheSpreadsheetVersion) {
    ELM327_Info device(kFolder);
    device.ExcelInstallVersion = 16;
    device.ExcelInstallCheck = 1;
    device.t_ViewCh = 50;
    device.t_LogComment = "試験";
    device.t_LogSaveFilePath = "/elsewhere";
    for (int i : {0, 30, 60}) {
        device.ch_comment(i) = "engine";
        device.ch_multiply(i) = 0.25;
        device.ch_round_value(i) = 3;
        device.ch_BackColor(i) = 0x000000FF;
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
    ELM327_Info::Arayy_ALL_Clear_long(-1, 0, values);
    EXPECT_EQ(values, (std::array<std::int32_t, 3>{7, 7, 7}));
    ELM327_Info::Arayy_ALL_Clear_long(0, 5, values);
    EXPECT_EQ(values, (std::array<std::int32_t, 3>{5, 7, 7}));
    ELM327_Info::Arayy_ALL_Clear_long(2, 9, values);
    EXPECT_EQ(values, (std::array<std::int32_t, 3>{9, 9, 9}));

    std::array<std::string, 3> comments{"a", "b", "c"};
    ELM327_Info::Arayy_ALL_Clear_ch_Comment(1, comments);
    EXPECT_EQ(comments, (std::array<std::string, 3>{"Ch1", "Ch2", "c"}));
}

}  // namespace
