/*
 * Unwraps device time stamps into session milliseconds and files each received frame into the
 * table at its identifier's position.
 */
#include "acquisition/frame_filing.h"

#include <span>

#include "acquisition/can_read_db.h"

double TimeUnwrap::Next(double device_ms) {
    if (!started_) {
        started_ = true;
        accumulated_ = 0;
        previous_ = device_ms;
    } else if (previous_ >= 0) {
        // The wrap length is added when a stamp falls below the previous one: wrap 65536, previous
        // 65000, stamp 200 raises accumulated by 736.
        accumulated_ = (device_ms + accumulated_ + (device_ms < previous_ ? wrap_ms_ : 0)) - previous_;
        previous_ = device_ms;
    }
    return accumulated_;
}

bool FileFrame(CAN_ReadDB& table, const ELM327_Info& device, TimeUnwrap& unwrap, const ReceivedFrame& frame,
               double read_ms) {
    const int32_t position = table.CAN29_Received_ID_Place(device, frame.id, frame.extended);
    if (position < 0) return false;
    const double received = unwrap.Next(frame.device_ms);
    table.CAN29_Frame_Write(position, frame.length, std::span<const uint8_t, 8>(frame.data), received, read_ms);
    return true;
}
