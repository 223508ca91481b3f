#pragma once
// Runs the three vendors' start-up searches on the current bus and collects what they list.
#include <string>
#include <vector>

#include "can/discovery.h"
#include "settings/elm327_info.h"

namespace cantest {

struct Found {
    std::vector<std::string> canusb;  // serials, positions 1 ..
    std::vector<int32_t> interface;   // port numbers, positions 1 ..
    std::vector<int32_t> kvaser;      // channel numbers, elements 0 ..
    std::vector<std::string> kvaser_names;
    CAN_DB_Interface ports;
};

inline Found Discover() {
    const ELM327_Info device("/tmp");
    CAN_DB CAN_d;
    InterfaceCAN IfCan_u;
    KvaserCAN kvCan_u;
    CAN_DB_Kvaser kvCan_d;
    Found found;
    Find_CANUSB(device, CAN_d);
    Find_InterfaceCAN(device, IfCan_u, found.ports);
    Find_KvaserCAN(device, kvCan_u, kvCan_d);
    for (int16_t i = 1; i <= CAN_d.CAN_USB_FindCount; ++i) found.canusb.push_back(CAN_d.CAN_USB_FindSerialNo(i));
    for (int16_t i = 1; i <= found.ports.Interface_CAN_FindCount; ++i)
        found.interface.push_back(found.ports.Interface_CAN_FindNo(i));
    for (int16_t i = 0; i < kvCan_d.Kvaser_FindCount; ++i) {
        found.kvaser.push_back(kvCan_d.Kvaser_DevChannel(i));
        found.kvaser_names.push_back(kvCan_d.Kvaser_DevdName(i));
    }
    return found;
}

}  // namespace cantest
