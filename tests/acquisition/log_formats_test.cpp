// What every kind of log file shares, for CSV, .xls and .xlsx alike: each file is read back by a
// reader of its own format (the CSV bytes as code page 932 text, xlrd, openpyxl).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "tests/acquisition/log_writer_fixture.h"
#include "tests/platform/spreadsheet/readback.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/process_locale.h"
#include "tests/support/seams.h"
#include "tests/support/temporary_files.h"

namespace {

namespace fs = std::filesystem;
using testing::_;
using testing::ElementsAre;

struct LogFormat {
    const char* extension;   // without the dot
    int32_t log_format;      // t_LogSaveFormat: 1 workbook, 2 CSV
    int32_t excel_format;    // t_Excel_Format of a workbook
    const char* time_title;  // the time column's title as the file holds it
};

void PrintTo(const LogFormat& format, std::ostream* out) { *out << format.extension; }

// A log file as the reader of its format gives it back.
struct LogContent {
    std::vector<std::string> titles;  // the column titles, the time's first
    int rows = 0;                     // the data rows below the titles
    std::vector<double> first, last;  // the first and the last data row: the time, then the channels
    bool numbers_only = true;         // every data cell holds a number
};

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    for (size_t at = 0;;) {
        const size_t end = text.find(separator, at);
        parts.push_back(text.substr(at, end - at));
        if (end == std::string::npos) return parts;
        at = end + separator.size();
    }
}

// Seven lines of headers, the title line, then a line per row; every line ends with CR LF.
LogContent ReadCsvLog(const std::string& path) {
    std::vector<std::string> lines = Split(common::FromCp932(testsupport::ReadFile(path)), "\r\n");
    EXPECT_EQ(lines.back(), "") << "the file ends with a line end";
    lines.pop_back();
    constexpr size_t kTitleLine = 7;
    LogContent content;
    if (lines.size() <= kTitleLine) {
        ADD_FAILURE() << "no title line in " << path;
        return content;
    }
    content.titles = Split(lines[kTitleLine], ",");
    content.rows = static_cast<int>(lines.size() - kTitleLine - 1);
    for (size_t line = kTitleLine + 1; line < lines.size(); ++line) {
        std::vector<double> row;
        for (const std::string& cell : Split(lines[line], " , ")) {
            double value = NAN;
            const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
            content.numbers_only = content.numbers_only && error == std::errc() && end == cell.data() + cell.size();
            row.push_back(value);
        }
        content.numbers_only = content.numbers_only && row.size() == content.titles.size();
        if (line == kTitleLine + 1) content.first = row;
        content.last = row;
    }
    return content;
}

// The titles in row 6, the rows from row 7: the first cell by cell, the others through the
// reader's summary, which keeps the cells of the last.
LogContent ReadWorkbookLog(const std::string& path, const std::string& kind) {
    EXPECT_EQ(FileKind(path), kind);
    constexpr int kTitleRow = 6;
    const QJsonObject read = ReadBack(path, kTitleRow + 1);
    const QJsonObject cells = read["cells"].toObject();
    const auto name = [](int column, int row) { return QString("%1%2").arg(QChar('A' + column)).arg(row); };
    LogContent content;
    for (int column = 0; cells.contains(name(column, kTitleRow)); ++column)
        content.titles.push_back(cells[name(column, kTitleRow)].toArray()[1].toString().toStdString());
    const int columns = static_cast<int>(content.titles.size());
    const auto row_values = [&](const QJsonObject& row_cells, int row) {
        std::vector<double> values;
        for (int column = 0; column < columns; ++column) {
            const QJsonArray cell = row_cells[name(column, row)].toArray();
            content.numbers_only = content.numbers_only && cell[0].toString() == "number";
            values.push_back(cell[1].toDouble(NAN));
        }
        return values;
    };
    content.rows = read["max_row"].toInt() - kTitleRow;
    if (content.rows < 1) return content;
    content.first = row_values(cells, kTitleRow + 1);
    const QJsonObject summary = read["summary"].toObject();
    content.last = content.rows == 1
                       ? content.first
                       : row_values(summary["last_row"].toObject()["cells"].toObject(), kTitleRow + content.rows);
    content.numbers_only = content.numbers_only && summary["texts"].toInt() == 0 &&
                           summary["numbers"].toInt() == (content.rows - 1) * columns;
    return content;
}

class LogFormats : public logtest::LogWriter, public testing::WithParamInterface<LogFormat> {
protected:
    LogFormats() {
        if (Format() == 1) {
            device.t_Excel_Format = GetParam().excel_format;
            LogWorkbooks();
        }
    }
    int32_t Format() const { return GetParam().log_format; }
    // The name of the session's log file of that number.
    std::string Name(const std::string& number) const { return "QZ24011513-" + number + "." + GetParam().extension; }
    LogContent ReadLog(const std::string& number) const {
        const std::string path = ProgramFile(Name(number));
        return Format() == 2 ? ReadCsvLog(path) : ReadWorkbookLog(path, GetParam().extension);
    }
};

INSTANTIATE_TEST_SUITE_P(, LogFormats,
                         testing::Values(LogFormat{"csv", 2, 0, "  時間[ms] "}, LogFormat{"xls", 1, 1, "経過時間 [ms]"},
                                         LogFormat{"xlsx", 1, 2, "経過時間 [ms]"}),
                         [](const testing::TestParamInfo<LogFormat>& format) {
                             return std::string(format.param.extension);
                         });

// With logging on, the first tick after a session without a row writes the titles alone; with
// logging off, nothing.
TEST_P(LogFormats, SessionWithoutRowsWritesTheHeadersOnly) {
    WriteLastLogFile(log, writer, device);
    const LogContent content = ReadLog("001");
    EXPECT_THAT(content.titles, ElementsAre(GetParam().time_title, "ch1", "ch2", "ch3", "ch4"));
    EXPECT_EQ(content.rows, 0);

    device.t_LogSave_Enable = 0;
    WriteLastLogFile(log, writer, device);
    EXPECT_EQ(testsupport::FileNames(folders.Program()), std::vector<std::string>{Name("001")});
}

// The tick that takes the 20,001st row writes the buffer, and the other buffer takes the next row
// from its start.
TEST_P(LogFormats, FullBufferRollsAtTheRow20001) {
    for (int row = 0; row < 20001; ++row) {
        SetValues({row * 0.25});
        SampleLogRow(log, writer, device, table);
    }
    EXPECT_EQ(writer.Excel_DB_ArayyCounter, 0);
    EXPECT_EQ(writer.Excel_DB_ArayyCh, 2);
    SetValues({-1});
    SampleLogRow(log, writer, device, table);
    EXPECT_EQ(writer.Excel_DB_ArayyCounter, 1);
    WriteLastLogFile(log, writer, device);

    const LogContent full = ReadLog("001");
    EXPECT_EQ(full.rows, 20001);
    EXPECT_TRUE(full.numbers_only);
    EXPECT_THAT(full.first, ElementsAre(_, 0, 0, 0, 0));
    EXPECT_THAT(full.last, ElementsAre(_, 5000, 0, 0, 0));
    const LogContent last = ReadLog("002");
    EXPECT_EQ(last.rows, 1);
    EXPECT_THAT(last.first, ElementsAre(_, -1, 0, 0, 0));
}

// A program started with LANG=de_DE.UTF-8 runs under a locale whose decimal separator is a comma:
// the numbers in the file keep their fractions all the same.
TEST_P(LogFormats, NumbersKeepTheirFractionsUnderAGermanLocale) {
    {
        const testsupport::ProcessLocale german("de_DE.UTF-8");
        ASSERT_TRUE(german.Active()) << "de_DE.UTF-8 locale missing";
        SetValues({1912.5, -0.25, 3.0e-7, 1.5e20});
        writer.Excel_DataInput(30.5, 4, table);
        Output(1);
    }
    const LogContent content = ReadLog("001");
    EXPECT_TRUE(content.numbers_only);
    EXPECT_THAT(content.first, ElementsAre(30.5, 1912.5, -0.25, 3.0e-7, 1.5e20));
}

// A write that fails costs that file only: one line naming it and the reason, nothing left in the
// folder, and its buffer emptied; the next write goes on under the same name.
TEST_P(LogFormats, FailedWriteIsReportedAndTheNextOneGoesOn) {
    SetValues({1});
    writer.Excel_DataInput(0, 4, table);
    fs::remove_all(folders.Program());  // the log folder vanished, as a pulled stick or a lost share does
    {
        testsupport::Diagnostics diagnostics;
        Output(1);
        EXPECT_EQ(diagnostics.Lines(),
                  std::vector<std::string>{"Brivane: cannot write the log file " + ProgramFile(Name("001")) +
                                           ": No such file or directory"});
    }
    ASSERT_TRUE(fs::create_directory(folders.Program()));

    writer.Excel_DB_ArayyCh = 2;
    writer.Excel_DB_ArayyCounter = 0;
    SetValues({2});
    writer.Excel_DataInput(30, 4, table);
    Output(2);
    const LogContent next = ReadLog("001");
    EXPECT_EQ(next.rows, 1);
    EXPECT_THAT(next.first, ElementsAre(30, 2, 0, 0, 0));
    // Each buffer, written or not, was emptied: its rows do not come back with its next file.
    writer.Excel_DB_ArayyCh = 1;
    Output(1);
    EXPECT_EQ(ReadLog("002").rows, 0);
    Output(2);
    EXPECT_EQ(ReadLog("003").rows, 0);
    EXPECT_EQ(testsupport::FileNames(folders.Program()),
              (std::vector<std::string>{Name("001"), Name("002"), Name("003")}));
}

// A disk that fills up during the write leaves no log file, whole or torn, and no temporary file;
// a temporary file of another program's write does not count as a log file when the next is named.
TEST_P(LogFormats, AFullDiskLeavesNoTornLogFile) {
    const std::string leftover = testsupport::TemporaryName(Name("001"), testsupport::kForeignProcessId);
    TempFolders::Touch(ProgramFile(leftover));
    for (int row = 0; row < 200; ++row) {
        SetValues({row * 0.5, 1.25, -3.0, 1e6});
        writer.Excel_DataInput(row * 50.0, 4, table);
    }
    {
        testsupport::Diagnostics diagnostics;
        {
            testsupport::FileSizeLimit full(2048);
            Output(1);
        }
        ASSERT_EQ(diagnostics.Lines().size(), 1u);
        EXPECT_THAT(diagnostics.Lines()[0],
                    testing::StartsWith("Brivane: cannot write the log file " + ProgramFile(Name("001")) + ": "));
    }
    EXPECT_EQ(testsupport::FileNames(folders.Program()), std::vector<std::string>{leftover});

    writer.Excel_DB_ArayyCounter = 0;
    SetValues({7, 8, 9, 10});
    writer.Excel_DataInput(3000, 4, table);
    Output(1);
    EXPECT_EQ(testsupport::FileNames(folders.Program()), (std::vector<std::string>{leftover, Name("001")}));
    const LogContent next = ReadLog("001");
    EXPECT_EQ(next.rows, 1);
    EXPECT_THAT(next.first, ElementsAre(3000, 7, 8, 9, 10));
}

}  // namespace
