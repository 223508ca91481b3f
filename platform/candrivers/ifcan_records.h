#pragma once
// Records and constants of the Interface CAN board library (libIFCan.so).
#include <cstdint>

#pragma pack(push, 1)
// One received message.
struct IfCAN_Message {
    uint32_t length;    // data length
    uint32_t reserved;  // always 0 here
    uint32_t id;        // bit 31 (ifcan::kExtendedFrame) marks an extended frame, bits 0..28 the identifier
    uint8_t data[8];    // bytes past the length are zero
    int32_t timestamp;  // board clock, microseconds (wraps at 429491000)
};
// A port's configuration: mode, the board's filter words (kept as they are), baud-rate code.
struct IfCAN_Config {
    uint32_t mode;
    uint32_t filter[5];
    uint32_t baudrate;
};
// Identity of a port, nine 32-bit fields.
struct IfCAN_PortInfo {
    uint32_t ulStructLength;
    uint32_t ulVendorID;
    uint32_t ulDeviceID;
    uint32_t ulSubsystemID;
    uint32_t ulRevisionID;
    uint32_t ulBoardID;
    uint32_t ulModelNumber;
    uint32_t ulChannelNumber;
    uint32_t ulPhysicalLayer;
};
#pragma pack(pop)
static_assert(sizeof(IfCAN_Message) == 24);
static_assert(sizeof(IfCAN_Config) == 28);
static_assert(sizeof(IfCAN_PortInfo) == 36);

namespace ifcan {
constexpr uint32_t kExtendedFrame = 0x80000000u;
constexpr uint32_t kNormalMode = 0;
constexpr uint32_t kListenOnlyMode = 1;
constexpr uint32_t kFifoSendMode = 0x80000000u;
constexpr uint32_t kBaudRateBtr = 0x80000000u;
constexpr int32_t kSuccess = 0;
constexpr int32_t kErrorNotReady = static_cast<int32_t>(0xC0000001u);
constexpr int32_t kErrorInvalidParameter = static_cast<int32_t>(0xC0000003u);
constexpr int32_t kErrorBufferIsEmpty = static_cast<int32_t>(0xC0000008u);
constexpr int32_t kErrorInvalidHandle = static_cast<int32_t>(0xC000000Au);
constexpr int32_t kInvalidPort = -1;
constexpr uint32_t kClockWrapUs = 429491000;
}  // namespace ifcan
