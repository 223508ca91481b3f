/*
 * Fills the settings object with its defaults. The constructor stores the program folder, then
 * Param_ALL_Clear sets the identity texts and the common settings. It also sets indices 0 ..
 * kLastChannel of every channel array through the fill helpers, each of which sets indices 0 ..
 * max inclusive.
 */
#include "settings/elm327_info.h"

#include <utility>

#include "platform/ui/colors.h"
#include "settings/log_format.h"

namespace {

// The identity texts below are written into every settings file and data log and
// compared when a settings file is read back: they must never change, or every
// stored settings file is taken as foreign and deleted.
constexpr const char* kCopyLight = "Copyright (C) Brivane developers";
constexpr const char* kCopyLight2 = "(C) Brivane developers";
constexpr const char* kHomepageUrl = "https://brivane.example.org/";

// This is 60, the highest index. The helpers fill through max inclusive, so all 61 channels get
// set.
constexpr std::int32_t kLastChannel = ELM327_Info::kChannelCount - 1;

}  // namespace

// programFolder_ is set in the initializer list before Param_ALL_Clear runs, because
// Param_ALL_Clear copies it into t_LogSaveFilePath and t_setting_file_path.
ELM327_Info::ELM327_Info(std::string programFolder) : programFolder_(std::move(programFolder)) { Param_ALL_Clear(); }

void ELM327_Info::Param_ALL_Clear() {
    install_version = 113;
    Application_title = "Brivane Ver1.13";
    Copy_light = kCopyLight;
    Application_title2 = "Brivane";
    Copy_light2 = kCopyLight2;
    Homepage_URL = kHomepageUrl;
    ExcelInstallCheck = 0;
    t_TERMS_OF_USE = 0;
    t_bitRate = 2;
    t_msgID_type = 0;
    t_silent_mode = 0;
    t_ViewCh = 8;
    t_LogSaveFormat = log_format::kWorkbook;
    t_Excel_Format = log_format::kXls;
    t_LogSaveFilePath_mode = 0;
    t_LogSaveFilePath = programFolder_;
    t_LogSave_Enable = 1;
    t_LogComment = "ＣＡＮログ";
    t_LogSampling = 300;
    t_LogSave_subFolder = 0;
    t_CmbBOX_device_SelectNo = 0;
    t_select_Vender = 0;
    t_setting_file_path = programFolder_;
    t_ch_MAX = 60;

    Arayy_ALL_Clear_long(kLastChannel, 0, ch_Enable.Elements());
    Arayy_ALL_Clear_long(kLastChannel, 0, ch_CanExtend.Elements());
    Arayy_ALL_Clear_long(kLastChannel, 0, ch_CanID.Elements());
    Arayy_ALL_Clear_long(kLastChannel, 0, ch_StartByte.Elements());
    Arayy_ALL_Clear_long(kLastChannel, 0, ch_StartBit.Elements());
    Arayy_ALL_Clear_long(kLastChannel, 0, ch_DataLength.Elements());
    Arayy_ALL_Clear_double(kLastChannel, 1.0, ch_multiply.Elements());
    Arayy_ALL_Clear_double(kLastChannel, 0.0, ch_addition.Elements());
    Arayy_ALL_Clear_long(kLastChannel, 0, ch_Conversion.Elements());
    Arayy_ALL_Clear_ch_Comment(kLastChannel, ch_comment.Elements());
    Arayy_ALL_Clear_long(kLastChannel, 0, ch_analysis.Elements());
    Arayy_ALL_Clear_long(kLastChannel, 0, ch_round_On.Elements());
    Arayy_ALL_Clear_long(kLastChannel, 1, ch_round_value.Elements());
    Arayy_ALL_Clear_long(kLastChannel, 26, ch_Font_size.Elements());
    Arayy_ALL_Clear_long(kLastChannel, ui::kWhite, ch_FontColor.Elements());
    Arayy_ALL_Clear_long(kLastChannel, ui::kGrey, ch_BackColor.Elements());
}

// The typed helpers differ only in element type; common::FillThrough does the filling.
void ELM327_Info::Arayy_ALL_Clear_long(std::int32_t max, std::int32_t value, std::span<std::int32_t> array) {
    common::FillThrough(max, value, array);
}

void ELM327_Info::Arayy_ALL_Clear_byte(std::int32_t max, std::uint8_t value, std::span<std::uint8_t> array) {
    common::FillThrough(max, value, array);
}

void ELM327_Info::Arayy_ALL_Clear_double(std::int32_t max, double value, std::span<double> array) {
    common::FillThrough(max, value, array);
}

void ELM327_Info::Arayy_ALL_Clear_integer(std::int32_t max, std::int16_t value, std::span<std::int16_t> array) {
    common::FillThrough(max, value, array);
}

void ELM327_Info::Arayy_ALL_Clear_string(std::int32_t max, const std::string& value, std::span<std::string> array) {
    common::FillThrough(max, value, array);
}

void ELM327_Info::Arayy_ALL_Clear_ch_Comment(std::int32_t max, std::span<std::string> array) {
    // std::cmp_less_equal compares the unsigned index with the signed max by value, so a negative
    // max stops the loop at once. A plain <= would turn max into a huge unsigned number. With max
    // 60, this writes Ch1 .. Ch61 at indices 0 .. 60.
    for (std::size_t i = 0; std::cmp_less_equal(i, max); ++i) array[i] = "Ch" + std::to_string(i + 1);
}
