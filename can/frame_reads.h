#pragma once
// Each vendor's receive record turned into a ReceivedFrame, and one read of an open device
// through its binding. A reader keeps its vendor's record for its whole life, starting zeroed,
// so bytes a read leaves alone stay from the previous read.
#include <cstdint>

#include "can/received_frame.h"
#include "platform/candrivers/canusb_records.h"
#include "platform/candrivers/ifcan_records.h"

class CANUSB;
class InterfaceCAN;
class KvaserCAN;

// The out-arguments of canRead.
struct KvaserRecord {
    int32_t id = 0;
    uint8_t data[8] = {};
    uint32_t length = 0;
    uint32_t flags = 0;
    uint32_t time = 0;
};

// False for a record the sessions pass over: an identifier beyond 29 bits, or flags other than
// exactly none or extended (CANUSB), exactly standard or extended (Kvaser). The Interface board's
// record is always a frame; its microsecond time stamp becomes milliseconds, truncated toward zero.
bool ToFrame(const CANMsg& msg, const CANUSB& CAN_u, ReceivedFrame& frame);
void ToFrame(const IfCAN_Message& msg, ReceivedFrame& frame);
bool ToFrame(const KvaserRecord& record, const KvaserCAN& kvCan_u, ReceivedFrame& frame);

// What one read of a device brought: nothing (no frame waiting, or the read failed), a record the
// sessions pass over, or a frame to file.
enum class FrameRead { None, PassedOver, Frame };

// One read of an open device through its vendor's binding; the frame is filled only for a frame
// to file.
template <class Constants, class Record>
class FrameReader {
public:
    explicit FrameReader(const Constants& constants) : constants_(constants) {}
    FrameRead Read(int32_t handle, ReceivedFrame& frame);

private:
    const Constants& constants_;
    Record record_{};
};

using CanusbReader = FrameReader<CANUSB, CANMsg>;
using InterfaceReader = FrameReader<InterfaceCAN, IfCAN_Message>;
using KvaserReader = FrameReader<KvaserCAN, KvaserRecord>;
template <>
FrameRead CanusbReader::Read(int32_t handle, ReceivedFrame& frame);
template <>
FrameRead InterfaceReader::Read(int32_t handle, ReceivedFrame& frame);
template <>
FrameRead KvaserReader::Read(int32_t handle, ReceivedFrame& frame);
