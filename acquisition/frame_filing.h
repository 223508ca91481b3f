#pragma once
#include "can/received_frame.h"

class CAN_ReadDB;
class ELM327_Info;

// Turns device time stamps into milliseconds since the session's first frame, undoing the
// device clock's wrap (every `wrap_ms`). After a negative time stamp (a device fault) the receive
// time stays where it is for the rest of the session: it never goes back.
class TimeUnwrap {
public:
    explicit TimeUnwrap(double wrap_ms) : wrap_ms_(wrap_ms) {}
    double Next(double device_ms);

private:
    double wrap_ms_;
    bool started_ = false;
    double previous_ = 0;
    double accumulated_ = 0;
};

// Files a frame into the table under its identifier and extended flag, inserting a new pair in
// sorted place (which binds the shown channels waiting for it), with `read_ms` as its host read
// time (qx_timeGetTime, read by the receive loop, which also paces its yields by it). False when
// the frame is passed over: a new pair while the index is full.
bool FileFrame(CAN_ReadDB& table, const ELM327_Info& device, TimeUnwrap& unwrap, const ReceivedFrame& frame,
               double read_ms);
