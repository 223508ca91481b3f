#pragma once
#include <cstdint>

#include "acquisition/can_read_db.h"
#include "settings/oscilloscope.h"

namespace scope {

// Ring indices one step older and one step newer, wrapping over 0 .. t_memory_MAX.
int32_t RingBefore(const Oscilloscope& osc, int32_t index);
int32_t RingAfter(const Oscilloscope& osc, int32_t index);

// Moves Array_mem_now on to the next ring entry; the end of a frame.
void AdvanceRing(Oscilloscope& osc);

// Stores the present sample at Array_mem_now: its time, and for each shown channel 1 .. 6 the
// value kind it shows (current, minimum, maximum, average) from the received-frame table. Other
// channels and unknown kinds keep what their memory held there.
void sampling_Graph(Oscilloscope& osc, const CAN_ReadDB& table, double qx_time);

// Pixel conversions. A time per division or volts per division of 0 (only a damaged settings file
// brings one) has no scale: callers draw no trace then. Results saturate at the 32-bit range.

// Pixels for a time difference: round(dt x grid_width / sch_time_div), halves to even.
int64_t TimePixels(const Oscilloscope& osc, double dt);
bool HasTimeScale(const Oscilloscope& osc);
bool HasVoltScale(const Oscilloscope& osc, int32_t channel);
// A channel is drawn when it is shown and has a volt scale.
bool TraceDrawn(const Oscilloscope& osc, int32_t channel);
// y of a value of a channel: its zero line, one grid width higher per sch_Volt_div.
int32_t ValueY(const Oscilloscope& osc, int32_t channel, double value);

}  // namespace scope
