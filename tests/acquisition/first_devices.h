#pragma once
// The vendor objects of a test bus whose first device of each vendor is selected (CANUSB adapter
// `serial`, Interface port 1, Kvaser channel 0), and a receive session on one of them as the
// connect handler runs it.
#include <string>

#include "acquisition/acquisition_window.h"
#include "acquisition/form_view.h"
#include "can/canusb.h"
#include "can/device_lists.h"
#include "can/interface_can.h"
#include "can/kvaser_can.h"

namespace sessiontest {

enum class Vendor { Canusb = 1, Interface = 2, Kvaser = 3 };

inline const char* VendorName(Vendor vendor) {
    return vendor == Vendor::Canusb ? "CANUSB" : vendor == Vendor::Interface ? "Interface" : "Kvaser";
}

struct FirstDevices {
    explicit FirstDevices(const std::string& serial) {
        CAN_d.CAN_USB_SelectSerial = serial;
        IfCan_d.Interface_CAN_SelectNo = 1;
        IfCan_d.Interface_CAN_FindNo(1) = 1;
        kvCan_d.KvCAN_SelectNo = 1;
        kvCan_d.Kvaser_DevChannel(0) = 0;
    }

    // RxFlag 1, then the vendor's session call; the Interface session's status, else 0.
    int32_t Session(AcquisitionWindow& window, FormView& panel, Vendor vendor) {
        panel.RxFlag = 1;
        switch (vendor) {
            case Vendor::Canusb: window.Open_CANUSB(panel.objExcel, CAN_u, CAN_d); return 0;
            case Vendor::Interface: return window.Open_InterfaceCAN(panel.objExcel, IfCan_u, IfCan_d);
            case Vendor::Kvaser: window.Open_KvaserCAN(panel.objExcel, kvCan_u, kvCan_d); return 0;
        }
        return 0;
    }

    CANUSB CAN_u;
    CAN_DB CAN_d;
    InterfaceCAN IfCan_u;
    CAN_DB_Interface IfCan_d;
    KvaserCAN kvCan_u;
    CAN_DB_Kvaser kvCan_d;
};

}  // namespace sessiontest
