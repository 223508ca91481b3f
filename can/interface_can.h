/*
 * Holds the Interface board library's constants as mutable int32_t members of a plain object,
 * together with the lookup of error texts. Code that reads them through an object, such as
 * InterfaceReader and Get_Status_Message, follows whatever values that object currently holds.
 */
#pragma once
#include <cstdint>
#include <string>

// The Interface board library's constants under the vendor's names, and the English texts of
// its error codes. A fresh object holds the values; Param_ALL_Clear sets them again.
class InterfaceCAN {
public:
    // One bit per number, from bit 31 for NO12 down to bit 20 for NO1. Values with bit 31 set are
    // written as unsigned literals and cast, because 0x80000000 does not fit a positive int32_t;
    // it becomes INT32_MIN (-2147483648).
    int32_t CAN_EVENT_MULTI_CYCLIC_SEND_STOP_NO12 = static_cast<int32_t>(0x80000000u);
    int32_t CAN_EVENT_MULTI_CYCLIC_SEND_STOP_NO11 = 0x40000000;
    int32_t CAN_EVENT_MULTI_CYCLIC_SEND_STOP_NO10 = 0x20000000;
    int32_t CAN_EVENT_MULTI_CYCLIC_SEND_STOP_NO9 = 0x10000000;
    int32_t CAN_EVENT_MULTI_CYCLIC_SEND_STOP_NO8 = 0x08000000;
    int32_t CAN_EVENT_MULTI_CYCLIC_SEND_STOP_NO7 = 0x04000000;
    int32_t CAN_EVENT_MULTI_CYCLIC_SEND_STOP_NO6 = 0x02000000;
    int32_t CAN_EVENT_MULTI_CYCLIC_SEND_STOP_NO5 = 0x01000000;
    int32_t CAN_EVENT_MULTI_CYCLIC_SEND_STOP_NO4 = 0x00800000;
    int32_t CAN_EVENT_MULTI_CYCLIC_SEND_STOP_NO3 = 0x00400000;
    int32_t CAN_EVENT_MULTI_CYCLIC_SEND_STOP_NO2 = 0x00200000;
    int32_t CAN_EVENT_MULTI_CYCLIC_SEND_STOP_NO1 = 0x00100000;

    // Distinct single bits, so one event word can hold several of them, for example CAN_EVENT_RECV
    // | CAN_EVENT_ERROR = 48.
    int32_t CAN_EVENT_TIMER_COUNTER = 0x80000;
    int32_t CAN_EVENT_TRANSCEIVER_ERROR = 0x1000;
    int32_t CAN_EVENT_ERR_FIFO_OVER = 0x200;
    int32_t CAN_EVENT_DETECT_OVERRUN = 0x100;

    int32_t CAN_EVENT_CYCLIC_SEND_STOP = 128;
    int32_t CAN_EVENT_BUS_STATUS = 64;
    int32_t CAN_EVENT_RECV = 32;
    int32_t CAN_EVENT_ERROR = 16;
    int32_t CAN_EVENT_TXB_IS_EMPTY = 8;
    int32_t CAN_EVENT_ERROR_LIMIT = 4;
    int32_t CAN_EVENT_RXB_FULL = 2;
    int32_t CAN_EVENT_ERB_FULL = 1;

    // The clear flags are single bits too: CAN_CLEAR_RXB | CAN_CLEAR_RXERR = 20.
    int32_t CAN_CLEAR_TXB = 32;
    int32_t CAN_CLEAR_RXB = 16;
    int32_t CAN_CLEAR_TXERR = 8;
    int32_t CAN_CLEAR_RXERR = 4;
    int32_t CAN_CLEAR_ERB = 2;
    int32_t CAN_CLEAR_TIMERCOUNTER = 1;

    int32_t CAN_NORMAL_MODE = 0;
    int32_t CAN_LISTEN_ONLY_MODE = 1;
    // CAN_FIFO_SEND_MODE, CAN_BAUDRATE_BTR and CAN_EXT_FRAME all hold bit 31, so each value has
    // meaning only within its own group.
    int32_t CAN_FIFO_SEND_MODE = static_cast<int32_t>(0x80000000u);

    int32_t CAN_DUAL_FILTER = 0;
    int32_t CAN_SINGLE_FILTER = 1;

    // These codes are passed unchanged; they are not single bits and cannot be combined.
    int32_t CAN_BAUDRATE_33_3k = 10020;
    int32_t CAN_BAUDRATE_50k = 7459;
    int32_t CAN_BAUDRATE_83_3k = 3876;
    int32_t CAN_BAUDRATE_95_2k = 3364;
    int32_t CAN_BAUDRATE_100k = 2358;
    int32_t CAN_BAUDRATE_125k = 1338;
    int32_t CAN_BAUDRATE_250k = 570;
    int32_t CAN_BAUDRATE_500k = 295;
    int32_t CAN_BAUDRATE_1M = 39;
    int32_t CAN_BAUDRATE_BTR = static_cast<int32_t>(0x80000000u);

    // Bus states as the single bits 1, 2 and 4.
    int32_t CAN_BUS_OFF = 4;
    int32_t CAN_BUS_PASSIVE = 2;
    int32_t CAN_BUS_ACTIVE = 1;

    int32_t CAN_EXT_FRAME = static_cast<int32_t>(0x80000000u);
    int32_t CAN_MSG_RTR = 1;

    int32_t CAN_DETECT_BUS_ERROR = 128;
    int32_t CAN_DETECT_ARBITRATION_LOST = 64;
    int32_t CAN_IS_ERROR_PASSIVE = 32;
    int32_t CAN_DETECT_OVERRUN = 8;
    int32_t CAN_IS_ERROR_WARNING = 4;

    int32_t CAN_RECEIVE_FIFO = 0;
    int32_t CAN_ERROR_FIFO = 1;
    int32_t CAN_SEND_FIFO = 2;

    int32_t CAN_TRIGGER_1 = 0;
    int32_t CAN_TRIGGER_16 = 1;
    int32_t CAN_TRIGGER_32 = 2;
    int32_t CAN_TRIGGER_48 = 3;

    int32_t CAN_PHYSICALLAYER_LOWSPEED = 0;
    int32_t CAN_PHYSICALLAYER_HIGHSPEED = 1;

    int32_t CAN_ROUTE_1_3 = 1;
    int32_t CAN_ROUTE_4_6 = 2;
    int32_t CAN_ROUTE_7_9 = 3;
    int32_t CAN_ROUTE_10_12 = 4;

    int32_t CAN_TIMER_START = 1;
    int32_t CAN_TIMER_STOP = 2;
    int32_t CAN_TIMER_CLEAR = 4;

    int32_t CAN_SYNC_NUM_1 = 1;
    int32_t CAN_SYNC_DISABLE = 0;
    int32_t CAN_SYNC_RECV = 1;

    // The only success code; InterfaceReader::Read treats every other CanReceiveMessage result as
    // no frame.
    int32_t IFCAN_ERROR_SUCCESS = 0;

    // The error codes run consecutively from 0xC0000001 to 0xC000000E. With the top bit set they
    // are negative as int32_t, and each is paired with a text in Get_Status_Message.
    int32_t IFCAN_ERROR_NOT_READY = static_cast<int32_t>(0xC0000001u);
    int32_t IFCAN_ERROR_ACCESS_DENIED = static_cast<int32_t>(0xC0000002u);
    int32_t IFCAN_ERROR_INVALID_PARAMETER = static_cast<int32_t>(0xC0000003u);
    int32_t IFCAN_ERROR_INSUFFICIENT_BUFFER = static_cast<int32_t>(0xC0000004u);
    int32_t IFCAN_ERROR_NOT_OPEN = static_cast<int32_t>(0xC0000005u);
    int32_t IFCAN_ERROR_MEMORY_NOTALLOCATED = static_cast<int32_t>(0xC0000006u);
    int32_t IFCAN_ERROR_BUFFER_IS_FULL = static_cast<int32_t>(0xC0000007u);
    int32_t IFCAN_ERROR_BUFFER_IS_EMPTY = static_cast<int32_t>(0xC0000008u);
    int32_t IFCAN_ERROR_CANNOT_ACCESS = static_cast<int32_t>(0xC0000009u);
    int32_t IFCAN_ERROR_INVALID_HANDLE = static_cast<int32_t>(0xC000000Au);
    int32_t IFCAN_ERROR_NOT_SUPPORTED = static_cast<int32_t>(0xC000000Bu);
    int32_t IFCAN_ERROR_NOW_SENDING = static_cast<int32_t>(0xC000000Cu);
    int32_t IFCAN_ERROR_USB_TIMEOUT = static_cast<int32_t>(0xC000000Du);
    int32_t IFCAN_ERROR_USBIO_FAILED = static_cast<int32_t>(0xC000000Eu);

    int32_t CAN_PORT_INFORMATION_LENGTH = 36;

    // Assigns a value-initialized object, which resets every member to its default initializer.
    // Readers holding a reference to this object see the reset values.
    void Param_ALL_Clear() { *this = InterfaceCAN{}; }

    // The text of an error code, compared with this object's error members; "" for any other
    // value, success included.
    std::string Get_Status_Message(int32_t status) const;
};
