#pragma once
// Records and constants of the CANUSB adapter library (libcanusbdrv.so).
#include <cstdint>

#pragma pack(push, 1)
// One received frame.
struct CANMsg {
    uint32_t id;         // 11- or 29-bit identifier
    uint32_t timestamp;  // adapter clock, milliseconds (wraps at 60000)
    uint8_t flags;       // canusbdrv::kFlagExtended, canusbdrv::kFlagRemote
    uint8_t len;
    uint8_t data[8];  // bytes past len are zero
};
#pragma pack(pop)
static_assert(sizeof(CANMsg) == 18);

namespace canusbdrv {
constexpr uint8_t kFlagExtended = 0x80;
constexpr uint8_t kFlagRemote = 0x40;
constexpr int32_t kOk = 1;
constexpr int32_t kErrorOpenSubsystem = -2;
constexpr int32_t kErrorCommandSubsystem = -3;
constexpr int32_t kErrorNotOpen = -4;
constexpr int32_t kErrorInvalidParam = -6;
constexpr int32_t kErrorNoMessage = -7;
constexpr uint32_t kClockWrapMs = 60000;
}  // namespace canusbdrv
