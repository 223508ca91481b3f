// How fresh the bus is when the acquisition windows sample it: a tick after the window thread was
// held, and the receive loop among records that the sessions pass over.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <vector>

#include "acquisition/form_bg_os.h"
#include "settings/oscilloscope.h"
#include "tests/acquisition/session_fixture.h"
#include "tests/support/file_contents.h"

namespace {

using sessiontest::Vendor;

// A frame 0x100 every millisecond whose first two data bytes count the milliseconds since the
// first frame, so each value tells when its frame came; after each, `passed_over` remote frames,
// which the CANUSB and Kvaser sessions read and pass over.
std::string CounterFrames(int milliseconds, int passed_over) {
    std::string text;
    char time[32], data[32];
    for (int ms = 0; ms < milliseconds; ++ms) {
        std::snprintf(time, sizeof time, "(%d.%03d) can0 ", 1 + ms / 1000, ms % 1000);
        std::snprintf(data, sizeof data, "100#%04X\n", ms);
        text += std::string(time) + data;
        for (int i = 0; i < passed_over; ++i) text += std::string(time) + "7FF#R\n";
    }
    return text;
}

struct Row {
    double time_ms = 0;
    double channel1 = 0;
};

// The data rows of a CSV log, "time , ch1 , ...": each row's time and first channel's value.
std::vector<Row> CsvRows(const std::string& log) {
    std::vector<Row> rows;
    const char* const end = log.data() + log.size();
    for (size_t line = log.find("[ms] ,ch1"); (line = log.find('\n', line)) != std::string::npos;) {
        Row row;
        const auto time = std::from_chars(log.data() + ++line, end, row.time_ms);
        if (time.ec != std::errc() || std::string_view(time.ptr, 3) != " , ") break;
        if (std::from_chars(time.ptr + 3, end, row.channel1).ec != std::errc()) break;
        rows.push_back(row);
    }
    return rows;
}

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
std::vector<Row> RowsAroundAHold(Vendor vendor) {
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
    return CsvRows(testsupport::ReadFile(s.folders.Program() + "/QZ24011513-001.csv"));
}

// Before, the tick that was due during the hold ran after the loop had filed one frame of those
// that waited in the device: its row held the values of the hold's start, a second old.
TEST(TickSampling, NoRowHoldsValuesOlderThanOneTickAfterTheWindowThreadWasHeld) {
    // One tick, and the clock's millisecond on either side of the replay's start.
    constexpr double kOldestMs = 30 + 2;
    struct Case {
        const char* name;
        std::vector<Row> (*run)(Vendor);
        Vendor vendor;
    } cases[] = {
        {"panels, CANUSB", RowsAroundAHold<FormBG>, Vendor::Canusb},
        {"panels, Kvaser", RowsAroundAHold<FormBG>, Vendor::Kvaser},
        {"oscilloscope, Interface", RowsAroundAHold<FormBG_OS>, Vendor::Interface},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Row> rows = c.run(c.vendor);
        ASSERT_FALSE(rows.empty());
        EXPECT_GT(rows.back().time_ms, kHoldStartMs + kHoldMs + 200) << "rows after the hold";
        for (const Row& row : rows)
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
