/*
 * Result codes, bit-rate and driver-mode values, message flags and channel-data item numbers that
 * the CANlib functions return or check. kClockWrapMs is the clock wrap handed to the replay
 * through that library's rules.
 */
#pragma once
// Records and constants of the Kvaser CANlib library (libcanlib32.so).
#include <cstdint>

namespace canlib {
constexpr int32_t canOK = 0;
constexpr int32_t canERR_PARAM = -1;
constexpr int32_t canERR_NOMSG = -2;
constexpr int32_t canERR_NOTFOUND = -3;
constexpr int32_t canERR_INVHANDLE = -10;
constexpr int32_t canERR_HARDWARE = -15;
constexpr int32_t canERR_NOT_SUPPORTED = -19;
constexpr int32_t canERR_BUFFER_TOO_SMALL = -43;
// canSetBusParams takes any bitrate from canBITRATE_10K up to this one as a predefined rate.
constexpr int32_t canBITRATE_1M = -1;
constexpr int32_t canBITRATE_10K = -9;
constexpr uint32_t canDRIVER_OFF = 0;
constexpr uint32_t canDRIVER_SILENT = 1;
constexpr uint32_t canDRIVER_NORMAL = 4;
constexpr uint32_t canDRIVER_SELFRECEPTION = 8;
constexpr uint32_t canMSG_RTR = 1;
constexpr uint32_t canMSG_STD = 2;
constexpr uint32_t canMSG_EXT = 4;
constexpr uint32_t canMSG_ERROR_FRAME = 32;
constexpr int32_t canCHANNELDATA_CARD_SERIAL_NO = 7;
constexpr int32_t canCHANNELDATA_CARD_FIRMWARE_REV = 9;
constexpr int32_t canCHANNELDATA_CARD_UPC_NO = 11;
constexpr int32_t canCHANNELDATA_CHANNEL_NAME = 13;
constexpr uint32_t kClockWrapMs = 60000;
}  // namespace canlib
