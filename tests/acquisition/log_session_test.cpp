// A receive session that logs past its first buffer: the full buffer's file is written away from
// the tick, so the rows keep their pace while it is written.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/spreadsheet/excel.h"
#include "settings/log_format.h"
#include "tests/acquisition/session_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/shell.h"

namespace {

using sessiontest::Vendor;

// One log row as openpyxl reads it back: its time, and channel 1's value.
struct Row {
    double time_ms, value;
};

// The data rows, from row 7 on, as openpyxl reads them.
std::vector<Row> ReadRows(const std::string& path) {
    std::istringstream lines(testsupport::RunShell(
        std::string(DEBIAN_PYTHON) +
        " -c 'import sys, openpyxl\n"
        "for time, value in openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0].iter_rows(\n"
        "        min_row=7, max_col=2, values_only=True):\n"
        "    print(time, value)' '" +
        path + "'"));
    std::vector<Row> rows;
    for (Row row{}; lines >> row.time_ms >> row.value;) rows.push_back(row);
    return rows;
}

// Channel 1 reads a counter of the bus's milliseconds, one frame every 2 ms; a row every tick, the
// tick every millisecond, into .xlsx workbooks of 8 channels. Once the first full buffer's file is
// there and 100 more rows are taken, the session ends: its last file holds the rows taken while the
// first was written and after. No row
// comes more than 100 ms after the one before it, across both files, and none holds a value more
// than 100 ms older than its time.
TEST(LogSession, RowsKeepTheirPaceAndFreshnessWhileAFileIsWritten) {
    sessiontest::Session s;
    std::string frames;
    for (int ms = 0; ms < 180000; ms += 2) {
        char line[48];
        std::snprintf(line, sizeof line, "(%d.%03d) can0 100#%08X\n", ms / 1000, ms % 1000, ms);
        frames += line;
    }
    s.bus.File("counter.log", frames);
    s.Describe("log = counter.log");
    s.DefineChannel(0, 0x100, 0, 1, 0);
    s.device.ch_DataLength(0) = 32;
    s.device.t_ViewCh = 8;
    s.device.t_LogSaveFormat = log_format::kWorkbook;
    s.device.t_Excel_Format = log_format::kXlsx;
    s.device.ExcelInstallCheck = 1;
    s.device.ExcelInstallVersion = 16;
    s.device.t_LogSampling = 0;
    s.panel.objExcel = excel::CreateObject("Excel.Application");
    s.panel.objExcel->DisplayAlerts = false;
    s.bg.TimerBackView.setInterval(1);
    const std::string first = s.folders.Program() + "/QZ24011513-001.xlsx";
    QTimer disconnect;
    QObject::connect(&disconnect, &QTimer::timeout, [&] {
        if (std::filesystem::exists(first) && s.bg.Excel_DB().Excel_DB_ArayyCounter >= 100) s.panel.RxFlag = 0;
    });
    disconnect.start(10);
    QTimer::singleShot(120000, [&] { s.panel.RxFlag = 0; });
    s.Session(s.bg, s.panel, Vendor::Canusb);
    s.bg.RunPendingTick();
    s.panel.objExcel->Quit();

    ASSERT_EQ(testsupport::FileNames(s.folders.Program()),
              (std::vector<std::string>{"QZ24011513-001.xlsx", "QZ24011513-002.xlsx"}));
    std::vector<Row> rows = ReadRows(first);
    ASSERT_EQ(rows.size(), 20001u);
    rows.erase(rows.begin(), rows.end() - 100);
    const std::vector<Row> last = ReadRows(s.folders.Program() + "/QZ24011513-002.xlsx");
    ASSERT_GE(last.size(), 100u);
    rows.insert(rows.end(), last.begin(), last.end());
    size_t longest_gap = 1, stalest = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].time_ms - rows[i - 1].time_ms > rows[longest_gap].time_ms - rows[longest_gap - 1].time_ms)
            longest_gap = i;
        if (rows[i].time_ms - rows[i].value > rows[stalest].time_ms - rows[stalest].value) stalest = i;
    }
    EXPECT_LE(rows[longest_gap].time_ms - rows[longest_gap - 1].time_ms, 100)
        << "ms from one row to the next, at row " << longest_gap << " of " << rows.size();
    EXPECT_LE(rows[stalest].time_ms - rows[stalest].value, 100)
        << "ms that a row's value is older than its time, at row " << stalest << " of " << rows.size();
}

}  // namespace
