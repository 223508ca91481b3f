#pragma once
// Interface of the CANUSB adapter library (libcanusbdrv.so).
#include <cstdint>

#include "platform/candrivers/canusb_records.h"
#include "platform/candrivers/vendor_export.h"

// Lists the adapters: the serial of the first (next) one into the buffer; the count of adapters
// (1 for a next one) or 0 when there is none.
CANDRV_EXPORT int32_t canusb_getFirstAdapter(char* serial, uint32_t size);
CANDRV_EXPORT int32_t canusb_getNextAdapter(char* serial, uint32_t size);
// Opens an adapter by serial at a bit rate ("500" kbit/s, or "0xBTR0:0xBTR1"); a handle of 1 or more.
CANDRV_EXPORT int32_t canusb_Open(const char* serial, const char* bitrate, uint32_t acceptance_code,
                                  uint32_t acceptance_mask, uint32_t flags);
// The adapter's version text into a buffer of 64 bytes.
CANDRV_EXPORT int32_t canusb_VersionInfo(int32_t handle, char* version);
// Returns at once: 1 and one frame, or kErrorNoMessage.
CANDRV_EXPORT int32_t canusb_Read(int32_t handle, CANMsg* msg);
CANDRV_EXPORT int32_t canusb_Close(int32_t handle);
