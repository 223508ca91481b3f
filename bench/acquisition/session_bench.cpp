// The receive path as a session runs it: frames per second from a driver library in fast replay
// to the filed table, beside the same loop without the flood rule, and the CPU an idle session
// takes.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTimer>
#include <charconv>
#include <cstdint>
#include <ctime>

#include "acquisition/can_read_db.h"
#include "acquisition/excel_output_db.h"
#include "acquisition/form_bg.h"
#include "acquisition/frame_filing.h"
#include "bench/alternating_pairs.h"
#include "bench/clocks.h"
#include "bench/companion_library.h"
#include "can/driver_api.h"
#include "can/frame_reads.h"
#include "platform/win/events.h"
#include "settings/elm327_info.h"
#include "settings/log_format.h"
#include "tests/acquisition/first_devices.h"
#include "tests/support/fake_monitor.h"
#include "tests/support/virtual_bus.h"
#include "valuelib/binding/mervic_binding.h"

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
    // Logging on, as CSV files into the bus folder.
    void LogCsv() {
        device.t_LogSave_Enable = 1;
        device.t_LogSaveFormat = log_format::kCsv;
        device.t_LogSaveFilePath_mode = 2;
        device.t_LogSaveFilePath = bus.Folder();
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

int32_t HandleOf(const std::string& text) {
    int32_t handle = 0;
    std::from_chars(text.data(), text.data() + text.size(), handle);
    return handle;
}

// The receive loop without the flood rule, the reference beside the receive path: the same driver
// reads (the handle read again on every pass), filing with the filing's read time and the same
// table, and the window system runs only on a pass without a frame. The device is opened and
// closed straight through the bindings; the table and the log buffers are emptied as a session
// empties them.
void PlainSession(SessionBench& s, Vendor vendor) {
    sessiontest::FirstDevices& d = s.devices;
    CAN_ReadDB& table = s.bg.Rx_CANDATA();
    table.Param_ALL_Clear();
    s.bg.Excel_DB().Param_ALL_Clear();
    s.panel.RxFlag = 1;
    const auto loop = [&](auto read, double wrap_ms) {
        TimeUnwrap unwrap(wrap_ms);
        ReceivedFrame frame;
        while (s.panel.RxFlag == 1) {
            if (read(frame) == FrameRead::Frame && FileFrame(table, s.device, unwrap, frame, mervic::qx_timeGetTime()))
                continue;
            win::DoEventsOrWait(1);
        }
    };
    switch (vendor) {
        case Vendor::Canusb: {
            d.CAN_d.CAN_USB_Handle =
                can::canusb_Open(d.CAN_d.CAN_USB_SelectSerial.c_str(), d.CAN_u.CAN_BAUD_500K.c_str(),
                                 static_cast<uint32_t>(d.CAN_u.CANUSB_ACCEPTANCE_CODE_ALL),
                                 static_cast<uint32_t>(d.CAN_u.CANUSB_ACCEPTANCE_MASK_ALL),
                                 static_cast<uint32_t>(d.CAN_u.CANUSB_FLAG_TIMESTAMP));
            CanusbReader reader(d.CAN_u);
            loop([&](ReceivedFrame& frame) { return reader.Read(d.CAN_d.CAN_USB_Handle, frame); }, 60000);
            can::canusb_Close(d.CAN_d.CAN_USB_Handle);
            break;
        }
        case Vendor::Interface: {
            d.IfCan_d.Interface_CAN_Handle = std::to_string(can::CanOpenPort("IFCAN1"));
            can::CanActivate(HandleOf(d.IfCan_d.Interface_CAN_Handle));
            InterfaceReader reader(d.IfCan_u);
            loop([&](ReceivedFrame& frame) { return reader.Read(HandleOf(d.IfCan_d.Interface_CAN_Handle), frame); },
                 429491);
            can::CanDeactivate(HandleOf(d.IfCan_d.Interface_CAN_Handle));
            can::CanClosePort(HandleOf(d.IfCan_d.Interface_CAN_Handle));
            break;
        }
        case Vendor::Kvaser: {
            d.kvCan_d.KvCAN_Handle = std::to_string(can::canOpenChannel(0, d.kvCan_u.canOPEN_REQUIRE_INIT_ACCESS));
            can::canBusOn(HandleOf(d.kvCan_d.KvCAN_Handle));
            KvaserReader reader(d.kvCan_u);
            loop([&](ReceivedFrame& frame) { return reader.Read(HandleOf(d.kvCan_d.KvCAN_Handle), frame); }, 60000);
            can::canBusOff(HandleOf(d.kvCan_d.KvCAN_Handle));
            can::canClose(HandleOf(d.kvCan_d.KvCAN_Handle));
            break;
        }
    }
}

// One session per iteration: open, every frame of the log filed, the disconnect at the loop's
// first pass without a frame after the last frame (the loop also lets events run during a long
// flood, for the tick that falls due), close. Beside each session, untimed, the same frames
// through the loop without the flood rule, before the session and after it in turn, so that a
// machine that slows down or speeds up weighs on both alike. The counters give that loop's rate
// and the median over these pairs of the session's time to the loop's (on this thread's
// processor clock).
void BM_ReceivePathFastReplay(benchmark::State& state) {
    const auto vendor = static_cast<Vendor>(state.range(0));
    SessionBench s;
    for (int16_t i = 0; i < 50; ++i) {
        s.device.ch_CanID(i) = 0x100 + 2 * i;
        s.device.ch_Enable(i) = 1;
    }
    s.bus.File("frames.log", FrameLog());
    s.Describe("log = frames.log\nreplay = fast");
    // A first session loads the driver library, reads the log and makes the log buffers.
    QTimer::singleShot(0, [&] { s.panel.RxFlag = 0; });
    s.Run(vendor);
    QTimer disconnect;
    QObject::connect(&disconnect, &QTimer::timeout, [&] {
        if (LastFrameFiled(s.bg.Rx_CANDATA())) s.panel.RxFlag = 0;
    });
    disconnect.start(0);
    PlainSession(s, vendor);
    const auto session = [&] {
        const double seconds = Timed(CLOCK_THREAD_CPUTIME_ID, [&] { s.Run(vendor); });
        if (s.bg.Rx_CANDATA().CAN29_Received_ID_Counter != 100) state.SkipWithError("frames missing");
        return seconds;
    };
    const auto plain_session = [&] {
        state.PauseTiming();
        const double seconds = Timed(CLOCK_THREAD_CPUTIME_ID, [&] { PlainSession(s, vendor); });
        if (!LastFrameFiled(s.bg.Rx_CANDATA())) state.SkipWithError("frames missing without the flood rule");
        state.ResumeTiming();
        return seconds;
    };
    AlternatingPairs pairs;
    for (auto _ : state) pairs.Measure(session, plain_session);
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["plain_loop_frames_per_second"] = kFrames / pairs.ReferenceSeconds();
    state.counters["time_ratio_to_plain_loop"] = pairs.MedianRatio();
}
// Arg: 1 CANUSB, 2 Interface, 3 Kvaser.
BENCHMARK(BM_ReceivePathFastReplay)->DenseRange(1, 3)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// Five seconds of a device that floods the bus (fast replay, looped) while 50 shown channels
// with statistics are refreshed and a CSV log row is taken on every tick: how often the 30 ms
// tick ran, a second.
void BM_TicksDuringFlood(benchmark::State& state) {
    SessionBench s;
    s.LogCsv();
    s.device.t_LogSampling = 0;
    for (int16_t i = 0; i < 50; ++i) {
        s.device.ch_CanID(i) = 0x100 + 2 * i;
        s.device.ch_Enable(i) = 1;
        s.device.ch_analysis(i) = 1;
        s.device.ch_StartByte(i) = 1;
        s.device.ch_StartBit(i) = 1;
        s.device.ch_DataLength(i) = 16;
    }
    s.bus.File("frames.log", FrameLog());
    s.Describe("log = frames.log\nreplay = fast\nloop = yes");
    for (auto _ : state) {
        QElapsedTimer wall;
        QTimer::singleShot(5000, [&] { s.panel.RxFlag = 0; });
        wall.start();
        s.Run(static_cast<Vendor>(state.range(0)));
        const double seconds = static_cast<double>(wall.elapsed()) / 1000.0;
        state.counters["ticks_per_second"] = s.bg.Excel_DB().Excel_DB_ArayyCounter / seconds;
    }
}
// Arg: 1 CANUSB, 2 Interface, 3 Kvaser.
BENCHMARK(BM_TicksDuringFlood)->DenseRange(1, 3)->Iterations(1)->Unit(benchmark::kSecond);

// Ten seconds of a session on a silent bus with 50 channels defined and logging on (CSV):
// the CPU the process used, as a share of one core.
void BM_IdleSessionCpu(benchmark::State& state) {
    SessionBench s;
    s.LogCsv();
    for (int16_t i = 0; i < 50; ++i) s.device.ch_Enable(i) = 1;
    s.Describe("");
    // A first short session loads the driver library and makes the log buffers.
    QTimer::singleShot(100, [&] { s.panel.RxFlag = 0; });
    s.Run(Vendor::Kvaser);
    for (auto _ : state) {
        QTimer::singleShot(10000, [&] { s.panel.RxFlag = 0; });
        const double cpu_before = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        const double wall = Timed(CLOCK_MONOTONIC, [&] { s.Run(Vendor::Kvaser); });
        state.counters["cpu_percent_of_one_core"] = 100.0 * (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_before) / wall;
    }
}
BENCHMARK(BM_IdleSessionCpu)->Iterations(1)->Unit(benchmark::kSecond);

// The floor under the figure above on this machine.
void BM_OneMillisecondSleepLoopCpu(benchmark::State& state) {
    for (auto _ : state) state.counters["cpu_percent_of_one_core"] = SleepLoopCpuPercent(10);
}
BENCHMARK(BM_OneMillisecondSleepLoopCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
