// Workbook logs, read back with xlrd (.xls) and openpyxl (.xlsx).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTimer>
#include <filesystem>

#include "platform/spreadsheet/excel.h"
#include "tests/acquisition/log_writer_fixture.h"
#include "tests/platform/spreadsheet/readback.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/seams.h"

namespace {

QJsonArray Text(const std::string& text) { return {"text", QString::fromStdString(text)}; }
QJsonArray Number(double value) { return {"number", value}; }

class LogWorkbook : public logtest::LogWriter {
protected:
    LogWorkbook() { LogWorkbooks(); }
};

TEST_F(LogWorkbook, LayoutReadsBackInBothFormats) {
    for (const auto& [excel_format, name] : {std::pair{2, "QZ24011513-001.xlsx"}, {1, "QZ24011513-001.xls"}}) {
        SCOPED_TRACE(name);
        device.t_Excel_Format = excel_format;
        StartLog();
        writer.Excel_DB_ArayyCounter = 0;
        SetValues({1.5, -2, 0.1 + 0.2, 1e15});
        writer.Excel_DataInput(0, 4, table);
        SetValues({0, 0.001, -1234567.5, 100});
        writer.Excel_DataInput(300, 4, table);
        Output(1);
        EXPECT_EQ(session_excel->Workbooks().Count(), 0);
        const std::string path = ProgramFile(name);
        EXPECT_EQ(FileKind(path), excel_format == 1 ? "xls" : "xlsx");

        const QJsonObject read = ReadBack(path, 10);
        const QJsonObject cells = read["cells"].toObject();
        EXPECT_EQ(cells["A1"], Text("Brivane Ver1.13"));
        EXPECT_EQ(cells["A2"], Text("(C) Test"));
        EXPECT_EQ(cells["A3"], Text("CANUSB 1234567 、V1.0"));
        EXPECT_EQ(cells["A4"], Text("ＣＡＮログ"));
        EXPECT_EQ(cells["D1"], Text("https://example.invalid/"));
        EXPECT_EQ(cells["H1"], Text("2024/01/15 13:05:09"));
        EXPECT_EQ(cells["K2"], Text("bit rate：500k bps"));
        EXPECT_EQ(cells["A6"], Text("経過時間 [ms]"));
        EXPECT_EQ(cells["E6"], Text("ch4"));
        EXPECT_FALSE(cells.contains("F6"));
        EXPECT_EQ(cells["A7"], Number(0));
        EXPECT_EQ(cells["B7"], Number(1.5));
        EXPECT_EQ(cells["D7"], Number(0.3));
        EXPECT_EQ(cells["E7"], Number(1e15));
        EXPECT_EQ(cells["A8"], Number(300));
        EXPECT_EQ(cells["D8"], Number(-1234567.5));
        EXPECT_EQ(read["max_row"].toInt(), 8);
        EXPECT_EQ(read["merged"], QJsonArray{"H1:K1"});
        EXPECT_EQ(read["autofilter"].toString(), "A6:E8");
        const QJsonObject formats = read["formats"].toObject();
        EXPECT_EQ(formats["A2"].toObject()["font"].toDouble(), 8);
        EXPECT_EQ(formats["A3"].toObject()["font"].toDouble(), 9);
        EXPECT_EQ(formats["H1"].toObject()["align"].toString(), "right");
        EXPECT_EQ(formats["E6"].toObject()["fill"].toString(), "FFFF99");
        EXPECT_EQ(formats["E6"].toObject()["font"].toDouble(), 9);
        EXPECT_EQ(formats["B7"].toObject()["font"].toDouble(), 10);
    }
}

// The header's texts stay as typed where they read as numbers, in both formats; the values below
// them are numbers.
TEST_F(LogWorkbook, HeaderTextsThatReadAsNumbersStayTexts) {
    for (const auto& [excel_format, extension] : {std::pair{2, ".xlsx"}, {1, ".xls"}}) {
        for (const std::string text : {"0070", "1E5", " -1.5 "}) {
            SCOPED_TRACE(extension + (" \"" + text + "\""));
            device.t_Excel_Format = excel_format;
            device.Application_title = device.Copy_light = device.Homepage_URL = device.t_LogComment = text;
            writer.hardware_information = writer.str_bitrate = text;
            StartLog();
            writer.Excel_DB_ArayyCounter = 0;
            SetValues({70});
            writer.Excel_DataInput(0, 4, table);
            Output(1);
            const QJsonObject cells =
                ReadBack(ProgramFile("QZ24011513-" + log.FileName_No + extension), 7)["cells"].toObject();
            for (const char* cell : {"A1", "A2", "A3", "A4", "D1"}) EXPECT_EQ(cells[cell], Text(text)) << cell;
            EXPECT_EQ(cells["K2"], Text("bit rate：" + text));
            EXPECT_EQ(cells["B7"], Number(70));
        }
    }
}

// The log writes its workbook into a file of its own making, so alerts play no part: with alerts on
// (nobody there to confirm a replacement) the log is written all the same.
TEST_F(LogWorkbook, ExtensionAndSaveFollowVersionAndFormat) {
    struct Case {
        int version, excel_format;
        const char* file;  // nullptr: nothing saved
    } cases[] = {
        {11, 2, "QZ24011513-001.xls"},
        {16, 1, "QZ24011513-002.xls"},
        {16, 2, "QZ24011513-002.xlsx"},
        {16, 3, nullptr},
    };
    for (const bool alerts : {false, true}) {
        SCOPED_TRACE(alerts ? "alerts on" : "alerts off");
        std::filesystem::remove_all(folders.Program());
        std::filesystem::create_directory(folders.Program());
        log.Start();
        session_excel->DisplayAlerts = alerts;
        for (const Case& c : cases) {
            device.ExcelInstallVersion = c.version;
            device.t_Excel_Format = c.excel_format;
            StartLog();
            Output(1);
            EXPECT_EQ(session_excel->Workbooks().Count(), 0);
            if (c.file) {
                EXPECT_EQ(FileKind(ProgramFile(c.file)), std::string(c.file).ends_with(".xlsx") ? "xlsx" : "xls");
            }
        }
        EXPECT_EQ(testsupport::FileNames(folders.Program()).size(), 3u);
        // Numbers count per extension: the unsaved workbook was "QZ24011513-002" without one.
        EXPECT_EQ(log.FileName_No, "002");
        EXPECT_TRUE(monitor.logs_not_saved.empty());
    }
}

// Two instances that log into one folder write at the same moment (both sessions ended at logout)
// and choose the same number: the other instance's whole write runs while this one lets the window
// system work before saving. The writer that comes second takes the next number, so neither log
// replaces the other.
TEST_F(LogWorkbook, TwoWritersRacingForOneNumberBothKeepTheirLog) {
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
        QTimer::singleShot(0, [&] {
            other.Excel_DataOutput(1, device, other_log.FileName_Date, other_log.FileName_No, other_log.FolderName);
        });
        Output(1);

        EXPECT_EQ(other_log.FileName_No, "001");
        EXPECT_EQ(log.FileName_No, "002");
        EXPECT_EQ(ReadBack(ProgramFile(std::string("QZ24011513-001") + extension), 10)["cells"].toObject()["B7"],
                  Number(2));
        EXPECT_EQ(ReadBack(ProgramFile(std::string("QZ24011513-002") + extension), 10)["cells"].toObject()["B7"],
                  Number(1));
    }
    EXPECT_EQ(testsupport::FileNames(folders.Program()).size(), 4u);
}

TEST_F(LogWorkbook, InstanceGoneIsAFailedWriteOfThatFileOnly) {
    device.t_Excel_Format = 2;
    StartLog();
    SetValues({1});
    writer.Excel_DataInput(0, 4, table);
    session_excel->Quit();
    testsupport::Diagnostics diagnostics;
    Output(1);
    ASSERT_EQ(diagnostics.Lines().size(), 1u);
    EXPECT_TRUE(diagnostics.Lines()[0].starts_with("Brivane: cannot write the log file " +
                                                   ProgramFile("QZ24011513-001.xlsx") + ": "))
        << diagnostics.Lines()[0];
    EXPECT_TRUE(testsupport::FileNames(folders.Program()).empty());
}

// A disk that fills up under the spreadsheet library's temporary files cuts the sheet short while
// the zip of it still fits: a failed write like any other, with its line and the window told, and
// no file.
TEST_F(LogWorkbook, ASheetCutShortByAFullDiskIsAFailedWrite) {
    device.t_Excel_Format = 2;
    StartLog();
    for (int row = 0; row < 2000; ++row) {
        SetValues({row * 0.5, 1.25, -3.0, 1e6});
        writer.Excel_DataInput(row * 50.0, 4, table);
    }
    testsupport::Diagnostics diagnostics;
    {
        const testsupport::FileSizeLimit full(64 * 1024);
        Output(1);
    }
    const std::string path = ProgramFile("QZ24011513-001.xlsx");
    EXPECT_EQ(diagnostics.Lines(),
              std::vector<std::string>{"Brivane: cannot write the log file " + path +
                                       ": the written workbook is not whole: xl/worksheets/sheet1.xml ends early"});
    ASSERT_EQ(monitor.logs_not_saved.size(), 1u);
    EXPECT_EQ(monitor.logs_not_saved[0].path, path);
    EXPECT_TRUE(testsupport::FileNames(folders.Program()).empty());
}

TEST_F(LogWorkbook, NoInstanceToWriteThroughLogsCsv) {
    writer.objExcel = nullptr;
    StartLog();
    EXPECT_EQ(writer.SessionFormat(), log_format::Format::Csv);
    SampleLogRow(log, writer, device, table);
    WriteLastLogFile(log, writer, device);
    EXPECT_EQ(testsupport::FileNames(folders.Program()), std::vector<std::string>{"QZ24011513-001.csv"});
    // Without the spreadsheet application, spreadsheet logging writes nothing.
    device.ExcelInstallCheck = 0;
    StartLog();
    EXPECT_EQ(writer.SessionFormat(), log_format::Format::Xls);
    Output(1);
    EXPECT_EQ(testsupport::FileNames(folders.Program()).size(), 1u);
}

}  // namespace
