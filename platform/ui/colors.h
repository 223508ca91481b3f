#pragma once
#include <cstdint>

namespace ui {

// The plain colours the windows share, laid out 0x00BBGGRR like every colour of the program.
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kGrey = 0x00808080;

}  // namespace ui
