#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>

#include "common/cp932.h"
#include "common/file_names.h"
#include "tests/acquisition/log_writer_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/seams.h"
#include "tests/support/shell.h"
#include "tests/support/temporary_files.h"

namespace fs = std::filesystem;

namespace {

using logtest::LogWriter;

TEST_F(LogWriter, CsvFileIsTheLayoutByteForByte) {
    SetValues({1.5, -2, 1e15, 0.1 + 0.2});
    writer.Excel_DataInput(0, 4, table);
    SetValues({0, 0.001, -1234567.5, 100});
    writer.Excel_DataInput(300, 4, table);
    EXPECT_EQ(writer.Excel_DB_ArayyCounter, 2);
    device.t_LogComment = "changed after the session started";
    Output(1);
    EXPECT_EQ(testsupport::ReadFile(ProgramFile("QZ24011513-001.csv")),
              testsupport::ReadFile(BRIVANE_TEST_DATA "/acquisition/csv_log_4ch.csv"));
    EXPECT_EQ(log.FileName_Date, "24011513");
    EXPECT_EQ(log.FileName_No, "001");
}

using Cells = std::vector<std::vector<std::string>>;

// A CSV file's lines as Python's csv module reads them, cell by cell, from code page 932.
Cells ReadCsv(const std::string& path) {
    const std::string json = testsupport::RunShell(
        std::string(DEBIAN_PYTHON) +
        " -c 'import csv, json, sys; print(json.dumps(list(csv.reader(open(sys.argv[1], encoding=\"cp932\", "
        "newline=\"\")))))' '" +
        path + "'");
    Cells lines;
    for (const QJsonValue line : QJsonDocument::fromJson(QByteArray::fromStdString(json)).array()) {
        lines.emplace_back();
        for (const QJsonValue cell : line.toArray()) lines.back().push_back(cell.toString().toStdString());
    }
    return lines;
}

// A header text that holds a double quote, a comma or a line break, or starts with a blank, is one
// field in double quotes, its own doubled: a CSV reader finds it in one cell as typed, and every
// row below in its columns. Any other text is written as it is.
TEST_F(LogWriter, HeaderTextsAreOneCsvFieldEach) {
    const struct {
        const char* comment;
        const char* line;  // as the file holds it
    } cases[] = {
        {"\"Messung, A", "\"\"\"Messung, A\""},   {"a,b", "\"a,b\""},
        {"two\r\nlines", "\"two\r\nlines\""},     {"line\nfeed", "\"line\nfeed\""},
        {"  blanks first", "\"  blanks first\""}, {"Messung A　ＣＡＮ\tx ", "Messung A　ＣＡＮ\tx "},
    };
    device.Copy_light = "(C) 2024, Test";
    writer.hardware_information = "Kvaser Leaf, channel 0";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment);
        device.t_LogComment = c.comment;
        writer.csv_DB_Initialize(0, device);
        SetValues({1.5, -2, 1e15, 0.1 + 0.2});
        writer.Excel_DataInput(0, 4, table);
        SetValues({0, 0.001, -1234567.5, 100});
        writer.Excel_DataInput(300, 4, table);
        Output(1);
        const std::string path = ProgramFile("QZ24011513-" + log.FileName_No + ".csv");
        EXPECT_NE(
            common::FromCp932(testsupport::ReadFile(path)).find("\r\n\r\n" + std::string(c.line) + "\r\n\r\n  時間"),
            std::string::npos);
        EXPECT_EQ(ReadCsv(path),
                  (Cells{{"Brivane Ver1.13", "", "", "(C) 2024, Test", "", "", "", "https://example.invalid/"},
                         {},
                         {"2024/01/15 13:05:09", "", "", "bit rate：", "500k bps"},
                         {"Kvaser Leaf, channel 0"},
                         {},
                         {c.comment},
                         {},
                         {"  時間[ms] ", "ch1", "ch2", "ch3", "ch4"},
                         {"0 ", " 1.5 ", " -2 ", " 1E+15 ", " 0.3"},
                         {"300 ", " 0 ", " 0.001 ", " -1234567.5 ", " 100"}}));
    }
}

TEST_F(LogWriter, RowsOfOtherFormatsAreNotTaken) {
    for (const int32_t format : {0, 3}) {
        device.t_LogSaveFormat = format;
        StartLog();
        writer.Excel_DataInput(0, 4, table);
        EXPECT_EQ(writer.Excel_DB_ArayyCounter, 0);
        Output(1);
    }
    EXPECT_TRUE(testsupport::FileNames(folders.Program()).empty());
}

TEST_F(LogWriter, FirstTickTakesARowWhateverTheClockSays) {
    device.t_LogSampling = 3600000;
    SampleLogRow(log, writer, device, table);
    SampleLogRow(log, writer, device, table);
    EXPECT_EQ(writer.Excel_DB_ArayyCounter, 1);
    device.t_LogSave_Enable = 0;
    log.Start();
    SampleLogRow(log, writer, device, table);
    EXPECT_EQ(writer.Excel_DB_ArayyCounter, 1);
}

// After the first row, the next is due once t_LogSampling ms have passed since the last one: at
// exactly that many, not one millisecond before.
TEST_F(LogWriter, NextRowIsDueAtExactlyTheSamplingPeriod) {
    const struct {
        int32_t sampling;
        double since_last;
        int32_t rows;
    } cases[] = {{300, 299, 0}, {300, 300, 1},         {300, 301, 1},        {50, 49, 0},
                 {50, 50, 1},   {3600000, 3599999, 0}, {3600000, 3600000, 1}};
    SampleLogRow(log, writer, device, table);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sampling) + " ms, " + std::to_string(c.since_last) + " ms since the last row");
        device.t_LogSampling = c.sampling;
        // The clock counts whole milliseconds: a try during which it moved on is made again.
        bool settled = false;
        for (int attempt = 0; attempt < 100 && !settled; ++attempt) {
            const int32_t before = writer.Excel_DB_ArayyCounter;
            const double clock_ms = mervic::qx_timeGetTime();
            log.Log_LastTime = clock_ms - c.since_last;
            SampleLogRow(log, writer, device, table);
            settled = mervic::qx_timeGetTime() == clock_ms;
            if (settled) {
                EXPECT_EQ(writer.Excel_DB_ArayyCounter - before, c.rows);
            }
        }
        EXPECT_TRUE(settled);
    }
}

TEST_F(LogWriter, HourChangeRestartsTheNumbering) {
    Output(1);
    Output(1);
    now.hour = 14;
    Output(1);
    EXPECT_EQ(testsupport::FileNames(folders.Program()),
              (std::vector<std::string>{"QZ24011513-001.csv", "QZ24011513-002.csv", "QZ24011514-001.csv"}));
}

TEST_F(LogWriter, FoldersByModeAndTheCommentSubfolder) {
    device.t_LogSaveFilePath_mode = 2;
    device.t_LogSaveFilePath = "";
    Output(1);
    EXPECT_TRUE(fs::exists(folders.Desktop() + "/QZ24011513-001.csv"));
    EXPECT_EQ(device.t_LogSaveFilePath, folders.Desktop());

    // A mode that only a damaged settings file gives: the program folder, never the root.
    device.t_LogSaveFilePath_mode = 7;
    Output(1);
    EXPECT_TRUE(fs::exists(ProgramFile("QZ24011513-001.csv")));

    device.t_LogSaveFilePath_mode = 0;
    device.t_LogSave_subFolder = 1;
    device.t_LogComment = "A/B:C";
    log.Start();
    writer.Get_SubFolder_Name(device, log.FolderName);
    EXPECT_EQ(log.FolderName, "A／B：C");
    Output(1);
    EXPECT_TRUE(fs::exists(ProgramFile("A／B：C/QZ24011513-001.csv")));
    // The subfolder gone by the time of the write: the file goes into the base folder.
    fs::remove_all(ProgramFile("A／B：C"));
    Output(1);
    EXPECT_TRUE(fs::exists(ProgramFile("QZ24011513-002.csv")));
}

// Every failed write gives its line; the session's first also tells the window, naming the file
// and the reason, and the writer itself shows no box. The next session tells its first failure
// again.
TEST_F(LogWriter, AFailedWriteIsToldOncePerSession) {
    testsupport::Diagnostics diagnostics;
    {
        testsupport::FailingWrites full(ENOSPC);
        Output(1);
        Output(2);
    }
    EXPECT_EQ(diagnostics.Lines().size(), 2u);
    ASSERT_EQ(monitor.logs_not_saved.size(), 1u);
    EXPECT_EQ(monitor.logs_not_saved[0].path, ProgramFile("QZ24011513-001.csv"));
    EXPECT_EQ(monitor.logs_not_saved[0].reason, "No space left on device");

    Output(1);
    EXPECT_EQ(monitor.logs_not_saved.size(), 1u);
    writer.Param_ALL_Clear();
    log.Start();
    fs::remove_all(folders.Program());  // a vanished folder
    Output(1);
    ASSERT_EQ(monitor.logs_not_saved.size(), 2u);
    EXPECT_EQ(monitor.logs_not_saved[1].reason, "No such file or directory");
    EXPECT_TRUE(boxes.calls.empty());
}

// Before a log is written into a folder, the temporary files that crashed writes of logs left
// there go: those that nobody holds locked and that are older than 10 minutes, whatever process id
// their names hold. One that another process holds locked is a write in progress, on this host or
// not, and stays however old; so does a fresh one.
TEST_F(LogWriter, StaleTemporaryFilesGoBeforeALogIsWrittenIntoTheFolder) {
    device.t_LogSaveFilePath_mode = 1;
    using testsupport::TemporaryName;
    struct Case {
        std::string name;
        bool old, held, removed;
    };
    const Case cases[] = {
        {TemporaryName("QZ24011513-001.csv", ::getpid(), 1), true, false, true},
        {TemporaryName("QZ24011513-001.csv", testsupport::kForeignProcessId, 2), false, true, false},
        {TemporaryName("QZ24011513-001.csv", testsupport::kForeignProcessId, 3), true, true, false},
        {TemporaryName("QZ24011513-001.csv", testsupport::kForeignProcessId, 4), false, false, false},
    };
    std::vector<std::unique_ptr<testsupport::HeldByAnotherProcess>> writers;
    std::vector<std::string> kept = {"QZ24011513-001.csv"};
    for (const Case& c : cases) {
        const std::string path = folders.Desktop() + "/" + c.name;
        TempFolders::Touch(path);
        if (c.held) {
            writers.push_back(std::make_unique<testsupport::HeldByAnotherProcess>(path));
            ASSERT_TRUE(writers.back()->Held());
        }
        if (c.old) testsupport::Age(path, testsupport::kOldMinutes);
        if (!c.removed) kept.push_back(c.name);
    }
    std::sort(kept.begin(), kept.end());
    Output(1);
    EXPECT_EQ(testsupport::FileNames(folders.Desktop()), kept);
}

// From number 1000 on a log replaces the file of its name; a symbolic link there is replaced as a
// name, so the file it leads to, in another folder, stays as it was.
TEST_F(LogWriter, TheLastNumberReplacesALinkNotTheFileItLeadsTo) {
    const std::string elsewhere = folders.Root() + "/elsewhere.csv";
    TempFolders::Touch(elsewhere);
    for (int n = 1; n <= 999; ++n) TempFolders::Touch(ProgramFile("QZ24011513-" + common::FileNumberText(n) + ".csv"));
    const std::string last = ProgramFile("QZ24011513-1000.csv");
    fs::create_symlink(elsewhere, last);
    testsupport::Diagnostics diagnostics;
    Output(1);
    EXPECT_TRUE(diagnostics.Lines().empty());
    EXPECT_EQ(log.FileName_No, "1000");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(last)));
    EXPECT_TRUE(testsupport::ReadFile(last).starts_with("Brivane Ver1.13,,,"));
    EXPECT_EQ(testsupport::ReadFile(elsewhere), "old");
}

// A comment that holds a NUL byte cannot name a folder: the system would read the name only up to
// that byte. The session has no comment subfolder, says so, and its logs go into the base folder.
TEST_F(LogWriter, ACommentWithANulByteNamesNoSubfolder) {
    device.t_LogSave_subFolder = 1;
    device.t_LogComment = std::string("AB\0CD", 5);
    log.Start();
    testsupport::Diagnostics diagnostics;
    writer.Get_SubFolder_Name(device, log.FolderName);
    Output(1);
    EXPECT_EQ(diagnostics.Lines().size(), 1u);
    EXPECT_EQ(testsupport::FileNames(folders.Program()), std::vector<std::string>{"QZ24011513-001.csv"});
    EXPECT_TRUE(monitor.logs_not_saved.empty());
}

// A FIFO where a log goes is never opened (the open would wait for a reader for ever): a number it
// holds counts as taken, and the last number, which would be replaced, fails at once with its line.
TEST_F(LogWriter, AFifoInTheWayOfALogIsNeverOpened) {
    const std::string first = ProgramFile("QZ24011513-001.csv");
    const std::string last = ProgramFile("QZ24011513-1000.csv");
    ASSERT_EQ(::mkfifo(first.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(last.c_str(), 0600), 0);
    testsupport::Diagnostics diagnostics;
    Output(1);
    EXPECT_TRUE(fs::is_regular_file(ProgramFile("QZ24011513-002.csv")));
    EXPECT_TRUE(diagnostics.Lines().empty());

    log.FileName_No = "1000";
    Output(1);
    EXPECT_EQ(diagnostics.Lines(),
              std::vector<std::string>{"Brivane: cannot write the log file " + last + ": not a regular file (a FIFO)"});
    EXPECT_TRUE(fs::is_fifo(first));
    EXPECT_TRUE(fs::is_fifo(last));
    EXPECT_EQ(testsupport::FileNames(folders.Program()).size(), 3u);
}

}  // namespace
