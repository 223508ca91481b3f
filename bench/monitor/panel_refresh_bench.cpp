// The real 50-channel panel as the tick refreshes it: its labels set by the tick and painted into
// the offscreen platform's window image, with short values and with long ones; and the tick's
// spacing while a device floods the bus, beside a replay of the same frames in real time.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <ctime>
#include <string>

#include "acquisition/can_read_db.h"
#include "acquisition/excel_output_db.h"
#include "acquisition/form_bg.h"
#include "acquisition/frame_filing.h"
#include "bench/clocks.h"
#include "bench/companion_library.h"
#include "bench/monitor/fifty_channels.h"
#include "monitor/channel_panels.h"
#include "settings/elm327_info.h"
#include "settings/log_format.h"
#include "tests/acquisition/first_devices.h"
#include "tests/monitor/panel_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_bus.h"

namespace {

// The one device of the bus: a CANUSB adapter.
constexpr const char* kDevice = "[canusb]\nserial = BENCH001\n";

// The program around a shown 50-channel panel, its device list from the bus.
struct ShownPanel {
    explicit ShownPanel(Values values) {
        bus.Describe(kDevice);
        DefineChannels(host.device, values);
        host.device.t_LogSave_Enable = 0;
        host.SearchDevices();
        panel.show();
        QCoreApplication::processEvents();
    }
    // Paints what the last changes left to paint.
    static void Paint() { QCoreApplication::processEvents(); }

    // Loaded before the bus points the program at the drivers built in the tree.
    struct CompanionLibraryFirst {
        CompanionLibraryFirst() { LoadCompanionLibrary(); }
    } library;
    testsupport::VirtualBus bus;
    testsupport::TempFolder program{"panel_bench"};
    paneltest::PanelHost host{program.Path().string()};
    FormView_50ch panel{host};
};

// A shown panel whose channels all have a frame filed, ticked as a session ticks it.
struct TickedPanel : ShownPanel {
    explicit TickedPanel(Values values) : ShownPanel(values), bg(host.AcquisitionWindow()), table(bg.Rx_CANDATA()) {
        panel.RxFlag = 1;
        TimeUnwrap unwrap(60000);
        for (int i = 0; i < kChannels; ++i) {
            ReceivedFrame frame{0x100 + 2 * i, 0, 8, {0x12, static_cast<uint8_t>(i)}, 1.0 * i};
            FileFrame(table, host.device, unwrap, frame, 0);
        }
    }
    ~TickedPanel() {
        bg.TimerBackView.setEnabled(false);
        panel.RxFlag = 0;
    }

    // One tick in which every channel has a new frame with a new value: the values, statistics
    // and lamps set, then painted. Returns the processor seconds it took.
    double Tick() {
        time += 30;
        ++step;
        for (int16_t slot = 0; slot < kChannels; ++slot) {
            table.CAN29_ReceivedTime(slot) = time;
            table.CAN29_Data2(slot) = static_cast<uint8_t>(step + 37 * slot);
        }
        return Timed(CLOCK_THREAD_CPUTIME_ID, [&] {
            bg.TimerBackView.setEnabled(true);
            bg.RunPendingTick();
            Paint();
        });
    }

    FormBG& bg;
    CAN_ReadDB& table;
    double time = 1000;
    uint8_t step = 0;
};

// Two shown panels, one with short values and one with long ones, ticked in turn: the processor
// time of a tick of each, and the ratio of the long values' time to the short ones'.
void BM_PanelRefresh(benchmark::State& state) {
    TickedPanel short_values(kShort);
    TickedPanel long_values(kLong);
    double short_seconds = 0;
    double long_seconds = 0;
    for (auto _ : state) {
        short_seconds += short_values.Tick();
        long_seconds += long_values.Tick();
    }
    const auto ticks = static_cast<double>(state.iterations());
    state.counters["short_values_us"] = 1e6 * short_seconds / ticks;
    state.counters["long_values_us"] = 1e6 * long_seconds / ticks;
    state.counters["long_to_short"] = long_seconds / short_seconds;
}
BENCHMARK(BM_PanelRefresh)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

// A session of `ms` milliseconds on the adapter with the panel shown and a CSV log row on
// every tick: the milliseconds from one tick to the next.
double TickSpacing(ShownPanel& shown, int ms) {
    FormBG& bg = shown.host.AcquisitionWindow();
    QTimer::singleShot(ms, [&] { shown.panel.RxFlag = 0; });
    QElapsedTimer wall;
    wall.start();
    sessiontest::FirstDevices devices("BENCH001");
    devices.Session(bg, shown.panel, sessiontest::Vendor::Canusb);
    bg.TimerBackView.setEnabled(false);
    const int32_t ticks = bg.Excel_DB().Excel_DB_ArayyCounter;
    return ticks > 0 ? static_cast<double>(wall.elapsed()) / ticks : 0;
}

// The 50-channel panel with long values during a flood (the frame log replayed as fast as it is
// read, looped) and during a replay of the same frames in real time (8000 a second), in turn:
// the tick's spacing in each, and their ratio.
void BM_PanelTickSpacingDuringFlood(benchmark::State& state) {
    ShownPanel shown(kLong);
    ELM327_Info& device = shown.host.device;
    device.t_LogSave_Enable = 1;
    device.t_LogSaveFormat = log_format::kCsv;
    device.t_LogSaveFilePath_mode = 2;
    device.t_LogSaveFilePath = shown.bus.Folder();
    device.t_LogSampling = 0;
    constexpr int kSeconds = 4;
    shown.bus.File("frames.log", FrameLog(kSeconds + 1));
    double flood = 0;
    double real_time = 0;
    for (auto _ : state) {
        for (const bool flooding : {false, true, true, false}) {
            shown.bus.Describe(std::string(kDevice) + "log = frames.log\n" +
                               (flooding ? "replay = fast\nloop = yes\n" : ""));
            (flooding ? flood : real_time) += TickSpacing(shown, kSeconds * 1000);
        }
    }
    state.counters["flood_tick_ms"] = flood / 2;
    state.counters["real_time_tick_ms"] = real_time / 2;
    state.counters["spacing_ratio"] = flood / real_time;
}
BENCHMARK(BM_PanelTickSpacingDuringFlood)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
