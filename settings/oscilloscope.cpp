/*
 * Resets the oscilloscope data object and maps channel numbers onto its six separately named ring
 * members. Param_ALL_Default writes the time base before calling Memory_ALL_Clear, because the
 * clear derives t_sampling_per_div from sch_time_div. The trigger and threshold levels are filled
 * last through their private helpers. The channel pickers accept only 1 .. 6, so the per-channel
 * loops here start at 1.
 */
#include "settings/oscilloscope.h"

#include <array>

#include "common/rounding.h"
#include "platform/os/special_folders.h"

namespace scope {
namespace {

constexpr std::array<uint32_t, 6> kDefaultLineColors = {
    0x0000FFFF,  // yellow
    0x0080FF80,  // light green
    0x00FF00FF,  // magenta
    0x00FFFF00,  // cyan
    0x00E0E0E0,  // light grey
    0x000080FF,  // orange
};

// Channel 0 has no ring, so 0 throws like any number above 6.
template <typename Member>
auto& PickChannel(Member& ch1, Member& ch2, Member& ch3, Member& ch4, Member& ch5, Member& ch6, int32_t channel) {
    switch (channel) {
        case 1: return ch1;
        case 2: return ch2;
        case 3: return ch3;
        case 4: return ch4;
        case 5: return ch5;
        case 6: return ch6;
    }
    throw std::out_of_range("oscilloscope channel out of range");
}

}  // namespace

void Oscilloscope::Memory_ALL_Clear() {
    // Starts at 1 because the picker throws for channel 0.
    for (int32_t k = 1; k <= 6; ++k) Array_mem_ch(k).Fill(0.0);
    Array_mem_time.Fill(0.0);
    Array_mem_now = 0;
    Array_mem_old = -1;
    for (int32_t k = 1; k <= 6; ++k) Array_y_ch(k).Fill(0);
    Array_x.Fill(0);
    Array_xy_now = 0;
    Array_xy_max = 0;
    // Halves to even: 1000 gives 100, 1015 gives 101.5 and so 102, and 1005 gives 100.5 and so
    // 100.
    t_sampling_per_div = common::ToInt32HalfEvenSaturated(sch_time_div / 10.0);
    t_sampling_timer_x = -1.0;
    t_sampling_time = 10.0;
    trig_state.Fill(0);
    trig_mem_array = 0;
    trig_value.Fill(0.0);
    trig_time.Fill(0.0);
    trig_Single_cnt.Fill(0);
    trig_ch_now = 0;
}

void Oscilloscope::Param_ALL_Default() {
    t_ch_MAX = 6;
    // 3000, the last ring index, since slots run 0 .. kMemorySlots - 1.
    t_memory_MAX = kMemorySlots - 1;
    sch_time_div = 1000;
    sch_time_div_unit = 1;
    Memory_ALL_Clear();
    t_LogSaveFilePath_mode = 0;
    t_LogSaveFilePath = os::ProgramFolder();
    t_LogSave_subFolder = 0;
    sch_ch_Enable.Fill(1);
    sch_GND_div.Fill(1);
    // Channel k takes table entry k - 1, so channel 1 is yellow.
    for (int32_t k = 1; k <= 6; ++k) sch_LineColor(k) = kDefaultLineColors[static_cast<size_t>(k - 1)];
    sch_Trigger.Fill(0);
    sch_Triggermode.Fill(0);
    sch_Single_Count.Fill(1);
    sch_Delay_time.Fill(200);
    sch_TriggerType.Fill(0);
    sch_Ch_Snapshot.Fill(0);
    sch_value_type.Fill(0);
    sch_Volt_div.Fill(1.0);
    sch_Position_div = 8;
    t_Recorder = 0;
    Trigger_Value_Default();
    Threshold_Value_Default();
}

void Oscilloscope::Trigger_Value_Default() { sch_Trigger_Value.Fill(3.0); }

void Oscilloscope::Threshold_Value_Default() { sch_Threshold_Value.Fill(0.3); }

Oscilloscope::Ring<double>& Oscilloscope::Array_mem_ch(int32_t channel) {
    return PickChannel(Array_mem_ch1, Array_mem_ch2, Array_mem_ch3, Array_mem_ch4, Array_mem_ch5, Array_mem_ch6,
                       channel);
}

const Oscilloscope::Ring<double>& Oscilloscope::Array_mem_ch(int32_t channel) const {
    // The non-const overload only picks a reference, so the const one forwards to it rather than
    // repeat the switch.
    return const_cast<Oscilloscope*>(this)->Array_mem_ch(channel);
}

Oscilloscope::Ring<int32_t>& Oscilloscope::Array_y_ch(int32_t channel) {
    return PickChannel(Array_y_ch1, Array_y_ch2, Array_y_ch3, Array_y_ch4, Array_y_ch5, Array_y_ch6, channel);
}

const Oscilloscope::Ring<int32_t>& Oscilloscope::Array_y_ch(int32_t channel) const {
    return const_cast<Oscilloscope*>(this)->Array_y_ch(channel);
}

}  // namespace scope
