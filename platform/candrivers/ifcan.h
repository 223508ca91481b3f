#pragma once
// Interface of the Interface CAN board library (libIFCan.so).
#include <cstdint>

#include "platform/candrivers/ifcan_records.h"
#include "platform/candrivers/vendor_export.h"

// Opens the port "IFCAN1" .. "IFCAN255"; a handle, or -1 when there is no such port.
CANDRV_EXPORT int32_t CanOpenPort(const char* name);
CANDRV_EXPORT int32_t CanGetPortInformation(int32_t handle, IfCAN_PortInfo* info);
CANDRV_EXPORT int32_t CanGetConfig(int32_t handle, IfCAN_Config* config);
CANDRV_EXPORT int32_t CanSetConfig(int32_t handle, const IfCAN_Config* config);
CANDRV_EXPORT int32_t CanActivate(int32_t handle);
// Returns at once: kSuccess with one message and count 1, or kErrorBufferIsEmpty with count 0.
CANDRV_EXPORT int32_t CanReceiveMessage(int32_t handle, IfCAN_Message* message, int32_t* count);
CANDRV_EXPORT int32_t CanDeactivate(int32_t handle);
CANDRV_EXPORT int32_t CanClosePort(int32_t handle);
