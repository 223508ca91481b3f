/*
 * Fills the three device lists at start-up by asking each driver in turn and storing what it
 * reports at the next free position. The CANUSB search walks the driver's first/next adapter
 * enumeration. The Interface search probes fixed port names and copies each port's information
 * record. The third search opens every channel, stores its name, and closes all opened channels at
 * the end. Interface_Model_Name maps a board's two IDs to its model name.
 */
#include "can/discovery.h"

#include <cstring>
#include <string>

#include "can/driver_api.h"
#include "platform/win/events.h"

namespace {

// Drivers pass texts out in 64-byte buffers; the text ends at the first NUL.
constexpr uint32_t kTextBufferSize = 64;
// The size the CANUSB search announces for its buffer.
constexpr uint32_t kAdapterBufferSize = 32;
// Only a serial longer than this is an adapter.
constexpr size_t kShortSerial = 6;
constexpr int32_t kRequireInitAccess = 128;  // canOPEN_REQUIRE_INIT_ACCESS
constexpr int kPortCount = 255;

// strnlen keeps the read within the buffer when the driver writes no NUL.
std::string TextBeforeNul(const char (&buffer)[kTextBufferSize]) {
    return std::string(buffer, strnlen(buffer, kTextBufferSize));
}

}  // namespace

void Find_CANUSB(const ELM327_Info&, CAN_DB& CAN_d) {
    char buffer[kTextBufferSize] = {};
    // The driver's result is judged as a 16-bit value; a failed call or a short serial stops the
    // search. An accepted serial is stored after the count rises, so serials fill positions 1, 2
    // and onward.
    auto listed = [&](int32_t result) {
        const std::string serial = TextBeforeNul(buffer);
        if (static_cast<int16_t>(result) < 1 || serial.size() <= kShortSerial) return false;
        CAN_d.CAN_USB_FindCount += 1;
        CAN_d.CAN_USB_FindSerialNo(static_cast<int16_t>(CAN_d.CAN_USB_FindCount)) = serial;
        return true;
    };
    // The loop stops once the count reaches CAN_USB_FindCount_MAX, so position 30 is the last one
    // filled.
    if (!listed(can::canusb_getFirstAdapter(buffer, kAdapterBufferSize))) return;
    while (CAN_d.CAN_USB_FindCount < CAN_d.CAN_USB_FindCount_MAX) {
        win::DoEvents();
        if (!listed(can::canusb_getNextAdapter(buffer, kAdapterBufferSize))) break;
    }
}

void Find_InterfaceCAN(const ELM327_Info&, const InterfaceCAN& IfCan_u, CAN_DB_Interface& IfCan_d) {
    IfCAN_PortInfo info{};
    // Ports that do not open are skipped, so positions run without gaps while Interface_CAN_FindNo
    // keeps the real n: if only IFCAN3 opens, position 1 holds 3.
    for (int n = 1; n <= kPortCount; ++n) {
        const int32_t handle = can::CanOpenPort(("IFCAN" + std::to_string(n)).c_str());
        if (handle == -1) continue;
        // The count rises before it is used, so the first port found takes position 1 and position
        // 0 stays unused.
        const auto p = static_cast<int16_t>(++IfCan_d.Interface_CAN_FindCount);
        IfCan_d.Interface_CAN_FindNo(p) = n;
        // If the query fails, the position's information fields keep the fresh list's values.
        if (can::CanGetPortInformation(handle, &info) == IfCan_u.IFCAN_ERROR_SUCCESS) {
            IfCan_d.IfCAN_info_ulStructLength(p) = static_cast<int32_t>(info.ulStructLength);
            IfCan_d.IfCAN_info_ulVendorID(p) = static_cast<int32_t>(info.ulVendorID);
            IfCan_d.IfCAN_info_ulDeviceID(p) = static_cast<int32_t>(info.ulDeviceID);
            IfCan_d.IfCAN_info_ulSubsystemID(p) = static_cast<int32_t>(info.ulSubsystemID);
            IfCan_d.IfCAN_info_ulRevisionID(p) = static_cast<int32_t>(info.ulRevisionID);
            IfCan_d.IfCAN_info_ulBoardID(p) = static_cast<int32_t>(info.ulBoardID);
            IfCan_d.IfCAN_info_ulModelNumber(p) = static_cast<int32_t>(info.ulModelNumber);
            IfCan_d.IfCAN_info_ulChannelNumber(p) = static_cast<int32_t>(info.ulChannelNumber);
            IfCan_d.IfCAN_info_ulPhysicalLayer(p) = static_cast<int32_t>(info.ulPhysicalLayer);
        }
        // Each port is closed right after its query, whether or not the query succeeded.
        can::CanClosePort(handle);
    }
}

void Find_KvaserCAN(const ELM327_Info&, const KvaserCAN& kvCan_u, CAN_DB_Kvaser& kvCan_d) {
    can::canInitializeLibrary();
    win::DoEvents();
    int32_t count = 0;
    // count starts at 0, so if the call leaves it untouched no channel is tried.
    can::canGetNumberOfChannels(&count);
    for (int32_t i = 0; i < kvCan_d.Kvaser_FindCount_MAX && i < count; ++i) {
        const int32_t handle = can::canOpenChannel(i, kRequireInitAccess);
        // A negative handle means the open failed; that channel is skipped and takes no element.
        if (handle < 0) continue;
        // Elements fill from 0, and the count is raised only at the end of the body, once the
        // element is complete.
        const auto k = static_cast<int16_t>(kvCan_d.Kvaser_FindCount);
        kvCan_d.Kvaser_DevHandle(k) = handle;
        kvCan_d.Kvaser_DevChannel(k) = i;
        char buffer[kTextBufferSize] = {};
        const int32_t status = can::canGetChannelData(i, kvCan_u.canCHANNELDATA_CHANNEL_NAME, buffer, kTextBufferSize);
        const std::string name = TextBeforeNul(buffer);
        // A name is stored only when the query succeeded and the text is not empty; otherwise the
        // element keeps its default.
        if (!name.empty() && status >= 0) kvCan_d.Kvaser_DevdName(k) = name;
        win::DoEvents();
        kvCan_d.Kvaser_FindCount = k + 1;
    }
    // Every stored handle is taken off the bus and closed; the list keeps the handle values and
    // channel numbers, and KvaserText later reads the channel numbers.
    for (int16_t j = 0; j < kvCan_d.Kvaser_FindCount; ++j) {
        can::canBusOff(kvCan_d.Kvaser_DevHandle(j));
        can::canClose(kvCan_d.Kvaser_DevHandle(j));
    }
}

std::string Interface_Model_Name(int32_t ulDeviceID, int32_t ulSubsystemID) {
    struct Model {
        int32_t device;
        int32_t subsystem;
        const char* name;
    };
    static constexpr Model kModels[] = {
        {0x12F3, 0x2094, "PCI-485120"},  {0x12F3, 0x3894, "PCI-485120"},  {0x12F3, 0x208B, "PCI-485111"},
        {0x12F3, 0x2082, "PCI-485102"},  {0x12F4, 0x2094, "PCI-485220"},  {0x12F4, 0x208B, "PCI-485211"},
        {0x12F4, 0x2082, "PCI-485202"},  {0x12F5, 0x20A8, "PCI-485340"},  {0x12F5, 0x2096, "PCI-485322"},
        {0x12F5, 0x2084, "PCI-485304"},  {0x12F3, 0x208A, "PCI-485110"},  {0x12F6, 0x2094, "PCI-485420P"},
        {0x12F4, 0x209E, "PCI-485230P"}, {0x12F5, 0x24A8, "CPZ-485340"},  {0x12F5, 0x2496, "CPZ-485322"},
        {0x12F5, 0x2484, "CPZ-485304"},  {0x12F4, 0x2494, "CPZ-485220"},  {0x12F4, 0x248B, "CPZ-485211"},
        {0x12F4, 0x2482, "CPZ-485202"},  {0x12F6, 0x2494, "CPZ-485420P"}, {0x12F3, 0x0201, "CBI-4851"},
        {0x12F4, 0x0201, "CBI-4852"},    {0x12F3, 0x2894, "CBI-485120"},  {0x12F4, 0x2894, "CBI-485220"},
        {0x12F6, 0x2894, "CSI-485420"},
    };
    // A linear scan over the 25 pairs, which must match on both IDs.
    for (const Model& model : kModels)
        if (model.device == ulDeviceID && model.subsystem == ulSubsystemID) return model.name;
    return "";
}
