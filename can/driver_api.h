#pragma once
// The vendor driver calls as the program makes them. Each function is bound from its library
// in the system folder at its first call. A library or function that cannot be bound is
// reported once on standard error, and the call then answers as its vendor's failure: 0 from
// CANUSB calls (nothing found, not opened, no frame), -1 from CanOpenPort and
// IFCAN_ERROR_NOT_READY from the other Interface calls, canERR_DYNALOAD from Kvaser calls.
#include <cstdint>

#include "platform/candrivers/canusb_records.h"
#include "platform/candrivers/ifcan_records.h"

namespace can {

int32_t canusb_getFirstAdapter(char* serial, uint32_t size);
int32_t canusb_getNextAdapter(char* serial, uint32_t size);
int32_t canusb_Open(const char* serial, const char* bitrate, uint32_t acceptance_code, uint32_t acceptance_mask,
                    uint32_t flags);
int32_t canusb_VersionInfo(int32_t handle, char* version);
int32_t canusb_Read(int32_t handle, CANMsg* msg);
int32_t canusb_Close(int32_t handle);

int32_t CanOpenPort(const char* name);
int32_t CanGetPortInformation(int32_t handle, IfCAN_PortInfo* info);
int32_t CanGetConfig(int32_t handle, IfCAN_Config* config);
int32_t CanSetConfig(int32_t handle, const IfCAN_Config* config);
int32_t CanActivate(int32_t handle);
int32_t CanReceiveMessage(int32_t handle, IfCAN_Message* message, int32_t* count);
int32_t CanDeactivate(int32_t handle);
int32_t CanClosePort(int32_t handle);

void canInitializeLibrary();
int32_t canGetNumberOfChannels(int32_t* count);
int32_t canOpenChannel(int32_t channel, int32_t flags);
int32_t canGetChannelData(int32_t channel, int32_t item, void* buffer, uint32_t size);
int32_t canSetBusParams(int32_t handle, int32_t bitrate, uint32_t tseg1, uint32_t tseg2, uint32_t sjw, uint32_t samples,
                        uint32_t syncmode);
int32_t canSetBusOutputControl(int32_t handle, uint32_t driver);
int32_t canBusOn(int32_t handle);
int32_t canBusOff(int32_t handle);
int32_t canClose(int32_t handle);
int32_t canRead(int32_t handle, int32_t* id, void* data, uint32_t* length, uint32_t* flags, uint32_t* time);

}  // namespace can
