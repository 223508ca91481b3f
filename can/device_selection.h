#pragma once
#include <cstdint>

#include "can/canusb.h"
#include "can/device_lists.h"
#include "can/hardware_text_sink.h"
#include "can/interface_can.h"
#include "can/kvaser_can.h"

class ELM327_Info;

// Selects the entry at the 1-based position device.t_CmbBOX_device_SelectNo of the combined
// device list (CANUSB adapters, Interface ports, Kvaser channels): sets device.t_select_Vender
// and the list's select number, and writes the device's hardware text into the window.
// Answers, for a CANUSB adapter, the result of closing it after its version query (0 when it
// did not open); 1 for an Interface or Kvaser entry; 0 for a position outside the lists, which
// selects nothing.
int32_t Select_Device(HardwareTextSink& window, ELM327_Info& device, const CANUSB& CAN_u, CAN_DB& CAN_d,
                      const InterfaceCAN& IfCan_u, CAN_DB_Interface& IfCan_d, const KvaserCAN& kvCan_u,
                      CAN_DB_Kvaser& kvCan_d);
