/*
 * The constants are public members with default initialisers, so each object carries its own copy,
 * and callers read them as fields, as Select_Device does for the baud text, acceptance values and
 * flag.
 */
#pragma once
#include <cstdint>
#include <string>

// The CANUSB driver library's constants under the vendor's names. A fresh object holds them;
// Param_ALL_Clear sets them again.
class CANUSB {
public:
    int32_t CAN_MAX_STANDARD_ID = 2047;
    int32_t CAN_MAX_EXTENDED_ID = 0x1FFFFFFF;

    std::string CAN_BAUD_BTR_1M = "0x00:0x14";
    std::string CAN_BAUD_BTR_500K = "0x00:1C";
    std::string CAN_BAUD_BTR_250K = "0x01:0x1C";
    std::string CAN_BAUD_BTR_125K = "0x3:0x1C";
    std::string CAN_BAUD_BTR_100K = "0x43:0x2F";
    std::string CAN_BAUD_BTR_50K = "0x47:0x2F";
    std::string CAN_BAUD_BTR_20K = "0x53:0x2F";
    std::string CAN_BAUD_BTR_10K = "0x67:0x2F";
    std::string CAN_BAUD_BTR_5K = "0x7F:0x7F";

    // Rates as kbit/s numbers written in text; Select_Device opens an adapter with CAN_BAUD_500K.
    std::string CAN_BAUD_1M = "1000";
    std::string CAN_BAUD_800K = "800";
    std::string CAN_BAUD_500K = "500";
    std::string CAN_BAUD_250K = "250";
    std::string CAN_BAUD_125K = "125";
    std::string CAN_BAUD_100K = "100";
    std::string CAN_BAUD_50K = "50";
    std::string CAN_BAUD_20K = "20";
    std::string CAN_BAUD_10K = "10";

    // Each status value is a distinct power of two, so several can be set in one status word and
    // tested separately.
    int32_t CANSTATUS_RECEIVE_FIFO_FULL = 1;
    int32_t CANSTATUS_TRANSMIT_FIFO_FULL = 2;
    int32_t CANSTATUS_ERROR_WARNING = 4;
    int32_t CANSTATUS_DATA_OVERRUN = 8;
    int32_t CANSTATUS_ERROR_PASSIVE = 32;
    int32_t CANSTATUS_ARBITRATION_LOST = 64;
    int32_t CANSTATUS_BUS_ERROR = 128;

    // Driver results: 1 for success and negative numbers for the errors.
    int32_t ERROR_CANUSB_OK = 1;
    int32_t ERROR_CANUSB_OPEN_SUBSYSTEM = -2;
    int32_t ERROR_CANUSB_COMMAND_SUBSYSTEM = -3;
    int32_t ERROR_CANUSB_NOT_OPEN = -4;
    int32_t ERROR_CANUSB_TX_FIFO_FULL = -5;
    int32_t ERROR_CANUSB_INVALID_PARAM = -6;
    int32_t ERROR_CANUSB_NO_MESSAGE = -7;

    uint8_t CANMSG_EXTENDED = 128;
    uint8_t canMSG_RTR = 64;

    int32_t CANUSB_FLAG_TIMESTAMP = 1;
    int32_t CANUSB_FLAG_QUEUE_REPLACE = 2;

    int32_t CANUSB_ACCEPTANCE_CODE_ALL = 0;
    // Select_Device casts this -1 to uint32_t, which turns it into 0xFFFFFFFF.
    int32_t CANUSB_ACCEPTANCE_MASK_ALL = -1;

    uint8_t FLUSH_WAIT = 0;
    uint8_t FLUSH_DONTWAIT = 1;

    // Assigning a default-constructed object resets every member, including any member later added
    // with an initialiser, without touching this line.
    void Param_ALL_Clear() { *this = CANUSB{}; }
};
