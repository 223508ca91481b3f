/*
 * Tests the defaults, the two resets and the bounds-checked accessors of scope::Oscilloscope.
 * Dirty gives the members values no reset would give, so the shared checks can tell what
 * Memory_ALL_Clear and Param_ALL_Default rewrite from what they keep. ExpectMemoriesCleared states
 * the cleared capture state that both resets and a defaulted object share.
 * ExpectLayoutNamesAndRecorderKept states what both resets leave alone. Objects come either from
 * Defaulted() in the test model header or from std::make_unique.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "settings/oscilloscope.h"
#include "tests/scope/defaulted_model.h"
#include "tests/support/seams.h"

namespace {

using scope::Oscilloscope;

// Every member that a reset may touch or must keep gets a value no reset would give it.
void Dirty(Oscilloscope& o) {
    // The channel count 4 and memory size 77 show the split between the resets: Memory_ALL_Clear
    // keeps them, and Param_ALL_Default brings back 6 and 3000.
    o.t_ch_MAX = 4;
    o.t_memory_MAX = 77;
    o.Array_mem_now = 1234;
    o.Array_mem_old = 1233;
    o.t_sampling_per_div = 9;
    o.t_sampling_timer_x = 5555.0;
    o.t_sampling_time = 20.0;
    o.Array_xy_now = 3;
    o.Array_xy_max = 4;
    o.sch_Position_div = 17;
    // With a time per division of 250, the cleared sampling per division works out to 25 (250 /
    // 10).
    o.sch_time_div = 250;
    o.sch_time_div_unit = 0;
    o.t_LogSaveFilePath_mode = 2;
    o.t_LogSaveFilePath = "/chosen";
    o.t_LogSave_subFolder = 1;
    o.trig_ch_now = 5;
    o.trig_mem_array = 2999;
    o.grid_width = 31;
    o.graph_x_start = 7;
    o.graph_y_start = 21;
    o.graph_y_string_space = 55;
    o.graph_height = 262;
    o.graph_width = 518;
    o.Squares_x = 18;
    o.Squares_y = 10;
    o.picturebox_width = 525;
    o.picturebox_height = 321;
    o.date_x_start = 8;
    o.trig_x_V_Position = 247;
    o.Oscillo_mode = 1;
    o.fp_FileName_Date = "26121509";
    o.fp_FileName_No_L = 3;
    o.f_FileName_No_S = "002";
    o.f_FolderName = "test_bmp";
    o.fa_FilePass = "/v/Oa26121509-001.avi";
    o.t_Recorder = 1;
    // 4'000'000'000 lies above the 32-bit signed range, so the kept-value check also shows the
    // recorder time survives whole.
    o.t_Recorder_timer = 4'000'000'000LL;
    o.t_Recorder_timer_MAX = 1'382'400'000LL;
    // Sample arrays run from index 0 to 3000 inclusive, and channel arrays from 1 to 6; index 3001
    // and channels 0 and 7 throw in the last test.
    for (int32_t i = 0; i <= 3000; ++i) {
        for (int32_t k = 1; k <= 6; ++k) {
            o.Array_mem_ch(k)(i) = k + 0.5;
            o.Array_y_ch(k)(i) = -k;
        }
        o.Array_mem_time(i) = 100.0 + i;
        o.Array_x(i) = i;
    }
    // The per-channel settings and trigger arrays are indexed 0 to 6, so index 0 gets a value here
    // as well.
    for (int32_t k = 0; k <= 6; ++k) {
        o.sch_ch_Enable(k) = 0;
        o.sch_LineColor(k) = 0x00123456;
        o.sch_Volt_div(k) = 2.5;
        o.sch_GND_div(k) = 7;
        o.sch_Trigger(k) = 1;
        o.sch_Triggermode(k) = 1;
        o.sch_Single_Count(k) = 9;
        o.sch_Delay_time(k) = 1000;
        o.sch_TriggerType(k) = 2;
        o.sch_Ch_Snapshot(k) = 1;
        o.sch_Reserved(k) = 42;
        o.sch_value_type(k) = 3;
        o.sch_Trigger_Value(k) = -1.0;
        o.sch_Threshold_Value(k) = 0.05;
        o.trig_Single_cnt(k) = 2;
        o.trig_value(k) = 4.5;
        o.trig_time(k) = 999.0;
        o.trig_state(k) = 3;
        o.ch_name_x(k) = 11;
        o.ch_GND_offset(k) = 60;
        o.trig_edge(k) = 1;
    }
}

// Samples are checked only at the first, middle and last index. Array_mem_old of -1 and
// t_sampling_timer_x of -1.0 mark the cleared state, not zero.
void ExpectMemoriesCleared(const Oscilloscope& o) {
    for (int32_t i : {0, 1500, 3000}) {
        for (int32_t k = 1; k <= 6; ++k) {
            EXPECT_EQ(o.Array_mem_ch(k)(i), 0.0) << k << " " << i;
            EXPECT_EQ(o.Array_y_ch(k)(i), 0) << k << " " << i;
        }
        EXPECT_EQ(o.Array_mem_time(i), 0.0) << i;
        EXPECT_EQ(o.Array_x(i), 0) << i;
    }
    EXPECT_EQ(o.Array_mem_now, 0);
    EXPECT_EQ(o.Array_mem_old, -1);
    EXPECT_EQ(o.Array_xy_now, 0);
    EXPECT_EQ(o.Array_xy_max, 0);
    EXPECT_EQ(o.t_sampling_timer_x, -1.0);
    EXPECT_EQ(o.t_sampling_time, 10.0);
    EXPECT_EQ(o.trig_ch_now, 0);
    EXPECT_EQ(o.trig_mem_array, 0);
    for (int32_t k = 0; k <= 6; ++k) {
        EXPECT_EQ(o.trig_state(k), 0);
        EXPECT_EQ(o.trig_value(k), 0.0);
        EXPECT_EQ(o.trig_time(k), 0.0);
        EXPECT_EQ(o.trig_Single_cnt(k), 0);
    }
}

// What neither reset touches: the layout, the capture names, the recorder times and trig_edge.
void ExpectLayoutNamesAndRecorderKept(const Oscilloscope& o) {
    EXPECT_EQ(o.grid_width, 31);
    EXPECT_EQ(o.graph_x_start, 7);
    EXPECT_EQ(o.graph_y_start, 21);
    EXPECT_EQ(o.graph_y_string_space, 55);
    EXPECT_EQ(o.graph_height, 262);
    EXPECT_EQ(o.graph_width, 518);
    EXPECT_EQ(o.Squares_x, 18);
    EXPECT_EQ(o.Squares_y, 10);
    EXPECT_EQ(o.picturebox_width, 525);
    EXPECT_EQ(o.picturebox_height, 321);
    EXPECT_EQ(o.date_x_start, 8);
    EXPECT_EQ(o.trig_x_V_Position, 247);
    EXPECT_EQ(o.Oscillo_mode, 1);
    EXPECT_EQ(o.fp_FileName_Date, "26121509");
    EXPECT_EQ(o.fp_FileName_No_L, 3);
    EXPECT_EQ(o.f_FileName_No_S, "002");
    EXPECT_EQ(o.f_FolderName, "test_bmp");
    EXPECT_EQ(o.fa_FilePass, "/v/Oa26121509-001.avi");
    EXPECT_EQ(o.t_Recorder_timer, 4'000'000'000LL);
    EXPECT_EQ(o.t_Recorder_timer_MAX, 1'382'400'000LL);
    for (int32_t k = 0; k <= 6; ++k) {
        EXPECT_EQ(o.ch_name_x(k), 11);
        EXPECT_EQ(o.ch_GND_offset(k), 60);
        EXPECT_EQ(o.trig_edge(k), 1);
    }
}

TEST(Oscilloscope, DefaultsOfANewObject) {
    // The folder seam is built before Defaulted() runs, and the default log path is expected to
    // equal its first folder.
    const testsupport::SpecialFolders folders("/opt/brivane", "", "");
    const auto o = Defaulted();

    EXPECT_EQ(o->t_ch_MAX, 6);
    EXPECT_EQ(o->t_memory_MAX, 3000);
    EXPECT_EQ(o->t_sampling_per_div, 100);
    EXPECT_EQ(o->sch_Position_div, 8);
    EXPECT_EQ(o->sch_time_div, 1000);
    EXPECT_EQ(o->sch_time_div_unit, 1);
    EXPECT_EQ(o->t_LogSaveFilePath_mode, 0);
    EXPECT_EQ(o->t_LogSaveFilePath, "/opt/brivane");
    EXPECT_EQ(o->t_LogSave_subFolder, 0);
    EXPECT_EQ(o->t_Recorder, 0);
    ExpectMemoriesCleared(*o);

    // One colour for each index 0 to 6; index 0 is black.
    const uint32_t colours[] = {0, 0x0000FFFF, 0x0080FF80, 0x00FF00FF, 0x00FFFF00, 0x00E0E0E0, 0x000080FF};
    for (int32_t k = 0; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(o->sch_LineColor(k), colours[k]);
        EXPECT_EQ(o->sch_ch_Enable(k), 1);
        EXPECT_EQ(o->sch_Volt_div(k), 1.0);
        EXPECT_EQ(o->sch_GND_div(k), 1);
        EXPECT_EQ(o->sch_Trigger(k), 0);
        EXPECT_EQ(o->sch_Triggermode(k), 0);
        EXPECT_EQ(o->sch_Single_Count(k), 1);
        EXPECT_EQ(o->sch_Delay_time(k), 200);
        EXPECT_EQ(o->sch_TriggerType(k), 0);
        EXPECT_EQ(o->sch_Ch_Snapshot(k), 0);
        EXPECT_EQ(o->sch_Reserved(k), 0);
        EXPECT_EQ(o->sch_value_type(k), 0);
        EXPECT_EQ(o->sch_Trigger_Value(k), 3.0);
        EXPECT_EQ(o->sch_Threshold_Value(k), 0.3);
    }
}

// The sampling per division is the time per division / 10, rounded half to even. For example, 25
// gives 2.5, rounded to 2; 35 gives 3.5, rounded to 4; 1 gives 0.1, rounded to 0.
TEST(Oscilloscope, SamplingPerDivisionRoundsHalvesToEven) {
    const struct {
        int32_t time_div;
        int32_t per_div;
    } cases[] = {{25, 2}, {35, 4}, {15, 2}, {1, 0}, {1000, 100}, {86'400'000, 8'640'000}};
    auto o = Defaulted();
    for (const auto& c : cases) {
        o->sch_time_div = c.time_div;
        // Memory_ALL_Clear recomputes t_sampling_per_div from sch_time_div, so the time is set
        // before each clear.
        o->Memory_ALL_Clear();
        EXPECT_EQ(o->t_sampling_per_div, c.per_div) << c.time_div;
    }
}

TEST(Oscilloscope, MemoryClearKeepsSettingsLayoutAndNames) {
    auto o = std::make_unique<Oscilloscope>();
    Dirty(*o);
    o->Memory_ALL_Clear();

    ExpectMemoriesCleared(*o);
    // 25 comes from Dirty's sch_time_div of 250, which the clear keeps.
    EXPECT_EQ(o->t_sampling_per_div, 25);
    ExpectLayoutNamesAndRecorderKept(*o);
    EXPECT_EQ(o->t_ch_MAX, 4);
    EXPECT_EQ(o->t_memory_MAX, 77);
    EXPECT_EQ(o->sch_Position_div, 17);
    // The time unit keeps Dirty's 0 instead of the default 1.
    EXPECT_EQ(o->sch_time_div_unit, 0);
    EXPECT_EQ(o->t_LogSaveFilePath, "/chosen");
    EXPECT_EQ(o->t_Recorder, 1);
    for (int32_t k = 0; k <= 6; ++k) {
        EXPECT_EQ(o->sch_ch_Enable(k), 0);
        EXPECT_EQ(o->sch_LineColor(k), 0x00123456u);
        EXPECT_EQ(o->sch_Trigger(k), 1);
        EXPECT_EQ(o->sch_Reserved(k), 42);
        EXPECT_EQ(o->sch_Trigger_Value(k), -1.0);
    }
}

// Param_ALL_Default restores the settings, but sch_Reserved and the colour of index 0 keep Dirty's
// values, while index 6 gets its default colour back.
TEST(Oscilloscope, DefaultsResetKeepsReservedColourZeroLayoutAndNames) {
    auto o = std::make_unique<Oscilloscope>();
    Dirty(*o);
    o->Param_ALL_Default();

    ExpectMemoriesCleared(*o);
    ExpectLayoutNamesAndRecorderKept(*o);
    // 100 follows from the reset time per division of 1000.
    EXPECT_EQ(o->t_sampling_per_div, 100);
    EXPECT_EQ(o->t_ch_MAX, 6);
    EXPECT_EQ(o->t_memory_MAX, 3000);
    EXPECT_EQ(o->sch_Position_div, 8);
    EXPECT_EQ(o->t_LogSaveFilePath_mode, 0);
    EXPECT_EQ(o->t_Recorder, 0);
    EXPECT_EQ(o->sch_LineColor(0), 0x00123456u);
    EXPECT_EQ(o->sch_LineColor(6), 0x000080FFu);
    for (int32_t k = 0; k <= 6; ++k) {
        EXPECT_EQ(o->sch_Reserved(k), 42);
        EXPECT_EQ(o->sch_ch_Enable(k), 1);
        EXPECT_EQ(o->sch_Threshold_Value(k), 0.3);
    }
}

// The numbered accessors read the same storage as the indexed picks. A fresh object's untouched
// channel 2 reads 0.0.
TEST(Oscilloscope, ChannelPicksAndIndicesOutsideTheMembersAreRefused) {
    auto o = std::make_unique<Oscilloscope>();
    o->Array_mem_ch(3)(3000) = 1.25;
    o->Array_y_ch(6)(0) = -7;
    EXPECT_EQ(o->Array_mem_ch3(3000), 1.25);
    EXPECT_EQ(o->Array_y_ch6(0), -7);
    EXPECT_EQ(o->Array_mem_ch2(3000), 0.0);

    // Channel picks and indices outside their ranges throw std::out_of_range rather than reading
    // outside the arrays.
    EXPECT_THROW(o->Array_mem_ch(0), std::out_of_range);
    EXPECT_THROW(o->Array_y_ch(7), std::out_of_range);
    EXPECT_THROW(o->Array_x(3001), std::out_of_range);
    EXPECT_THROW(o->sch_Volt_div(-1), std::out_of_range);
    EXPECT_THROW(o->trig_state(7), std::out_of_range);
}

}  // namespace
