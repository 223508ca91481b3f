#pragma once
// The devices found at start-up, one list per vendor, with the current selection and handle.
// Per-device values are read as list(i) and assigned as list(i) = v; a fresh list holds the
// defaults, and Param_ALL_Clear restores them.
#include <cstdint>
#include <string>

#include "common/indexed_array.h"

// CANUSB adapters, positions 1 .. 30 (position 0 is not used).
class CAN_DB {
public:
    int32_t CAN_USB_FindCount = 0;
    int32_t CAN_USB_FindCount_MAX = 30;
    int32_t CAN_USB_SelectNo = 0;
    std::string CAN_USB_SelectSerial;
    int32_t CAN_USB_Handle = 0;
    std::string CAN_USB_Version;
    common::IndexedArray<std::string, 31> CAN_USB_FindSerialNo;

    void Param_ALL_Clear() { *this = CAN_DB{}; }
};

// Interface board ports, positions 1 .. 255 (position 0 is not used).
class CAN_DB_Interface {
public:
    template <typename T>
    using PortArray = common::IndexedArray<T, 256>;

    int32_t Interface_CAN_FindCount = 0;
    int32_t Interface_CAN_FindCount_MAX = 255;
    int32_t Interface_CAN_SelectNo = 0;
    std::string Interface_CAN_Handle = "0";
    PortArray<int32_t> Interface_CAN_FindNo;  // the n of the port "IFCAN<n>"
    // The port-information record of each position, field by field.
    PortArray<int32_t> IfCAN_info_ulStructLength;
    PortArray<int32_t> IfCAN_info_ulVendorID;
    PortArray<int32_t> IfCAN_info_ulDeviceID;
    PortArray<int32_t> IfCAN_info_ulSubsystemID;
    PortArray<int32_t> IfCAN_info_ulRevisionID;
    PortArray<int32_t> IfCAN_info_ulBoardID;
    PortArray<int32_t> IfCAN_info_ulModelNumber;
    PortArray<int32_t> IfCAN_info_ulChannelNumber;
    PortArray<int32_t> IfCAN_info_ulPhysicalLayer;

    void Param_ALL_Clear() { *this = CAN_DB_Interface{}; }
};

// Kvaser channels, elements 0 .. 29 (element 30 is not used). KvCAN_SelectNo counts from 1.
class CAN_DB_Kvaser {
public:
    int32_t Kvaser_FindCount = 0;
    int32_t Kvaser_FindCount_MAX = 30;
    int32_t KvCAN_SelectNo = 0;
    std::string KvCAN_Handle = "0";
    common::IndexedArray<int32_t, 31> Kvaser_DevHandle;   // closed again when the search ends
    common::IndexedArray<int32_t, 31> Kvaser_DevChannel;  // the CANlib channel number
    common::IndexedArray<std::string, 31> Kvaser_DevdName;

    void Param_ALL_Clear() { *this = CAN_DB_Kvaser{}; }
};
