#pragma once
#include <cstdint>
#include <string>

#include "acquisition/can_read_db.h"
#include "platform/gdi/gdi.h"
#include "scope/screen_pictures.h"
#include "settings/oscilloscope.h"

namespace scope {

// One free-run frame for the sample at qx_time: stores it at Array_mem_now, converts the stored
// history into points with the newest one at the right edge of the grid, draws the traces over a
// copy of the background with the date, the current values and the sample rate, advances the ring
// and shows the frame. Graph_SystemTime receives the time of drawing.
void draw_Graph(Oscilloscope& osc, const CAN_ReadDB& table, double qx_time, ScreenPictures& pictures,
                FrameState& state);

// Fills Array_x back from the newest sample (point 0) until an entry never written, a point at
// x -40 or further left, or all 3001 entries, and the pixel arrays of the shown channels; answers
// the index of the last point (count_GDI), 0 when there is at most one. Without a time scale there
// is no point to draw (0); a channel without a volt scale gets no y.
int32_t making_xy_Graph(Oscilloscope& osc);

// Draws each shown channel with a scale as one line through points 0 .. count_GDI, channel 6 on top.
void drawing_xy_Graph(const Oscilloscope& osc, int32_t count_GDI, gdi::HDC dc);

// The sample rate between the entry at Array_mem_now and the one before it: "33.333S/s",
// "2.000kS/s"; "0.000S/s" when the interval is not positive.
std::string SampleRateText(const Oscilloscope& osc);

}  // namespace scope
