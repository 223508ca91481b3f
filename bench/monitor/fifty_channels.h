#pragma once
// The 50 channels and the frames of the panel benchmarks, shared by the benchmark of the panel
// inside the benchmark program and that of the built program.
#include <cstdint>
#include <cstdio>
#include <string>

#include "settings/elm327_info.h"

inline constexpr int kChannels = 50;
enum Values { kShort = 0, kLong = 1 };

// 50 shown channels with statistics, channel i a 16-bit field of identifier 0x100 + 2i. Short
// values read like "-38.4"; long ones carry 15 significant digits ("-12345.2345678901").
inline void DefineChannels(ELM327_Info& device, Values values) {
    device.t_ViewCh = kChannels;
    for (int16_t i = 0; i < kChannels; ++i) {
        device.ch_CanID(i) = 0x100 + 2 * i;
        device.ch_Enable(i) = 1;
        device.ch_analysis(i) = 1;
        device.ch_StartByte(i) = 1;
        device.ch_StartBit(i) = 1;
        device.ch_DataLength(i) = 16;
        device.ch_multiply(i) = values == kLong ? 0.0123456789012345 : 0.1;
        device.ch_addition(i) = values == kLong ? -12345.6789 : -40;
    }
}

// A candump log of frames of 100 identifiers in turn with changing data, 8000 a second for
// `seconds`.
inline std::string FrameLog(int seconds) {
    std::string text;
    char line[64];
    for (int i = 0; i < 8000 * seconds; ++i) {
        const int us = i * 125;
        const unsigned bytes = static_cast<unsigned>(i) * 2654435761u;
        std::snprintf(line, sizeof line, "(%d.%06d) can0 %03X#%08X%08X\n", us / 1000000, us % 1000000, 0x100 + i % 100,
                      bytes, ~bytes);
        text += line;
    }
    return text;
}
