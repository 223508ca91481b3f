// The receive path as a session runs it: frames per second from a driver library in fast replay
// to the filed table, and the CPU an idle session takes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <ctime>

#include "acquisition/can_read_db.h"
#include "acquisition/form_bg.h"
#include "bench/companion_library.h"
#include "settings/elm327_info.h"
#include "settings/log_format.h"
#include "tests/acquisition/first_devices.h"
#include "tests/support/fake_monitor.h"
#include "tests/support/virtual_bus.h"

namespace {

using sessiontest::Vendor;

// The settings, the vendor objects with the first device of each vendor selected, a panel and
// its acquisition window; logging off unless a benchmark turns it on.
struct SessionBench {
    SessionBench() {
        device.t_LogSave_Enable = 0;
        device.t_ViewCh = 50;
        panel.device = &device;
        bg.device = &device;
        bg.obj_Form = &panel;
    }
    void Describe(const std::string& keys) {
        bus.Describe("[canusb]\nserial = BENCH001\n" + keys + "\n[interface]\nport = 1\n" + keys +
                     "\n[kvaser]\nchannel = 0\n" + keys + "\n");
    }
    void Run(Vendor vendor) {
        devices.Session(bg, panel, vendor);
        bg.TimerBackView.setEnabled(false);
    }

    struct CompanionLibraryFirst {
        CompanionLibraryFirst() { LoadCompanionLibrary(); }
    } library;
    testsupport::VirtualBus bus;
    ELM327_Info device{"/opt/brivane"};
    sessiontest::FirstDevices devices{"BENCH001"};
    testsupport::FakeMonitor panel{50, testsupport::FakeMonitor::Keep::Nothing};
    FormBG bg;
};

// Frames of 100 identifiers in turn, 50 of them bound to shown channels.
constexpr int kFrames = 500000;

std::string FrameLog() {
    std::string text;
    text.reserve(static_cast<size_t>(kFrames) * 40);
    char line[64];
    for (int i = 0; i < kFrames; ++i) {
        std::snprintf(line, sizeof line, "(%d.%06d) can0 %03X#%016X\n", 1 + i / 1000000, i % 1000000, 0x100 + i % 100,
                      i);
        text += line;
    }
    return text;
}

// The last frame of the log carries its own number, kFrames - 1, in its data bytes.
bool LastFrameFiled(const CAN_ReadDB& table) {
    const int32_t position = table.CAN29_Received_ID_Search(0x100 + (kFrames - 1) % 100, 0);
    if (position < 0) return false;
    uint64_t number = 0;
    for (const uint8_t byte : table.CAN29_Data(static_cast<int16_t>(table.CAN29_ArrayNo(position))))
        number = number << 8 | byte;
    return number == kFrames - 1;
}

// One session per iteration: open, every frame of the log filed, the disconnect at the loop's
// first pass without a frame after the last frame (the loop also lets events run during a long
// flood), close.
void BM_ReceivePathFastReplay(benchmark::State& state) {
    SessionBench s;
    for (int16_t i = 0; i < 50; ++i) {
        s.device.ch_CanID(i) = 0x100 + 2 * i;
        s.device.ch_Enable(i) = 1;
    }
    s.bus.File("frames.log", FrameLog());
    s.Describe("log = frames.log\nreplay = fast");
    // A first session loads the driver library, reads the log and makes the log buffers.
    QTimer::singleShot(0, [&] { s.panel.RxFlag = 0; });
    s.Run(static_cast<Vendor>(state.range(0)));
    QTimer disconnect;
    QObject::connect(&disconnect, &QTimer::timeout, [&] {
        if (LastFrameFiled(s.bg.Rx_CANDATA())) s.panel.RxFlag = 0;
    });
    disconnect.start(0);
    for (auto _ : state) {
        s.Run(static_cast<Vendor>(state.range(0)));
        if (s.bg.Rx_CANDATA().CAN29_Received_ID_Counter != 100) state.SkipWithError("frames missing");
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
// Arg: 1 CANUSB, 2 Interface, 3 Kvaser.
BENCHMARK(BM_ReceivePathFastReplay)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Ten seconds of a session on a silent bus with 50 channels defined and logging on (CSV):
// the CPU the process used, as a share of one core.
void BM_IdleSessionCpu(benchmark::State& state) {
    SessionBench s;
    s.device.t_LogSave_Enable = 1;
    s.device.t_LogSaveFormat = log_format::kCsv;
    s.device.t_LogSaveFilePath_mode = 2;
    s.device.t_LogSaveFilePath = s.bus.Folder();
    for (int16_t i = 0; i < 50; ++i) s.device.ch_Enable(i) = 1;
    s.Describe("");
    // A first short session loads the driver library and makes the log buffers.
    QTimer::singleShot(100, [&] { s.panel.RxFlag = 0; });
    s.Run(Vendor::Kvaser);
    for (auto _ : state) {
        QElapsedTimer wall;
        QTimer::singleShot(10000, [&] { s.panel.RxFlag = 0; });
        const double cpu_before = ProcessCpuSeconds();
        wall.start();
        s.Run(Vendor::Kvaser);
        const double cpu = ProcessCpuSeconds() - cpu_before;
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / (static_cast<double>(wall.elapsed()) / 1000.0);
    }
}
BENCHMARK(BM_IdleSessionCpu)->Iterations(1)->Unit(benchmark::kSecond);

// The floor under the figure above on this machine: a loop that only sleeps 1 ms at a time.
void BM_OneMillisecondSleepLoopCpu(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer wall;
        const double cpu_before = ProcessCpuSeconds();
        wall.start();
        const timespec one_ms{0, 1000000};
        while (wall.elapsed() < 10000) nanosleep(&one_ms, nullptr);
        const double cpu = ProcessCpuSeconds() - cpu_before;
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / (static_cast<double>(wall.elapsed()) / 1000.0);
    }
}
BENCHMARK(BM_OneMillisecondSleepLoopCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
