#pragma once
// The start-up search for the devices of each vendor. Each search expects a list fresh from
// Param_ALL_Clear; the settings object is passed along but not used.
#include <cstdint>
#include <string>

#include "can/device_lists.h"
#include "can/interface_can.h"
#include "can/kvaser_can.h"

class ELM327_Info;

// Asks the driver for adapter after adapter until it has no more (at most 30 are listed).
void Find_CANUSB(const ELM327_Info& device, CAN_DB& CAN_d);
// Tries the ports IFCAN1 .. IFCAN255, lists each that opens with its port information, and
// closes it again.
void Find_InterfaceCAN(const ELM327_Info& device, const InterfaceCAN& IfCan_u, CAN_DB_Interface& IfCan_d);
// Opens the channels one after the other (at most 30), lists each that opens with its name,
// and at the end takes every opened channel off the bus and closes it.
void Find_KvaserCAN(const ELM327_Info& device, const KvaserCAN& kvCan_u, CAN_DB_Kvaser& kvCan_d);

// The model name of an Interface board, or "" for an unknown pair.
std::string Interface_Model_Name(int32_t ulDeviceID, int32_t ulSubsystemID);
