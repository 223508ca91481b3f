/*
 * Converts each vendor's receive record into a ReceivedFrame and makes one read per call through
 * the bound driver functions. Each outcome is classified as no frame, a record to pass over, or a
 * frame.
 */
#include "can/frame_reads.h"

#include <algorithm>
#include <iterator>

#include "can/canusb.h"
#include "can/driver_api.h"
#include "can/interface_can.h"
#include "can/kvaser_can.h"

namespace {

// The largest value that fits in 29 bits, the width of an extended CAN identifier.
constexpr uint32_t kLastIdentifier = 0x1FFFFFFF;

FrameRead FrameOrPassedOver(bool frame) { return frame ? FrameRead::Frame : FrameRead::PassedOver; }

}  // namespace

bool ToFrame(const CANMsg& msg, const CANUSB& CAN_u, ReceivedFrame& frame) {
    // Example: flags 0 give a standard frame and flags equal to CANMSG_EXTENDED give an extended
    // one. Any other flag value, or an id of 0x20000000, makes the record passed over.
    if (msg.id > kLastIdentifier || (msg.flags != 0 && msg.flags != CAN_u.CANMSG_EXTENDED)) return false;
    frame.id = static_cast<int32_t>(msg.id);
    frame.extended = msg.flags == CAN_u.CANMSG_EXTENDED;
    frame.length = msg.len;
    std::copy(std::begin(msg.data), std::end(msg.data), frame.data);
    frame.device_ms = static_cast<int32_t>(msg.timestamp);
    return true;
}

void ToFrame(const IfCAN_Message& msg, ReceivedFrame& frame) {
    // No identifier is rejected here. The mask drops every bit above the 29-bit identifier, and
    // the extended bit is read separately from kExtendedFrame.
    frame.id = static_cast<int32_t>(msg.id & kLastIdentifier);
    frame.extended = (msg.id & ifcan::kExtendedFrame) != 0;
    frame.length = static_cast<uint8_t>(msg.length & 0xFF);
    std::copy(std::begin(msg.data), std::end(msg.data), frame.data);
    // Integer division truncates: 2500 µs becomes 2 ms.
    frame.device_ms = msg.timestamp / 1000;
}

bool ToFrame(const KvaserRecord& record, const KvaserCAN& kvCan_u, ReceivedFrame& frame) {
    if (record.id < 0 || static_cast<uint32_t>(record.id) > kLastIdentifier) return false;
    if (record.flags != static_cast<uint32_t>(kvCan_u.canMSG_STD) &&
        record.flags != static_cast<uint32_t>(kvCan_u.canMSG_EXT))
        return false;
    frame.id = record.id;
    frame.extended = record.flags == static_cast<uint32_t>(kvCan_u.canMSG_EXT);
    frame.length = static_cast<uint8_t>(record.length & 0xFF);
    std::copy(std::begin(record.data), std::end(record.data), frame.data);
    frame.device_ms = static_cast<int32_t>(record.time);
    return true;
}

// The adapter library's result counts as a 16-bit signed value.
template <>
FrameRead CanusbReader::Read(int32_t handle, ReceivedFrame& frame) {
    // Only the low 16 bits count. A result of 0x00010001 is 1 and reads a record, while 0x00010000
    // is 0 and reads as FrameRead::None, as does the unbound fallback 0.
    if (static_cast<int16_t>(can::canusb_Read(handle, &record_)) < 1) return FrameRead::None;
    return FrameOrPassedOver(ToFrame(record_, constants_, frame));
}

template <>
FrameRead InterfaceReader::Read(int32_t handle, ReceivedFrame& frame) {
    // count starts at 1 for the single record_ passed in; its value on return is not read.
    int32_t count = 1;
    if (can::CanReceiveMessage(handle, &record_, &count) != constants_.IFCAN_ERROR_SUCCESS) return FrameRead::None;
    ToFrame(record_, frame);
    return FrameRead::Frame;
}

template <>
FrameRead KvaserReader::Read(int32_t handle, ReceivedFrame& frame) {
    const int32_t status =
        can::canRead(handle, &record_.id, record_.data, &record_.length, &record_.flags, &record_.time);
    // Any status below canOK, which includes every Kvaser error code, means no frame.
    if (status < constants_.canOK) return FrameRead::None;
    return FrameOrPassedOver(ToFrame(record_, constants_, frame));
}
