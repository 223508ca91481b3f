#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QJsonArray>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data_log_fixture.h"
#include "platform/spreadsheet/excel.h"
#include "readback.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

QJsonArray Text(const std::string& text) { return {"text", QString::fromStdString(text)}; }
QJsonArray Number(double value) { return {"number", value}; }

// The i-th of the texts that fill several records of the string table.
std::string NumberedText(int i) {
    return "text " + std::to_string(i) + std::string(40, static_cast<char>('a' + i % 26));
}

// A width as the readers give it: characters plus the column's margin of 5 pixels.
void ExpectColumns(const QJsonObject& read, const QJsonArray& runs) {
    const QJsonArray got = read["columns"].toArray();
    ASSERT_GE(got.size(), runs.size());
    for (qsizetype i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonArray want = runs[i].toArray();
        const QJsonArray have = got[i].toArray();
        EXPECT_EQ(have[0], want[0]);
        EXPECT_EQ(have[1], want[1]);
        EXPECT_NEAR(have[2].toDouble(), want[2].toDouble() + 5.0 / 7, 1.0 / 256);
        EXPECT_EQ(have[3], want[3]);
    }
}

int FileFormatOf(const std::string& extension) {
    return extension == ".xlsx" ? excel::xlOpenXMLWorkbook : excel::xlExcel8;
}

class WorkbookFile : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        app_ = excel::CreateObject("Excel.Application");
        app_->DisplayAlerts = false;
        app_->Workbooks().Add();
        sheet_ = app_->ActiveSheet();
    }
    std::string Save(const std::string& name) {
        const std::string path = dir_.Path(name + GetParam());
        app_->ActiveWorkbook()->SaveAs(path, FileFormatOf(GetParam()));
        app_->ActiveWorkbook()->Close();
        EXPECT_EQ(FileKind(path), GetParam().substr(1));
        return path;
    }

    const testsupport::TempFolder dir_{"spreadsheet_files"};
    std::shared_ptr<excel::Application> app_;
    std::shared_ptr<excel::Worksheet> sheet_;
};

// What the readers' digest of the number cells should be: see readback.py.
QString DigestOfLogBlock() {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (int r = 0; r < kLogRows; ++r) {
        for (int c = 0; c < kLogColumns; ++c) {
            const uint32_t position[2] = {static_cast<uint32_t>(6 + r), static_cast<uint32_t>(c)};
            const double value = LogValue(r, c);
            digest.addData(QByteArrayView(reinterpret_cast<const char*>(position), sizeof position));
            digest.addData(QByteArrayView(reinterpret_cast<const char*>(&value), sizeof value));
        }
    }
    return QString::fromLatin1(digest.result().toHex());
}

// A full log buffer, as many cells as the older format's container needs extra FAT index
// sectors for, every value read back bit for bit.
TEST_P(WorkbookFile, DataLogReadsBackWhole) {
    WriteDataLog(*sheet_, LogBuffer());
    double sum = 0, weighted = 0;
    for (int r = 0; r < kLogRows; ++r) {
        for (int c = 0; c < kLogColumns; ++c) {
            sum += LogValue(r, c);
            weighted += LogValue(r, c) * (((6 + r) * 31 + c) % 97 + 1);
        }
    }
    const std::string path = Save("QZ24011513-001");
    if (GetParam() == ".xls") {
        EXPECT_GT(fs::file_size(path), 109u * 128 * 512) << "past what the header's FAT index covers";
        // A NUMBER record takes 18 bytes a cell; the short forms of most values take 6 in a row's runs.
        EXPECT_LT(fs::file_size(path), 12u * kLogRows * kLogColumns);
    }
    const QJsonObject read = ReadBack(path, 6);
    const QJsonObject cells = read["cells"].toObject();
    EXPECT_EQ(cells["A1"], Text("Brivane Ver1.13"));
    EXPECT_EQ(cells["A4"], Text("走行試験 ｜ 1"));
    EXPECT_EQ(cells["D1"], Text("http://www.example.invalid/"));
    EXPECT_EQ(cells["H1"], Text("2024/01/15 13:05:09"));  // a date-time text stays text
    EXPECT_EQ(cells["K2"], Text("bit rate：500k"));
    EXPECT_EQ(cells["A6"], Text("経過時間 [ms]"));
    EXPECT_EQ(cells["AY6"], Text("ch50"));
    ExpectFormat(read, "A1", {10, nullptr, 0, "general", false});
    ExpectFormat(read, "A2", {8, nullptr, 0, "general", false});
    ExpectFormat(read, "A3", {9, nullptr, 0, "general", false});
    ExpectFormat(read, "D1", {8, nullptr, 0, "general", false});
    ExpectFormat(read, "H1", {10, nullptr, 0, "right", false});
    ExpectFormat(read, "K2", {10, nullptr, 0, "right", false});
    ExpectFormat(read, "A6", {9, "FFFF99", 1, "general", false});
    ExpectFormat(read, "AY6", {9, "FFFF99", 1, "general", false});
    EXPECT_EQ(read["merged"], QJsonArray{"H1:K1"});
    ExpectColumns(read, {QJsonArray{"A", "A", 11, 10}, QJsonArray{"B", "AY", 5, 10}});
    EXPECT_EQ(read["columns"].toArray().last().toArray()[3], 10);  // every column's cells in size 10

    // The block: every text a number.
    const QJsonObject summary = read["summary"].toObject();
    EXPECT_EQ(summary["numbers"].toInt(), kLogRows * kLogColumns);
    EXPECT_EQ(summary["texts"].toInt(), 0);
    EXPECT_EQ(summary["sum"].toDouble(), sum);
    EXPECT_EQ(summary["weighted"].toDouble(), weighted);
    EXPECT_EQ(summary["digest"].toString(), DigestOfLogBlock());
    EXPECT_EQ(summary["fonts"], QJsonArray{10});
    EXPECT_EQ(read["max_row"].toInt(), 6 + kLogRows);
    EXPECT_EQ(read["autofilter"].toString().toStdString(), "A6:AY" + std::to_string(6 + kLogRows));
    EXPECT_TRUE(read["notes"].toObject().isEmpty());
}

// A session without rows still writes its headers; the filter then spans the titles and the
// first empty row.
TEST_P(WorkbookFile, HeaderOnlyLogKeepsItsFilter) {
    WriteDataLog(*sheet_, excel::TextArray(kLogRows, kLogColumns));
    const QJsonObject read = ReadBack(Save("QZ24011513-002"), 7);
    EXPECT_EQ(read["cells"].toObject()["AY6"], Text("ch50"));
    EXPECT_EQ(read["max_row"].toInt(), 6);
    EXPECT_EQ(read["autofilter"], QJsonValue("A6:AY7"));
}

TEST_P(WorkbookFile, EmptyWorkbookReadsBack) {
    const QJsonObject read = ReadBack(Save("empty"), 10);
    EXPECT_TRUE(read["cells"].toObject().isEmpty());
    EXPECT_TRUE(read["merged"].toArray().isEmpty());
    EXPECT_EQ(read["autofilter"], QJsonValue(QJsonValue::Null));
}

// Only the top-left cell of a merged area is compared: openpyxl keeps no format for the others.
// A settings export's cell layout, with what stresses the writers: text formats, framed and
// filled merged blocks, notes, many and long texts (past one record), wide characters.
TEST_P(WorkbookFile, FormatsNotesAndLongTextsReadBack) {
    auto& s = *sheet_;
    s.Cells().Font.Size = 10;
    s.Range("A7:N14").HorizontalAlignment = excel::xlRight;
    s.Range("C7:C14").NumberFormatLocal = "@";
    s.Range("E7:L14").NumberFormatLocal = "@";
    for (int row = 7; row <= 9; ++row) {
        auto label = s.Range(s.Cells(row, 1), s.Cells(row, 3));
        label.Merge();
        label.Interior.ColorIndex = 36;
        label.Borders.LineStyle = excel::xlContinuous;
        s.Cells(row, 1).HorizontalAlignment = excel::xlLeft;
        s.Cells(row, 4).Borders.LineStyle = excel::xlContinuous;
        s.Cells(row, 4).ClearComments();
        s.Cells(row, 4).AddComment("0:1M  1:800k  2:500k  " + std::to_string(row));
        s.Cells(row, 4).Value = row - 6;
    }
    s.Cells(7, 1).Value = "通信速度";
    s.Cells(8, 5).Value = "7E0";  // formatted as text: stays text
    s.Cells(9, 6).Value = "00123";
    auto comment = s.Range("H28:L28");
    comment.Merge();
    comment.Value = "Ch1";
    comment.Borders.LineStyle = excel::xlContinuous;
    comment.Interior.ColorIndex = 0;
    comment.HorizontalAlignment = excel::xlLeft;
    s.Cells(29, 8).Value = 1.5;
    // The typed-input table as the readers see it.
    const char* typed[] = {"12.5", "-3", "1E+15", " 7 ", "0x1F", "7E0", "abc", ""};
    for (int i = 0; i < 8; ++i) s.Cells(31 + i, 1).Value = typed[i];
    // Enough texts for several records of the string table, one far longer than a record,
    // in wide characters, and a note longer than a record.
    for (int i = 0; i < 300; ++i) s.Cells(41 + i, 2).Value = NumberedText(i);
    std::string wide;
    for (int i = 0; i < 5000; ++i) wide += i % 50 == 49 ? "😀" : "設";
    s.Cells(41, 3).Value = wide;
    const std::string longNote = std::string(9000, 'n') + "注記";
    s.Cells(42, 3).AddComment(longNote);

    const QJsonObject read = ReadBack(Save("Brivane"), 400);
    const QJsonObject cells = read["cells"].toObject();
    EXPECT_EQ(cells["A7"], Text("通信速度"));
    EXPECT_EQ(cells["D8"], Number(2));
    EXPECT_EQ(cells["E8"], Text("7E0"));
    EXPECT_EQ(cells["F9"], Text("00123"));
    EXPECT_EQ(cells["H28"], Text("Ch1"));
    EXPECT_EQ(cells["H29"], Number(1.5));
    const QJsonValue stored[] = {Number(12.5), Number(-3), Number(1e15), Number(7),
                                 Text("0x1F"), Number(7),  Text("abc"),  QJsonValue(QJsonValue::Undefined)};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(typed[i]);
        EXPECT_EQ(cells[QString("A%1").arg(31 + i)], stored[i]);
    }
    for (int i = 0; i < 300; i += 37) {
        EXPECT_EQ(cells[QString("B%1").arg(41 + i)], Text(NumberedText(i)));
    }
    EXPECT_EQ(cells["B340"], Text(NumberedText(299)));
    EXPECT_EQ(cells["C41"], Text(wide));

    ExpectFormat(read, "A7", {10, "FFFF99", 1, "left", false});
    ExpectFormat(read, "C14", {10, nullptr, 0, "right", true});
    ExpectFormat(read, "D7", {10, nullptr, 1, "right", false});
    ExpectFormat(read, "E8", {10, nullptr, 0, "right", true});
    ExpectFormat(read, "N14", {10, nullptr, 0, "right", false});
    ExpectFormat(read, "H28", {10, nullptr, 1, "left", false});
    EXPECT_EQ(read["merged"], (QJsonArray{"A7:C7", "A8:C8", "A9:C9", "H28:L28"}));
    const QJsonObject notes = read["notes"].toObject();
    EXPECT_EQ(notes.size(), 4);
    EXPECT_EQ(notes["D8"], QJsonValue("0:1M  1:800k  2:500k  8"));
    EXPECT_EQ(notes["C42"], QJsonValue(QString::fromStdString(longNote)));
}

INSTANTIATE_TEST_SUITE_P(Formats, WorkbookFile, ::testing::Values(".xls", ".xlsx"),
                         [](const auto& test) { return test.param.substr(1); });

class SaveAs : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = excel::CreateObject("Excel.Application");
        app_->Workbooks().Add();
        app_->ActiveSheet()->Cells(1, 1).Value = "content";
    }
    std::string PathOf(const std::string& name) const { return dir_.Path(name); }
    static void WriteFile(const std::string& path, const std::string& content) { std::ofstream(path) << content; }
    std::vector<std::string> Listing() const { return testsupport::FileNames(dir_.Path()); }

    const testsupport::TempFolder dir_{"spreadsheet_files"};
    std::shared_ptr<excel::Application> app_;
};

TEST_F(SaveAs, FormatFollowsTheFileFormatOrElseTheExtension) {
    struct Case {
        const char* name;
        int format;  // 0: the path alone
        const char* kind;
    };
    const Case cases[] = {
        {"a.xls", 0, "xls"}, {"b.XLSX", 0, "xlsx"}, {"c.csv", 0, "xls"},
        {"d", 0, "xls"},     {"e.xls", 51, "xlsx"}, {"f.xlsx", 56, "xls"},
    };
    app_->DisplayAlerts = false;
    auto book = app_->ActiveWorkbook();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.format) {
            book->SaveAs(PathOf(c.name), c.format);
        } else {
            book->SaveAs(PathOf(c.name));
        }
        EXPECT_EQ(FileKind(PathOf(c.name)), c.kind);
    }
    EXPECT_THROW(book->SaveAs(PathOf("g.xlsb"), 50), excel::Error);
    EXPECT_FALSE(fs::exists(PathOf("g.xlsb")));
}

TEST_F(SaveAs, ReplacesAFileOnlyWhileAlertsAreOff) {
    const std::string path = PathOf("log.xls");
    WriteFile(path, "old");
    app_->DisplayAlerts = true;
    EXPECT_THROW(app_->ActiveWorkbook()->SaveAs(path, excel::xlExcel8), excel::Error);
    EXPECT_EQ(testsupport::ReadFile(path), "old");
    app_->DisplayAlerts = false;
    app_->ActiveWorkbook()->SaveAs(path, excel::xlExcel8);
    EXPECT_EQ(FileKind(path), "xls");
    EXPECT_EQ(Listing(), std::vector<std::string>{"log.xls"});
}

// A save that fails says so and leaves the path as it was, with nothing half-written beside it.
TEST_F(SaveAs, FailureLeavesThePathAsItWas) {
    app_->DisplayAlerts = false;
    auto book = app_->ActiveWorkbook();
    WriteFile(PathOf("plain.txt"), "x");
    fs::create_directory(PathOf("folder"));
    for (const std::string& path :
         {PathOf("missing/log.xls"), PathOf("plain.txt/log.xls"), PathOf("folder"), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(book->SaveAs(path, excel::xlExcel8), excel::Error);
        EXPECT_THROW(book->SaveAs(path, excel::xlOpenXMLWorkbook), excel::Error);
    }
    EXPECT_TRUE(fs::is_directory(PathOf("folder")));

    // Too large for the older format: the writer fails part way.
    const std::string path = PathOf("log.xls");
    WriteFile(path, "old");
    app_->ActiveSheet()->Cells(70000, 1).Value = 1;
    EXPECT_THROW(book->SaveAs(path, excel::xlExcel8), excel::Error);
    EXPECT_EQ(testsupport::ReadFile(path), "old");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"folder", "log.xls", "plain.txt"}));
    book->SaveAs(path, excel::xlOpenXMLWorkbook);
    EXPECT_EQ(FileKind(path), "xlsx");
}

// Writing into a file of the caller's own tells a failure as a status and raises nothing: an
// unknown format, a folder that is not there, a workbook that is closed.
TEST_F(SaveAs, WriteIntoTellsItsFailure) {
    auto book = app_->ActiveWorkbook();
    EXPECT_TRUE(book->WriteInto(PathOf("own.xlsx"), excel::xlOpenXMLWorkbook));
    EXPECT_EQ(FileKind(PathOf("own.xlsx")), "xlsx");
    EXPECT_EQ(book->WriteInto(PathOf("own.xlsb"), 50).reason(), "file format 50 is not supported");
    EXPECT_EQ(book->WriteInto(PathOf("missing/own.xls"), excel::xlExcel8).reason(), "No such file or directory");
    book->Close();
    EXPECT_EQ(book->WriteInto(PathOf("closed.xls"), excel::xlExcel8).reason(), "the workbook is closed");
    EXPECT_EQ(Listing(), std::vector<std::string>{"own.xlsx"});
}

}  // namespace
