#pragma once
#include <cstdint>
#include <string>

#include "common/date_text.h"
#include "common/indexed_array.h"

namespace scope {

// Capture files, by prefix and extension: snapshots "Os" and trigger snapshots "Ot" (.bmp) share
// one numbering; videos "Oa" (.avi) and panorama snapshots "Op" (.bmp) have their own.
enum class CaptureKind : int32_t { kSnapshot = 0, kTriggerSnapshot = 1, kVideo = 2, kPanorama = 3 };

// Whether the search for a free capture name lets the window system process pending events
// between two taken names. The sampling path never does: a click handled inside it could take the
// same names or close the recording that is being renewed.
enum class NameSearch { kLetEventsRun, kNoEvents };

// The oscilloscope's one data object: settings of six channels, time base and triggers, the sample
// ring memories, the pixel positions of the latest conversion, the trigger state, the screen layout
// and the naming state of capture files. It draws nothing. Channels are numbered 1 .. 6 and use
// index k of every per-channel member; index 0 exists, is set by the defaults and saved, and is never
// shown. Colours are 0x00BBGGRR, times are milliseconds of the millisecond clock.
//
// A new object holds 0 and empty texts everywhere; start-up loads the defaults with Param_ALL_Default.
// The object is large (the ring memories) and shared by reference: create it once, on the heap.
class Oscilloscope {
public:
    static constexpr int32_t kChannelSlots = 7;    // indices 0 .. 6
    static constexpr int32_t kMemorySlots = 3001;  // indices 0 .. 3000

    // An index outside a member throws std::out_of_range.
    template <typename T>
    using PerChannel = common::IndexedArray<T, kChannelSlots, common::ThrowingIndex>;
    template <typename T>
    using Ring = common::IndexedArray<T, kMemorySlots, common::ThrowingIndex>;

    Oscilloscope() = default;
    Oscilloscope(const Oscilloscope&) = delete;
    Oscilloscope& operator=(const Oscilloscope&) = delete;

    // Empties the ring memories and pixel arrays and disarms the triggers; keeps the settings, the
    // layout, trig_edge, the recorder times and the capture names. Run at every connect.
    void Memory_ALL_Clear();

    // Loads every default setting, then empties the memories (Memory_ALL_Clear). Keeps sch_Reserved,
    // sch_LineColor(0), the layout, the capture names, the recorder times and trig_edge.
    void Param_ALL_Default();

    // --- Capture names and folders ---

    // The folder captures go to: by t_LogSaveFilePath_mode the program folder (0, and any value a
    // damaged settings file brings), the desktop (1) or t_LogSaveFilePath (2), which falls back to
    // the desktop, stored there, when it is empty or names no folder.
    std::string CaptureFolder();

    // Chooses the next free name of a kind and stores it in the kind's family members (date text,
    // number, number text, path). The numbering goes on from the family's last number within the
    // same date text and starts again at 1 with a new one; a name whose file exists is passed over,
    // up to 10000, which is handed out even when taken (the writer then refuses it). Snapshots take
    // the present local time; the other kinds the given time record. Files go into the comment
    // subfolder while that option is on and the subfolder exists, else into the capture folder.
    void Make_FileName(CaptureKind kind, const common::LocalTime& time, NameSearch search);

    // "yymmddhh" of a time record.
    static std::string Date_String(const common::LocalTime& time);

    // With the subfolder option on and the capture folder present: creates the comment subfolder
    // (the trimmed comment + "_bmp", made fit for a folder name, numbered "-002" ... "-1000" when
    // the name is taken by a folder or a file) and names it in f_FolderName. Otherwise f_FolderName
    // keeps its value.
    void Make_SubFolder(const std::string& comment);

    // Picks a channel's ring memory or pixel array by channel number 1 .. 6 (others throw
    // std::out_of_range).
    Ring<double>& Array_mem_ch(int32_t channel);
    const Ring<double>& Array_mem_ch(int32_t channel) const;
    Ring<int32_t>& Array_y_ch(int32_t channel);
    const Ring<int32_t>& Array_y_ch(int32_t channel) const;

    // --- Counts and sampling ---
    int32_t t_ch_MAX = 0;             // channels looped over: 1 .. t_ch_MAX
    int32_t t_memory_MAX = 0;         // last index of the ring memories and pixel arrays
    int32_t Array_mem_now = 0;        // ring index of the current sample
    int32_t Array_mem_old = 0;        // ring index of the previous sample; -1: none yet
    int32_t t_sampling_per_div = 0;   // sch_time_div / 10, halves to even
    double t_sampling_timer_x = 0.0;  // clock time of the latest sample; -1: none yet
    double t_sampling_time = 0.0;     // least ms between two samples
    int32_t Array_xy_now = 0;
    int32_t Array_xy_max = 0;

    // --- Saved settings (os_conf.dat) ---
    int32_t sch_Position_div = 0;        // trigger position, divisions from the left grid edge
    int32_t sch_time_div = 0;            // ms per division
    int32_t sch_time_div_unit = 0;       // shown as 0 ms, 1 seconds, 2 minutes
    int32_t t_LogSaveFilePath_mode = 0;  // capture folder: 0 program folder, 1 desktop, 2 t_LogSaveFilePath
    std::string t_LogSaveFilePath;       // chosen capture folder (UTF-8, no trailing separator)
    int32_t t_LogSave_subFolder = 0;     // 1: captures go into the comment subfolder

    // --- Latest trigger ---
    int32_t trig_ch_now = 0;     // channel of the latest trigger; 0: none
    int32_t trig_mem_array = 0;  // ring index of the latest trigger sample

    // --- Screen layout, written by the layout of the screen (pixels) ---
    int32_t grid_width = 0;            // pixels per division
    int32_t graph_x_start = 0;         // x of the leftmost grid line
    int32_t graph_y_start = 0;         // y of the top grid line
    int32_t graph_y_string_space = 0;  // pixels kept free under the grid for the legends
    int32_t graph_height = 0;          // one below the bottom grid line
    int32_t graph_width = 0;           // one right of the rightmost grid line
    int32_t Squares_x = 0;             // grid columns
    int32_t Squares_y = 0;             // horizontal grid lines
    int32_t picturebox_width = 0;      // screen picture size, also the video frame size
    int32_t picturebox_height = 0;
    int32_t date_x_start = 0;
    int32_t trig_x_V_Position = 0;  // x of the trigger position
    int32_t Oscillo_mode = 0;       // 0 free-run, 1 trigger display

    // --- Capture names, kept for the whole run (not saved) ---
    std::string fp_FileName_Date;  // panorama bitmaps "Op"
    std::string fp_FileName_No_S;
    int32_t fp_FileName_No_L = 0;
    std::string fp_FilePass;
    std::string f_FileName_Date;  // snapshots "Os" and trigger snapshots "Ot"
    std::string f_FileName_No_S;
    int32_t f_FileName_No_L = 0;
    std::string f_FolderName;  // comment subfolder of the latest connect
    std::string f_FilePass;
    std::string fa_FileName_Date;  // videos "Oa"
    std::string fa_FileName_No_S;
    int32_t fa_FileName_No_L = 0;
    std::string fa_FilePass;

    // --- Recorder of the free-run display ---
    int32_t t_Recorder = 0;            // saved: 0 off, 1 video, 2 panorama snapshots
    int64_t t_Recorder_timer = 0;      // reference time in whole ms of the clock; 0: not started
    int64_t t_Recorder_timer_MAX = 0;  // ms between two recorder actions

    // --- Ring memories (0 .. 3000) and pixel arrays of the latest conversion ---
    Ring<double> Array_mem_ch1, Array_mem_ch2, Array_mem_ch3, Array_mem_ch4, Array_mem_ch5, Array_mem_ch6;
    Ring<double> Array_mem_time;  // clock time of each sample; 0: not written since the clear
    Ring<int32_t> Array_y_ch1, Array_y_ch2, Array_y_ch3, Array_y_ch4, Array_y_ch5, Array_y_ch6;
    Ring<int32_t> Array_x;  // x of point i, shared by all channels

    // --- Per-channel settings (0 .. 6), saved ---
    PerChannel<int32_t> sch_ch_Enable;       // 1 shown, 0 hidden
    PerChannel<uint32_t> sch_LineColor;      // trace, ground mark and legend colour
    PerChannel<double> sch_Volt_div;         // value units per division
    PerChannel<int32_t> sch_GND_div;         // zero line, divisions above the bottom grid line
    PerChannel<int32_t> sch_Trigger;         // 1: trigger on (any such channel selects trigger mode)
    PerChannel<int32_t> sch_Triggermode;     // 0 Auto, 1 Single
    PerChannel<int32_t> sch_Single_Count;    // captures allowed in Single mode
    PerChannel<int32_t> sch_Delay_time;      // ms a completed capture is held
    PerChannel<int32_t> sch_TriggerType;     // 0 rising, 1 falling, 2 both
    PerChannel<int32_t> sch_Ch_Snapshot;     // 1: a completed capture saves a bitmap
    PerChannel<int32_t> sch_Reserved;        // only stored and loaded
    PerChannel<int32_t> sch_value_type;      // 0 current, 1 minimum, 2 maximum, 3 average
    PerChannel<double> sch_Trigger_Value;    // trigger level
    PerChannel<double> sch_Threshold_Value;  // hysteresis before the trigger re-arms

    // --- Trigger state (0 .. 6) ---
    PerChannel<int32_t> trig_Single_cnt;  // captures taken in Single mode
    PerChannel<double> trig_value;        // value at the trigger moment
    PerChannel<double> trig_time;         // clock time of the trigger
    PerChannel<int32_t> trig_state;       // 0 armed, 1 capturing, 2 complete, 3 holding

    // --- Legend layout (0 .. 6), written by the layout of the screen ---
    PerChannel<int32_t> ch_name_x, ch_name_y;  // first legend line
    PerChannel<int32_t> ch_info_x, ch_info_y;  // second legend line
    PerChannel<int32_t> ch_value_x;            // x of the current-value text
    PerChannel<int32_t> ch_GND_offset;         // zero line height above the bottom grid line

    PerChannel<int32_t> trig_edge;  // direction of the latest crossing in both-edge mode

private:
    void Trigger_Value_Default();
    void Threshold_Value_Default();
};

}  // namespace scope
