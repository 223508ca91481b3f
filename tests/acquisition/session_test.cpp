// Receive sessions of the channel panels' acquisition window against the driver libraries.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "platform/spreadsheet/excel.h"
#include "platform/win/events.h"
#include "tests/acquisition/session_fixture.h"
#include "tests/support/file_contents.h"

namespace {

using sessiontest::Vendor;
using testing::ElementsAre;

constexpr Vendor kVendors[] = {Vendor::Canusb, Vendor::Interface, Vendor::Kvaser};

// Channel 0 reads 7, 0, 0, 5, 3 from the standard frame 0x100 and channel 1 reads 0x0102 from
// the extended frame 0x100, 250 ms and more apart so that every frame meets a tick of its own.
// A remote frame and an error frame are passed over.
const char* const kFrames =
    "(1000.000000) can0 100#0007\n"
    "(1000.250000) can0 100#0000\n"
    "(1000.300000) can0 00000100#0102\n"
    "(1000.500000) can0 100#0000\n"
    "(1000.750000) can0 100#0005\n"
    "(1000.900000) can0 7FF#R\n"
    "(1000.900000) can0 20000080#0000000000000000\n"
    "(1001.000000) can0 100#0003\n";

// The driver call that closes the vendor's device at the end of a session.
const char* ClosingCall(Vendor vendor) {
    return vendor == Vendor::Canusb ? "canusb_Close" : vendor == Vendor::Interface ? "CanClosePort" : "canClose";
}

// Device clocks that wrap between the third and the fourth frame.
const char* ClockKey(Vendor vendor) { return vendor == Vendor::Interface ? "clock = 429000000" : "clock = 59500"; }

class ReceiveSession : public ::testing::TestWithParam<Vendor> {
protected:
    sessiontest::Session s;
};

TEST_P(ReceiveSession, FilesFramesShowsValuesStatisticsAndLamps) {
    const Vendor vendor = GetParam();
    s.bus.File("frames.log", kFrames);
    s.bus.Describe(std::string("[canusb]\nserial = SER00001\nversion = V1\nlog = frames.log\n") +
                   ClockKey(Vendor::Canusb) + "\n[interface]\nport = 1\nlog = frames.log\n" +
                   ClockKey(Vendor::Interface) + "\n[kvaser]\nchannel = 0\nlog = frames.log\n" +
                   ClockKey(Vendor::Kvaser) + "\n");
    s.DefineChannel(0, 0x100, 0, 1, 1);
    s.DefineChannel(1, 0x100, 1, 1, 0);
    s.DefineChannel(2, 0x200, 0, 1, 1);  // never received
    s.DefineChannel(3, 0x100, 0, 0, 1);  // bound, but disabled
    s.device.t_LogSampling = 1;          // a log row on every tick
    const testsupport::FakeMonitor::Cell& ch0 = s.panel.cells[0];
    // Until a tick after the last frame's has found nothing newer.
    s.Run(vendor,
          [&] { return !ch0.values.empty() && ch0.values.back() == "3" && ch0.lamps.back() == FormBG::kLampOff; });

    // The first frame has receive time 0 and is the channel's first: its 7 shows and starts the
    // statistics.
    EXPECT_THAT(ch0.values, ElementsAre("7", "0", "0", "5", "3"));
    EXPECT_EQ(ch0.minimum, "0");
    EXPECT_EQ(ch0.maximum, "7");
    EXPECT_EQ(ch0.average, "3");
    EXPECT_EQ(ch0.LampsOn(FormBG::kLampOn), 5);
    EXPECT_EQ(ch0.lamps.back(), FormBG::kLampOff);
    const testsupport::FakeMonitor::Cell& ch1 = s.panel.cells[1];
    EXPECT_THAT(ch1.values, ElementsAre("258"));
    EXPECT_EQ(ch1.maximum, "");
    EXPECT_EQ(ch1.LampsOn(FormBG::kLampOn), 1);
    EXPECT_TRUE(s.panel.cells[2].Untouched());
    EXPECT_TRUE(s.panel.cells[3].Untouched());

    // Receive times in ms from the session's first frame, across the device clock's wrap.
    CAN_ReadDB& table = s.bg.Rx_CANDATA();
    EXPECT_EQ(table.CAN29_Received_ID_Counter, 2);
    const auto slot = [&](uint8_t extended) {
        return static_cast<int16_t>(
            table.CAN29_ArrayNo(static_cast<int16_t>(table.CAN29_Received_ID_Search(0x100, extended))));
    };
    EXPECT_EQ(table.CAN29_ReceivedTime(slot(0)), 1000);
    EXPECT_EQ(table.CAN29_ReceivedTime_old(slot(0)), 750);
    EXPECT_EQ(table.CAN29_ReceivedTime(slot(1)), 300);
    EXPECT_EQ(table.CAN29_ReceivedTime_old(slot(1)), 300);
    EXPECT_EQ(table.CAN11_ValueAVG_count(0), 5);

    // After the session: device closed, RxFlag 0, the timer left armed for the last tick.
    EXPECT_EQ(s.panel.RxFlag, 0);
    EXPECT_TRUE(s.bg.TimerBackView.isEnabled());
    EXPECT_THAT(s.panel.protocol, ElementsAre("500k bps"));
    EXPECT_THAT(s.panel.status, ElementsAre("通信中　ログ出力(csv)", "終了処理中"));
    EXPECT_EQ(s.bus.Calls(ClosingCall(vendor)).size(), 1u);
    EXPECT_TRUE(testsupport::FileNames(s.folders.Program()).empty());

    // A session shorter than a buffer gives one file, written by the first tick after it: the
    // connect handler runs it at once, or the armed timer does.
    if (vendor == Vendor::Interface) {
        s.bg.RunPendingTick();
    } else {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !s.bg.TimerBackView.isEnabled(); }));
    }
    EXPECT_FALSE(s.bg.TimerBackView.isEnabled());
    ASSERT_THAT(testsupport::FileNames(s.folders.Program()), ElementsAre("QZ24011513-001.csv"));
    const std::string log = testsupport::ReadFile(s.folders.Program() + "/QZ24011513-001.csv");
    EXPECT_NE(log.find(vendor == Vendor::Interface ? "\r\nVer HW1\r\n" : "\r\nCANUSB SER00001 \x81\x41Ver HW1\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("  \x8e\x9e\x8a\xd4[ms] ,ch1,ch2,ch3,ch4\r\n"), std::string::npos);
    EXPECT_NE(log.find(" , 3 , 258 , 0 , 0\r\n"), std::string::npos);
}

// An identifier sent once, at the very start of the session, has receive time 0 and still shows:
// a channel's first frame is new whatever its time.
TEST_P(ReceiveSession, FramesAtReceiveTimeZeroShowOnce) {
    s.bus.File("start.log",
               "(20.000000) can0 300#1234\n"
               "(20.000000) can0 100#0001\n"
               "(20.000000) can0 100#0002\n"
               "(20.200000) can0 100#0003\n");
    s.Describe("log = start.log");
    s.DefineChannel(0, 0x300, 0, 1, 1);
    s.DefineChannel(1, 0x100, 0, 1, 0);
    s.device.t_LogSampling = 1;
    const testsupport::FakeMonitor::Cell& once = s.panel.cells[0];
    const testsupport::FakeMonitor::Cell& ch1 = s.panel.cells[1];
    s.Run(GetParam(), [&] { return !ch1.values.empty() && ch1.values.back() == "3"; });

    EXPECT_THAT(once.values, ElementsAre("4660"));
    EXPECT_EQ(once.minimum, "4660");
    EXPECT_EQ(once.maximum, "4660");
    EXPECT_EQ(once.average, "4660");
    EXPECT_EQ(once.LampsOn(FormBG::kLampOn), 1);
    EXPECT_EQ(once.lamps.front(), FormBG::kLampOn);
    EXPECT_EQ(once.lamps.back(), FormBG::kLampOff);
    // Both frames at time 0 are filed before the first tick, which shows the later one.
    EXPECT_THAT(ch1.values, ElementsAre("2", "3"));

    s.bg.RunPendingTick();
    const std::string log = testsupport::ReadFile(s.folders.Program() + "/QZ24011513-001.csv");
    EXPECT_NE(log.find(" , 4660 , 3 , 0 , 0\r\n"), std::string::npos);
}

// A device that always has a frame waiting (fast replay, looped) does not keep the rest out:
// the tick logs while the frames keep coming, and the disconnect, which comes from a timer, ends
// the session. (Before, such a session never returned.) The loop lets events run when the tick
// is due, so every time it does the tick runs: a yield that came before the tick was due held
// the tick back a whole period, to half its rate.
TEST_P(ReceiveSession, ADeviceThatNeverPausesLetsEveryDueTickAndTheDisconnectIn) {
    const Vendor vendor = GetParam();
    s.bus.File("flood.log", "(1.000) can0 100#0001\n(1.001) can0 100#0002\n");
    s.Describe("log = flood.log\nreplay = fast\nloop = yes");
    s.device.t_LogSampling = 1;  // a log row on every tick
    // The disconnect timer runs whenever the loop lets events run: after about 300 ms of flood.
    int timer_runs = 0;
    const long long yields_before = win::DoEventsCalls();
    s.Run(vendor, [&] { return ++timer_runs >= 10; });
    const long long yields = win::DoEventsCalls() - yields_before;
    EXPECT_EQ(s.panel.RxFlag, 0);
    EXPECT_EQ(s.bus.Calls(ClosingCall(vendor)).size(), 1u);

    s.bg.RunPendingTick();
    ASSERT_THAT(testsupport::FileNames(s.folders.Program()), ElementsAre("QZ24011513-001.csv"));
    const std::string log = testsupport::ReadFile(s.folders.Program() + "/QZ24011513-001.csv");
    const size_t header = log.find("[ms] ,ch1,ch2,ch3,ch4\r\n");
    ASSERT_NE(header, std::string::npos);
    const long long rows = std::count(log.begin() + static_cast<std::ptrdiff_t>(header), log.end(), '\n') - 1;
    // The yield that takes in the disconnect may run the last tick, which takes no row.
    EXPECT_GE(rows, yields - 1) << "ticks during the flood, one on every yield";
}

const std::string kUnsupportedBitRate = "非対応の通信速度が選択されています。\r\n接続をを終了します。";
const std::string kDeviceFailed = "機器が正常に動作していません。\r\n接続を終了します。";

// The session tells its window, which shows the box; it shows none itself.
void ExpectOneRefusal(const sessiontest::Session& s, const std::string& text) {
    EXPECT_EQ(s.panel.refusals, std::vector<std::string>{text});
    EXPECT_TRUE(s.boxes.calls.empty());
}

TEST(SessionRefusal, UnsupportedBitRateEndsBeforeAnyDriverCall) {
    const std::pair<Vendor, int32_t> cases[] = {
        {Vendor::Interface, 1}, {Vendor::Interface, 6}, {Vendor::Interface, 7},  {Vendor::Kvaser, 1},
        {Vendor::Kvaser, 6},    {Vendor::Canusb, 9},    {Vendor::Interface, -1}, {Vendor::Kvaser, 9},
    };
    for (const auto& [vendor, code] : cases) {
        SCOPED_TRACE(std::string(sessiontest::VendorName(vendor)) + " " + std::to_string(code));
        sessiontest::Session s;
        s.Describe("");
        s.device.t_bitRate = code;
        EXPECT_EQ(s.Run(vendor), 0);
        ExpectOneRefusal(s, kUnsupportedBitRate);
        EXPECT_EQ(s.panel.RxFlag, 0);
        EXPECT_FALSE(s.bg.TimerBackView.isEnabled());
        EXPECT_TRUE(s.bus.Calls().empty());
        EXPECT_TRUE(s.panel.protocol.empty());
        EXPECT_TRUE(s.panel.status.empty());
    }
}

TEST(SessionRefusal, DeviceThatDoesNotOpenEndsTheSession) {
    struct Case {
        Vendor vendor;
        const char* fail;
        std::vector<std::string> calls;
    } cases[] = {
        {Vendor::Canusb,
         "canusb_Open",
         {"canusb_Open canusb:SER00001 bitrate=500 code=0x00000000 mask=0xFFFFFFFF flags=1 -> -2"}},
        {Vendor::Interface,
         "CanOpenPort",
         {"CanOpenPort ifcan:1 name=IFCAN1 -> -1", "CanGetConfig - handle=-1 -> -1073741814",
          "CanClosePort - handle=-1 -> -1073741814", "CanDeactivate - handle=-1 -> -1073741814",
          "CanClosePort - handle=-1 -> -1073741814"}},
        {Vendor::Interface,
         "CanGetConfig",
         {"CanOpenPort ifcan:1 name=IFCAN1 -> 1", "CanGetConfig ifcan:1 handle=1 -> -1073741823",
          "CanClosePort ifcan:1 handle=1 -> 0", "CanDeactivate - handle=-1 -> -1073741814",
          "CanClosePort - handle=-1 -> -1073741814"}},
        {Vendor::Kvaser, "canOpenChannel", {"canOpenChannel kvaser:0 flags=128 -> -15"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fail);
        sessiontest::Session s;
        s.Describe(std::string("fail = ") + c.fail);
        const int32_t status = s.Run(c.vendor);
        ExpectOneRefusal(s, kDeviceFailed);
        EXPECT_EQ(s.panel.RxFlag, 0);
        EXPECT_FALSE(s.bg.TimerBackView.isEnabled());
        EXPECT_EQ(s.bus.Calls(), c.calls);
        if (c.vendor == Vendor::Interface) {
            EXPECT_EQ(status, s.IfCan_u.IFCAN_ERROR_INVALID_HANDLE);
        }
        EXPECT_TRUE(s.panel.protocol.empty());
    }
}

TEST(SessionSettings, BitRateAndSilentModeReachTheDevice) {
    struct Case {
        Vendor vendor;
        int32_t bit_rate, silent;
        const char* function;
        std::vector<std::string> expected;
    } cases[] = {
        {Vendor::Canusb,
         6,
         1,
         "canusb_Open",
         {"canusb_Open canusb:SER00001 bitrate=20 code=0x00000000 mask=0xFFFFFFFF flags=1 -> 1"}},
        {Vendor::Interface, 8, 1, "CanSetConfig", {"CanSetConfig ifcan:1 handle=1 mode=1 baudrate=1338 -> 0"}},
        {Vendor::Interface, 0, 0, "CanSetConfig", {"CanSetConfig ifcan:1 handle=1 mode=0 baudrate=39 -> 0"}},
        {Vendor::Kvaser,
         7,
         1,
         "canSetBus",
         {"canSetBusParams kvaser:0 handle=0 bitrate=-9 tseg1=5 tseg2=2 sjw=1 samples=1 syncmode=0 -> 0",
          "canSetBusOutputControl kvaser:0 handle=0 driver=1 -> 0"}},
        {Vendor::Kvaser,
         3,
         0,
         "canSetBus",
         {"canSetBusParams kvaser:0 handle=0 bitrate=-3 tseg1=5 tseg2=2 sjw=1 samples=1 syncmode=0 -> 0",
          "canSetBusOutputControl kvaser:0 handle=0 driver=4 -> 0"}},
        // Another silent value keeps the port's own mode and makes no output-control call.
        {Vendor::Kvaser,
         2,
         2,
         "canSetBus",
         {"canSetBusParams kvaser:0 handle=0 bitrate=-2 tseg1=5 tseg2=2 sjw=1 samples=1 syncmode=0 -> 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(sessiontest::VendorName(c.vendor)) + " " + std::to_string(c.bit_rate));
        sessiontest::Session s;
        s.Describe("");
        s.device.t_bitRate = c.bit_rate;
        s.device.t_silent_mode = c.silent;
        s.Run(c.vendor);
        std::vector<std::string> calls;
        for (const std::string& call : s.bus.Calls())
            if (call.starts_with(c.function)) calls.push_back(call);
        EXPECT_EQ(calls, c.expected);
        EXPECT_TRUE(s.panel.refusals.empty());
        EXPECT_EQ(s.panel.RxFlag, 0);
    }
}

TEST(SessionSettings, InterfaceSilentModeOutsideZeroAndOneKeepsThePortsMode) {
    sessiontest::Session s;
    s.Describe("");
    s.device.t_silent_mode = 1;
    s.Run(Vendor::Interface);
    s.device.t_silent_mode = 5;
    s.Run(Vendor::Interface);
    EXPECT_THAT(s.bus.Calls("CanSetConfig"), ElementsAre("CanSetConfig ifcan:1 handle=1 mode=1 baudrate=295 -> 0",
                                                         "CanSetConfig ifcan:1 handle=2 mode=1 baudrate=295 -> 0"));
}

// While frames keep coming the loop files them without letting anything else run but the due
// tick; a pass without a frame lets events run once, waiting at most 1 ms when there are none.
// The session ends once the last frame is filed, however long the filing takes on a loaded machine.
TEST(SessionLoop, YieldsOnlyOnPassesWithoutAFrameOrForTheDueTick) {
    std::string frames;
    for (int i = 0; i < 3000; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "(1.%06d) can0 %03X#%04X\n", i, 0x100 + i % 1000, i);
        frames += line;
    }
    sessiontest::Session s;
    s.bus.File("flow.log", frames);
    s.Describe("log = flow.log\nreplay = fast");
    CAN_ReadDB& table = s.bg.Rx_CANDATA();
    const auto last_data = [&] {
        const int32_t at = table.CAN29_Received_ID_Search(0x100 + 2999 % 1000, 0);
        if (at < 0) return -1;
        const auto data = table.CAN29_Data(static_cast<int16_t>(table.CAN29_ArrayNo(static_cast<int16_t>(at))));
        return data[0] << 8 | data[1];
    };
    const long long yields_before = win::DoEventsCalls();
    s.Run(Vendor::Kvaser, [&] { return last_data() == 2999; });
    EXPECT_EQ(table.CAN29_Received_ID_Counter, 1000);
    EXPECT_EQ(last_data(), 2999);
    // Far fewer yields than frames: one a tick period while they come, about one a millisecond
    // after the last.
    const long long yields = win::DoEventsCalls() - yields_before;
    EXPECT_GE(yields, 1);
    EXPECT_LE(yields, 200);
}

TEST(SessionLoop, EachSessionStartsFromAnEmptyTableAndNumbering) {
    sessiontest::Session s;
    s.bus.File("a.log", "(1.000) can0 100#01\n(1.001) can0 101#02\n");
    s.bus.File("b.log", "(1.000) can0 200#03\n");
    s.DefineChannel(0, 0x101, 0, 1, 1);
    s.Describe("log = a.log\nreplay = fast");
    s.Run(Vendor::Canusb, [&] { return s.bg.Rx_CANDATA().CAN29_Received_ID_Counter == 2; });
    s.bg.RunPendingTick();
    s.Describe("log = b.log\nreplay = fast");
    s.Run(Vendor::Canusb, [&] { return s.bg.Rx_CANDATA().CAN29_Received_ID_Counter == 1; });
    s.bg.RunPendingTick();
    CAN_ReadDB& table = s.bg.Rx_CANDATA();
    EXPECT_EQ(table.CAN29_Received_ID(0), 0x200);
    EXPECT_EQ(table.ch_Receive(0), 0);
    EXPECT_THAT(testsupport::FileNames(s.folders.Program()), ElementsAre("QZ24011513-001.csv", "QZ24011513-002.csv"));
}

// A disconnect that the event processing of a log write inside a tick takes in: that tick does
// not arm the timer again, yet the session still leaves it armed for the last file.
TEST(SessionLoop, DisconnectDuringATickStillGetsTheLastFile) {
    sessiontest::Session s;
    s.bus.File("a.log", "(1.000) can0 100#01\n(1.001) can0 100#02\n");
    s.Describe("log = a.log\nreplay = fast");
    s.DefineChannel(0, 0x100, 0, 1, 0);
    s.panel.on_lamp = [&] { s.panel.RxFlag = 0; };
    s.Run(Vendor::Canusb, [] { return false; });
    EXPECT_TRUE(s.bg.TimerBackView.isEnabled());
    s.bg.RunPendingTick();
    EXPECT_FALSE(s.bg.TimerBackView.isEnabled());
    EXPECT_THAT(testsupport::FileNames(s.folders.Program()), ElementsAre("QZ24011513-001.csv"));
}

TEST(SessionLoop, SpreadsheetLogGetsItsLastWorkbookWhileTheInstanceLives) {
    sessiontest::Session s;
    s.bus.File("a.log", "(1.000) can0 100#01\n");
    s.Describe("log = a.log\nreplay = fast");
    s.device.t_LogSaveFormat = 1;
    s.device.ExcelInstallCheck = 1;
    s.device.ExcelInstallVersion = 16;
    s.panel.objExcel = excel::CreateObject("Excel.Application");
    s.panel.objExcel->DisplayAlerts = false;
    s.Run(Vendor::Canusb, [&] { return s.bg.Rx_CANDATA().CAN29_Received_ID_Counter == 1; });
    EXPECT_THAT(s.panel.status, ElementsAre("通信中　ログ出力(Excel)", "終了処理中"));
    s.bg.RunPendingTick();
    s.panel.objExcel->Quit();
    EXPECT_THAT(testsupport::FileNames(s.folders.Program()), ElementsAre("QZ24011513-001.xls"));
}

// The status text while a session receives names its log's kind, and only while logging is on.
TEST(SessionStatus, NamesTheKindOfLogWhileLoggingIsOn) {
    using log_format::Format;
    struct Case {
        Format log;
        bool logging;
        const char* status;
    } cases[] = {
        {Format::Csv, true, "通信中　ログ出力(csv)"},
        {Format::Xls, true, "通信中　ログ出力(Excel)"},
        {Format::Xlsx, true, "通信中　ログ出力(Excel)"},
        {Format::UnsavedWorkbook, true, "通信中　ログ出力(Excel)"},
        {Format::None, true, "通信中"},
        {Format::Csv, false, "通信中"},
        {Format::Xlsx, false, "通信中"},
    };
    testsupport::FakeMonitor panel{4};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.log) << (c.logging ? " logging" : ""));
        panel.ShowReceiving(c.log, c.logging);
        EXPECT_EQ(panel.status.back(), c.status);
    }
}

INSTANTIATE_TEST_SUITE_P(Vendors, ReceiveSession, testing::ValuesIn(kVendors),
                         [](const auto& test) { return sessiontest::VendorName(test.param); });

}  // namespace
