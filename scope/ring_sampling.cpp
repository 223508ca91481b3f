/*
 * Keeps the sample ring of the Oscilloscope model and turns samples into pixels. sampling_Graph
 * writes one sample at Array_mem_now and AdvanceRing then moves on. The pixel helpers map times
 * and values onto the grid that LayoutScreen laid out.
 */
#include "scope/ring_sampling.h"

#include "common/rounding.h"
#include "scope/screen_layout.h"

namespace scope {

// The ring holds t_memory_MAX + 1 entries: index 0 and any negative index step back to
// t_memory_MAX.
int32_t RingBefore(const Oscilloscope& osc, int32_t index) { return index <= 0 ? osc.t_memory_MAX : index - 1; }

// Any index at or past t_memory_MAX wraps to 0.
int32_t RingAfter(const Oscilloscope& osc, int32_t index) { return index >= osc.t_memory_MAX ? 0 : index + 1; }

void AdvanceRing(Oscilloscope& osc) { osc.Array_mem_now = RingAfter(osc, osc.Array_mem_now); }

void sampling_Graph(Oscilloscope& osc, const CAN_ReadDB& table, double qx_time) {
    const int32_t n = osc.Array_mem_now;
    osc.Array_mem_time(n) = qx_time;
    for (int32_t k = 1; k <= 6; ++k) {
        if (osc.sch_ch_Enable(k) != 1) continue;
        const auto slot = static_cast<int16_t>(k - 1);
        switch (osc.sch_value_type(k)) {
            case 0: osc.Array_mem_ch(k)(n) = table.CAN11_Value(slot); break;
            case 1: osc.Array_mem_ch(k)(n) = table.CAN11_ValueMIN(slot); break;
            case 2: osc.Array_mem_ch(k)(n) = table.CAN11_ValueMAX(slot); break;
            case 3: osc.Array_mem_ch(k)(n) = table.CAN11_ValueAVG(slot); break;
            default: break;
        }
    }
}

bool HasTimeScale(const Oscilloscope& osc) { return osc.sch_time_div != 0; }

bool HasVoltScale(const Oscilloscope& osc, int32_t channel) { return osc.sch_Volt_div(channel) != 0.0; }

bool TraceDrawn(const Oscilloscope& osc, int32_t channel) {
    return osc.sch_ch_Enable(channel) == 1 && HasVoltScale(osc, channel);
}

int64_t TimePixels(const Oscilloscope& osc, double dt) {
    // Example: grid_width 30 and sch_time_div 100 turn dt 250 into 75 pixels.
    return common::ToInt32HalfEvenSaturated(dt * osc.grid_width / osc.sch_time_div);
}

int32_t ValueY(const Oscilloscope& osc, int32_t channel, double value) {
    // Example: graph_height 331, ground offset 60, 1 V per division and value 2 give 331 - 60 - 60
    // = 211.
    const int64_t offset = common::ToInt32HalfEvenSaturated(osc.grid_width * value / osc.sch_Volt_div(channel));
    return SaturateToInt32(int64_t{osc.graph_height} - offset - osc.ch_GND_offset(channel));
}

}  // namespace scope
