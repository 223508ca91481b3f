#pragma once
#include <any>
#include <cstdint>
#include <span>
#include <string>

#include "common/indexed_array.h"

// The one settings object: product identity, environment check results, common
// settings, the current device choice and the definitions of 61 channels.
// There is one instance for the life of the program; every window refers to it,
// so it cannot be copied.
class ELM327_Info {
public:
    static constexpr int kChannelCount = 61;
    template <typename T>
    using ChannelArray = common::IndexedArray<T, kChannelCount>;

    // Sets every default (Param_ALL_Clear). The program folder is the default log
    // and settings-export folder.
    explicit ELM327_Info(std::string programFolder);
    ELM327_Info(const ELM327_Info&) = delete;
    ELM327_Info& operator=(const ELM327_Info&) = delete;

    std::int32_t install_version{};
    std::string Application_title;
    std::string Copy_light;
    std::string Application_title2;
    std::string Copy_light2;
    std::string Homepage_URL;
    std::int32_t ExcelInstallCheck{};
    std::int32_t ExcelInstallVersion{};
    std::int32_t t_TERMS_OF_USE{};
    std::int32_t t_bitRate{};
    std::int32_t t_msgID_type{};
    std::int32_t t_silent_mode{};
    std::int32_t t_ViewCh{};
    std::int32_t t_LogSaveFormat{};
    std::int32_t t_Excel_Format{};
    std::int32_t t_LogSaveFilePath_mode{};
    std::string t_LogSaveFilePath;
    std::int32_t t_LogSave_Enable{};
    std::string t_LogComment;
    std::int32_t t_LogSampling{};
    std::int32_t t_LogSave_subFolder{};
    std::any t_Hardware_Driver_Enable;  // kept with the settings; nothing reads it
    std::int32_t t_CmbBOX_device_SelectNo{};
    std::int32_t t_select_Vender{};
    std::string t_setting_file_path;
    std::int32_t t_ch_MAX{};

    // Sets every default; ExcelInstallVersion and t_Hardware_Driver_Enable stay.
    void Param_ALL_Clear();

    // Set elements 0 .. max of an array; a negative max sets nothing.
    static void Arayy_ALL_Clear_long(std::int32_t max, std::int32_t value, std::span<std::int32_t> array);
    static void Arayy_ALL_Clear_byte(std::int32_t max, std::uint8_t value, std::span<std::uint8_t> array);
    static void Arayy_ALL_Clear_double(std::int32_t max, double value, std::span<double> array);
    static void Arayy_ALL_Clear_integer(std::int32_t max, std::int16_t value, std::span<std::int16_t> array);
    static void Arayy_ALL_Clear_string(std::int32_t max, const std::string& value, std::span<std::string> array);
    // Element i becomes "Ch" followed by i + 1.
    static void Arayy_ALL_Clear_ch_Comment(std::int32_t max, std::span<std::string> array);

    // Channel definitions, indices 0 .. 60 (the user's channel n is index n - 1):
    // ch_Enable(i) reads, ch_Enable(i) = v assigns.
    ChannelArray<std::int32_t> ch_Enable;
    ChannelArray<std::int32_t> ch_CanExtend;
    ChannelArray<std::int32_t> ch_CanID;
    ChannelArray<std::int32_t> ch_StartByte;
    ChannelArray<std::int32_t> ch_StartBit;
    ChannelArray<std::int32_t> ch_DataLength;
    ChannelArray<double> ch_multiply;
    ChannelArray<double> ch_addition;
    ChannelArray<std::int32_t> ch_Conversion;
    ChannelArray<std::string> ch_comment;
    ChannelArray<std::int32_t> ch_analysis;
    ChannelArray<std::int32_t> ch_round_On;
    ChannelArray<std::int32_t> ch_round_value;
    ChannelArray<std::int32_t> ch_Font_size;
    ChannelArray<std::int32_t> ch_FontColor;
    ChannelArray<std::int32_t> ch_BackColor;

private:
    std::string programFolder_;
};
