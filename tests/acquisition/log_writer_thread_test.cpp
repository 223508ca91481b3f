// Full log buffers are written on a thread of their own while the next one fills.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonValue>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "tests/acquisition/log_writer_fixture.h"
#include "tests/platform/spreadsheet/readback.h"
#include "tests/support/counter_frames.h"
#include "tests/support/file_contents.h"
#include "tests/support/seams.h"
#include "tests/support/temporary_files.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kBufferRows = 20001;

// A CSV log's text and its data rows.
struct CsvLog {
    std::string text;
    std::vector<testsupport::CsvLogRow> rows;
};

CsvLog ReadCsvLog(const std::string& path) {
    CsvLog log{testsupport::ReadFile(path), {}};
    log.rows = testsupport::CsvLogRows(log.text);
    return log;
}

// A monitor window that notes the thread each untold log reaches it on.
class MonitorOfThreads : public testsupport::FakeMonitor {
public:
    using FakeMonitor::FakeMonitor;
    void TellLogNotSaved(const std::string& path, const std::string& reason) override {
        told_on.push_back(std::this_thread::get_id());
        FakeMonitor::TellLogNotSaved(path, reason);
    }
    std::vector<std::thread::id> told_on;
};

// Holds whoever passes it until it is opened, or for 10 s at the most, which it notes.
class Gate {
public:
    void Pass() {
        std::unique_lock lock(mutex_);
        if (!opened_.wait_for(lock, 10s, [this] { return open_; })) timed_out_ = true;
    }
    void Open() {
        const std::scoped_lock lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    bool TimedOut() {
        const std::scoped_lock lock(mutex_);
        return timed_out_;
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    bool timed_out_ = false;
};

class LogWriterThread : public logtest::LogWriter {
protected:
    LogWriterThread() { device.t_LogSave_Enable = 1; }

    // Ticks that take `count` rows, channel 1 holding the number of each row of the session.
    void TakeRows(int count) {
        for (int i = 0; i < count; ++i) {
            SetValues({static_cast<double>(rows_taken_++)});
            SampleLogRow(log, writer, device, table);
        }
    }

    int rows_taken_ = 0;
};

// Each full buffer becomes its file away from the tick, one file after the other: the numbers go
// on from the last file (past a name that another instance took meanwhile, and from 001 again in
// a new hour), each file holds its buffer's rows and the date and time at which its tick handed it
// over. The last file waits for the one still being written, though it is written far sooner.
TEST_F(LogWriterThread, BuffersBecomeFilesInTheOrderTheyFill) {
    TakeRows(kBufferRows);
    now.minute = 6;
    TempFolders::Touch(ProgramFile("QZ24011513-002.csv"));
    TakeRows(kBufferRows);
    now.hour = 14;
    TakeRows(kBufferRows);
    now.hour = 15;  // after the last hand-over: its file keeps the time it was handed over at
    TakeRows(5);
    now.hour = 14;
    WriteLastLogFile(log, writer, device);

    const struct {
        const char* name;
        double first_row;
        size_t rows;
        const char* handed_over;
    } files[] = {
        {"QZ24011513-001.csv", 0, kBufferRows, "2024/01/15 13:05:09"},
        {"QZ24011513-003.csv", kBufferRows, kBufferRows, "2024/01/15 13:06:09"},
        {"QZ24011514-001.csv", 2 * kBufferRows, kBufferRows, "2024/01/15 14:06:09"},
        {"QZ24011514-002.csv", 3 * kBufferRows, 5, "2024/01/15 14:06:09"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const CsvLog read = ReadCsvLog(ProgramFile(file.name));
        ASSERT_EQ(read.rows.size(), file.rows);
        EXPECT_EQ(read.rows.front().channel1, file.first_row);
        EXPECT_EQ(read.rows.back().channel1, file.first_row + static_cast<double>(file.rows) - 1);
        EXPECT_NE(read.text.find(std::string("\r\n\r\n") + file.handed_over + ",,,bit rate"), std::string::npos);
    }
    EXPECT_EQ(testsupport::ReadFile(ProgramFile("QZ24011513-002.csv")), "old");
    EXPECT_EQ(testsupport::FileNames(folders.Program()),
              (std::vector<std::string>{"QZ24011513-001.csv", "QZ24011513-002.csv", "QZ24011513-003.csv",
                                        "QZ24011514-001.csv", "QZ24011514-002.csv"}));
    EXPECT_EQ(log.FileName_Date, "24011514");
    EXPECT_EQ(log.FileName_No, "002");
}

// The tick that takes a buffer's last row returns while its file is still being written (held
// here in its folder's sync): the ticks go on taking rows into the other buffer, and the numbering
// waits for the file. The last file then follows it.
TEST_F(LogWriterThread, TheTicksGoOnWhileAFileIsWritten) {
    Gate gate;
    const testsupport::FolderSync sync([&](int) {
        gate.Pass();
        return 0;
    });
    TakeRows(kBufferRows + 100);
    EXPECT_EQ(writer.Excel_DB_ArayyCh, 2);
    EXPECT_EQ(writer.Excel_DB_ArayyCounter, 100);
    EXPECT_EQ(log.FileName_No, "");
    gate.Open();
    WriteLastLogFile(log, writer, device);
    EXPECT_FALSE(gate.TimedOut()) << "a tick waited for the file";
    EXPECT_EQ(ReadCsvLog(ProgramFile("QZ24011513-001.csv")).rows.size(), size_t{kBufferRows});
    EXPECT_EQ(ReadCsvLog(ProgramFile("QZ24011513-002.csv")).rows.size(), 100u);
    EXPECT_EQ(log.FileName_No, "002");
}

// A file that cannot be written is told on the thread that ticks, as soon as a tick finds its write
// ended: one line and, the session's first, the window. The session goes on, and its next file is
// written, under the name the failed one could not take.
TEST_F(LogWriterThread, AFailedWriteIsToldOnTheTicksThread) {
    MonitorOfThreads window{4};
    writer.window = &window;
    testsupport::Diagnostics diagnostics;
    {
        const testsupport::FailingWrites full(ENOSPC);
        TakeRows(kBufferRows);
        CollectUntil(writer, log, [&] { return !window.logs_not_saved.empty(); });
    }
    ASSERT_EQ(window.logs_not_saved.size(), 1u);
    EXPECT_EQ(window.logs_not_saved[0].path, ProgramFile("QZ24011513-001.csv"));
    EXPECT_EQ(window.logs_not_saved[0].reason, "No space left on device");
    EXPECT_EQ(window.told_on, std::vector{std::this_thread::get_id()});
    EXPECT_EQ(diagnostics.Lines(),
              std::vector<std::string>{"Brivane: cannot write the log file " + ProgramFile("QZ24011513-001.csv") +
                                       ": No space left on device"});

    WriteLastLogFile(log, writer, device);
    EXPECT_EQ(testsupport::FileNames(folders.Program()), std::vector<std::string>{"QZ24011513-001.csv"});
    EXPECT_EQ(window.logs_not_saved.size(), 1u);
}

// The clean-up of what crashed writes left lists the whole folder: it runs once a session in each
// folder the session writes into, before the session's first file there. A stale temporary file
// that turns up later stays until the next session.
TEST_F(LogWriterThread, StaleTemporariesAreCleanedUpOncePerFolderPerSession) {
    const struct {
        int32_t mode;  // t_LogSaveFilePath_mode: 0 the program folder, 1 the desktop
        bool new_session, cleaned;
    } files[] = {{0, false, true}, {0, false, false}, {1, false, true}, {1, false, false}, {0, true, true}};
    int n = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(n);
        if (file.new_session) {
            writer.Param_ALL_Clear();
            log.Start();
        }
        device.t_LogSaveFilePath_mode = file.mode;
        const std::string stale = (file.mode == 0 ? folders.Program() : folders.Desktop()) + "/" +
                                  testsupport::TemporaryName("QZ24011513-001.csv", testsupport::kForeignProcessId, ++n);
        TempFolders::Touch(stale);
        testsupport::Age(stale, testsupport::kOldMinutes);
        Output(1);
        EXPECT_EQ(fs::exists(stale), !file.cleaned);
    }
}

// Two instances that log into one folder write at the same moment (both sessions ended at logout),
// each on its writer's thread, and may choose the same number: the one that claims it second takes
// the next, so neither log replaces the other.
TEST_F(LogWriterThread, TwoWritersRacingForOneNumberBothKeepTheirLog) {
    LogWorkbooks();
    for (const auto& [excel_format, extension] : {std::pair{2, ".xlsx"}, {1, ".xls"}}) {
        SCOPED_TRACE(extension);
        device.t_Excel_Format = excel_format;
        StartLog();
        log.Start();
        writer.Excel_DB_ArayyCounter = 0;
        SetValues({1});
        writer.Excel_DataInput(0, 4, table);

        Excel_OutputDB other;
        other.Param_ALL_Clear();
        other.csv_DB_Initialize(0, device);
        other.objExcel = excel::CreateObject("Excel.Application");
        other.objExcel->DisplayAlerts = false;
        other.ChooseWriter(device);
        CAN_ReadDB other_table;
        other_table.CAN11_Value(0) = 2;
        other.Excel_DataInput(0, 4, other_table);
        LogSession other_log;
        other_log.Start();
        other.HandOffDataOutput(1, device, other_log.FileName_Date, other_log.FileName_No, other_log.FolderName);
        Output(1);
        CollectUntil(other, other_log, [&] { return !other_log.FileName_No.empty(); });

        EXPECT_EQ(std::set<std::string>({log.FileName_No, other_log.FileName_No}),
                  std::set<std::string>({"001", "002"}));
        const auto channel1 = [&, written = std::string(extension)](const std::string& number) -> QJsonValue {
            return ReadBack(ProgramFile("QZ24011513-" + number + written), 10)["cells"].toObject()["B7"];
        };
        EXPECT_EQ(channel1(log.FileName_No), QJsonValue(QJsonArray{"number", 1}));
        EXPECT_EQ(channel1(other_log.FileName_No), QJsonValue(QJsonArray{"number", 2}));
    }
    EXPECT_EQ(testsupport::FileNames(folders.Program()).size(), 4u);
}

}  // namespace
