// How fresh the bus is when the acquisition windows sample it: a tick after the window thread was
// held, and the receive loop among records that the sessions pass over.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "acquisition/form_bg_os.h"
#include "settings/oscilloscope.h"
#include "tests/acquisition/session_fixture.h"
#include "tests/support/counter_frames.h"
#include "tests/support/file_contents.h"

namespace {

using sessiontest::Vendor;
using testsupport::CounterFrames;
using testsupport::CsvLogRow;
using testsupport::CsvLogRows;

// The oscilloscope window as the feed tick sees it: nothing to draw.
class NoScreen : public OscilloscopeFeed {
public:
    void Run_Graph(scope::Oscilloscope&, ELM327_Info&, double) override {}
};

constexpr int kHoldStartMs = 300;
constexpr int kHoldMs = 1000;

// The counter of the latest frame 0x100 filed into the table; -1 before the first.
int LatestCounter(const CAN_ReadDB& table) {
    const int32_t position = table.CAN29_Received_ID_Search(0x100, 0);
    if (position < 0) return -1;
    const auto data = table.CAN29_Data(static_cast<int16_t>(table.CAN29_ArrayNo(static_cast<int16_t>(position))));
    return data[0] << 8 | data[1];
}

// A session of `Window` on `vendor` with the counter frames replayed in real time and a CSV row
// on every tick. After 300 ms a handler holds the window thread for a second inside the receive
// loop's event processing, as a stopped process or a long handler does; the session goes on for
// 300 ms of frames after it. The log's rows.
template <class Window>
std::vector<CsvLogRow> RowsAroundAHold(Vendor vendor) {
    sessiontest::SessionOf<Window> s;
    scope::Oscilloscope oscilloscope;
    NoScreen screen;
    if constexpr (std::is_same_v<Window, FormBG_OS>) {
        oscilloscope.Param_ALL_Default();
        s.bg.OscilloDB = &oscilloscope;
        s.bg.FormGraph = &screen;
    }
    s.bus.File("counter.log", CounterFrames(5000, 1));
    s.Describe("log = counter.log");
    s.DefineChannel(0, 0x100, 0, 1, 0);
    s.device.t_LogSampling = 1;
    bool held = false;
    QTimer::singleShot(kHoldStartMs, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(kHoldMs));
        held = true;
    });
    s.Run(vendor, [&] { return held && s.bg.Rx_CANDATA().CAN11_Value(0) >= kHoldStartMs + kHoldMs + 300; });
    s.bg.RunPendingTick();
    return CsvLogRows(testsupport::ReadFile(s.folders.Program() + "/QZ24011513-001.csv"));
}

// Before, the tick that was due during the hold ran after the loop had filed one frame of those
// that waited in the device: its row held the values of the hold's start, a second old.
TEST(TickSampling, NoRowHoldsValuesOlderThanOneTickAfterTheWindowThreadWasHeld) {
    // One tick, and the clock's millisecond on either side of the replay's start.
    constexpr double kOldestMs = 30 + 2;
    struct Case {
        const char* name;
        std::vector<CsvLogRow> (*run)(Vendor);
        Vendor vendor;
    } cases[] = {
        {"panels, CANUSB", RowsAroundAHold<FormBG>, Vendor::Canusb},
        {"panels, Kvaser", RowsAroundAHold<FormBG>, Vendor::Kvaser},
        {"oscilloscope, Interface", RowsAroundAHold<FormBG_OS>, Vendor::Interface},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CsvLogRow> rows = c.run(c.vendor);
        ASSERT_FALSE(rows.empty());
        EXPECT_GT(rows.back().time_ms, kHoldStartMs + kHoldMs + 200) << "rows after the hold";
        for (const CsvLogRow& row : rows)
            EXPECT_LE(row.time_ms - row.channel1, kOldestMs) << "the row at " << row.time_ms << " ms";
    }
}

// Records that the sessions pass over are traffic, not an idle device: the loop reads on without
// waiting, so frames do not pile up in the device between ticks. (Before, each waited up to 1 ms
// for an event, and three a millisecond put the loop ever further behind the bus until the next
// tick.)
TEST(ReceiveLoopPace, RecordsPassedOverDoNotHoldTheLoopBack) {
    sessiontest::Session s;
    s.bus.File("counter.log", CounterFrames(1000, 3));
    s.Describe("log = counter.log");
    s.DefineChannel(0, 0x100, 0, 1, 0);
    const CAN_ReadDB& table = s.bg.Rx_CANDATA();
    QElapsedTimer since_connect;
    // Milliseconds since the connect less the latest counter, right after the first tick filed
    // every waiting frame: the lag behind the bus is this offset's growth.
    std::optional<qint64> offset;
    s.panel.on_lamp = [&] {
        if (!offset) offset = since_connect.elapsed() - LatestCounter(table);
    };
    std::vector<qint64> lags;
    since_connect.start();
    s.Run(Vendor::Kvaser, [&] {
        if (offset) lags.push_back(since_connect.elapsed() - LatestCounter(table) - *offset);
        return LatestCounter(table) >= 600;
    });
    // The median, as a descheduled test process lags now and then whatever the loop does.
    ASSERT_GE(lags.size(), 10u);
    std::nth_element(lags.begin(), lags.begin() + static_cast<std::ptrdiff_t>(lags.size() / 2), lags.end());
    EXPECT_LE(lags[lags.size() / 2], 3);
}

}  // namespace
