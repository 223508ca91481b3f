#pragma once
// Interface of the Kvaser CANlib library (libcanlib32.so).
#include <cstdint>

#include "platform/candrivers/canlib_records.h"
#include "platform/candrivers/vendor_export.h"

CANDRV_EXPORT void canInitializeLibrary();
CANDRV_EXPORT int32_t canGetNumberOfChannels(int32_t* count);
// A handle of 0 or more; channels may be opened more than once.
CANDRV_EXPORT int32_t canOpenChannel(int32_t channel, int32_t flags);
// The channel's name (text) or its card serial, firmware or EAN number (8 bytes, low word first).
CANDRV_EXPORT int32_t canGetChannelData(int32_t channel, int32_t item, void* buffer, uint32_t size);
CANDRV_EXPORT int32_t canSetBusParams(int32_t handle, int32_t bitrate, uint32_t tseg1, uint32_t tseg2, uint32_t sjw,
                                      uint32_t samples, uint32_t syncmode);
CANDRV_EXPORT int32_t canSetBusOutputControl(int32_t handle, uint32_t driver);
CANDRV_EXPORT int32_t canBusOn(int32_t handle);
CANDRV_EXPORT int32_t canBusOff(int32_t handle);
CANDRV_EXPORT int32_t canClose(int32_t handle);
// Returns at once: canOK and one frame (8 data bytes written, zero past the length), or canERR_NOMSG.
CANDRV_EXPORT int32_t canRead(int32_t handle, int32_t* id, void* data, uint32_t* length, uint32_t* flags,
                              uint32_t* time);
