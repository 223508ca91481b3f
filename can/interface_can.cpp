/*
 * Looks up the English text for an Interface board status code by comparing the code with the
 * error members of this InterfaceCAN object.
 */
#include "can/interface_can.h"

#include <utility>

std::string InterfaceCAN::Get_Status_Message(int32_t status) const {
    // The table holds pointers to members, not values, so each call compares against this object's
    // current member values. The static table itself is built once.
    static const std::pair<int32_t InterfaceCAN::*, const char*> kTexts[] = {
        {&InterfaceCAN::IFCAN_ERROR_NOT_READY, "The current driver cannot be used."},
        {&InterfaceCAN::IFCAN_ERROR_ACCESS_DENIED, "The current driver is deleted."},
        {&InterfaceCAN::IFCAN_ERROR_INVALID_PARAMETER, "Invalid parameters are specified."},
        {&InterfaceCAN::IFCAN_ERROR_INSUFFICIENT_BUFFER, "The data area passed to the system call is too small."},
        {&InterfaceCAN::IFCAN_ERROR_NOT_OPEN, "The port tried to close before opening the port."},
        {&InterfaceCAN::IFCAN_ERROR_MEMORY_NOTALLOCATED, "Not enough memory."},
        {&InterfaceCAN::IFCAN_ERROR_BUFFER_IS_FULL, "The buffer is full."},
        {&InterfaceCAN::IFCAN_ERROR_BUFFER_IS_EMPTY, "The buffer is empty."},
        {&InterfaceCAN::IFCAN_ERROR_CANNOT_ACCESS, "Invalid function is specified."},
        {&InterfaceCAN::IFCAN_ERROR_INVALID_HANDLE, "The device handle is invalid."},
        {&InterfaceCAN::IFCAN_ERROR_NOT_SUPPORTED, "The specified capability is not supported."},
        {&InterfaceCAN::IFCAN_ERROR_NOW_SENDING, "It is cycle or data transmission now."},
        {&InterfaceCAN::IFCAN_ERROR_USB_TIMEOUT, "USB communicate Timeout."},
        {&InterfaceCAN::IFCAN_ERROR_USBIO_FAILED, "USB communicate failed."},
    };
    // The first matching entry wins. IFCAN_ERROR_SUCCESS is not in the table, so success and any
    // unknown code fall through to the empty string.
    for (const auto& [member, text] : kTexts)
        if (status == this->*member) return text;
    return "";
}
