#pragma once
#include <cstdint>
#include <string>

#include "acquisition/can_read_db.h"
#include "platform/gdi/gdi.h"
#include "scope/screen_pictures.h"
#include "settings/oscilloscope.h"

namespace scope {

// One trigger-mode sample at qx_time: stores it, runs each channel's trigger state machine against
// the previous sample (none on the first sample after the memory reset), draws a frame around the
// latest trigger while any channel is capturing or complete, and advances the ring. A frame moves
// completed channels to holding and asks for a snapshot (trig_Snapshot_Pending) when one of them
// has its snapshot option on.
void draw_trig_Graph(Oscilloscope& osc, const CAN_ReadDB& table, double qx_time, ScreenPictures& pictures,
                     FrameState& state);

// The state machine of channel count_ch (1 .. 6) for one sample: armed -> capturing (the trigger
// fires) -> complete (the trigger sample has reached the right end of the grid) -> holding (after
// the frame that showed it) -> armed (hold time passed and the value back past the level by the
// hysteresis). At most one step per sample. A firing channel becomes the latest trigger and
// Graph_SystemTime receives the local time.
void judgment_trigger(int32_t count_ch, Oscilloscope& osc, double NOW_VALUE, double OLD_VALUE, double qx_time,
                      FrameState& state);

// Point 0 .. count_GDI_L: the trigger sample at the trigger position and the samples before it,
// walking left; count_GDI_L + 1 .. count_GDI_R: the trigger sample again and those after it.
struct TriggerPoints {
    int32_t count_GDI_L = 0;
    int32_t count_GDI_R = 0;
};

// Fills Array_x and the shown channels' pixel arrays around the latest trigger. Both walks share
// the 3001 entries and never read a sample newer than the capture nor an index past the ring:
// before the trigger they take at most the samples older than it that leave room for those after.
// Without a time scale there is no point to draw.
TriggerPoints making_xy_Graph_trig(Oscilloscope& osc);

// Draws each shown channel with a scale as the line before and the line after the trigger.
void drawing_xy_Graph_trig(const Oscilloscope& osc, TriggerPoints points, gdi::HDC dc);

// "Auto: ch1", or in Single mode "S: ch1 cnt: 2/2", for the channel of the latest trigger.
std::string TriggerModeText(const Oscilloscope& osc);

}  // namespace scope
