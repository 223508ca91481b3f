/*
 * Tests the export of the settings to a workbook through ExportFixture. FillDistinctSettings gives
 * every setting and channel a value of its own. ExpectedLayout turns those settings into the
 * cell-by-cell sheet the export must produce, and ExpectLayout compares that with what a format
 * reader reads back from the written file. Other tests cover which file format the version picks,
 * a missing target folder, a failed save and the lack of a spreadsheet application; each checks
 * the messages shown, the started instances and the files left behind.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>

#include "export_fixture.h"
#include "settings/settings_export.h"
#include "tests/platform/spreadsheet/readback.h"
#include "tests/support/file_contents.h"
#include "tests/support/process_locale.h"

namespace {

namespace fs = std::filesystem;

// Channel n's block starts at row 5n+23, so channel 50 starts at row 273 and its second row is
// 274; the read-back must end exactly there.
constexpr int kLastRow = 274;  // the second row of channel 50's block

// A read-back cell compares equal to a two-element array of kind and value, so these build the
// expected pair for a text cell or a number cell.
QJsonArray Text(const std::string& text) { return {"text", QString::fromStdString(text)}; }
QJsonArray Number(double value) { return {"number", value}; }

// The formats of every label cell and number cell in the channel blocks; the setting rows build
// their formats inline because their alignment varies by row.
const CellFormat kLabel{10, "FFFF99", 1, "general", false};
const CellFormat kNumber{10, nullptr, 1, "general", false};

struct Cell {
    QJsonValue value;  // Undefined: the cell stays empty
    CellFormat format;
};

// Identifiers of the first channels and how the workbook shows them; the others are 0x100 + i.
const struct {
    std::int32_t id;
    const char* text;
} kIds[] = {{0x7E0, "7E0"},   {0x1E5, "1E5"},           {0x7DF, "7DF"},         {0, "0"},
            {-1, "FFFFFFFF"}, {0x1FFFFFFF, "1FFFFFFF"}, {INT32_MIN, "80000000"}};

// Past the first seven channels the identifier is upper-case hex without leading zeros, so index
// 10 gives 0x10A, shown as "10A".
std::string IdText(int i) { return i < 7 ? kIds[i].text : QString::number(0x100 + i, 16).toUpper().toStdString(); }

// Settings that differ from the defaults and from one another, so that a value written to the
// wrong cell shows; identifiers and texts that a general cell would turn into numbers.
void FillDistinctSettings(ELM327_Info& d) {
    d.t_bitRate = 8;
    d.t_ViewCh = 50;
    d.t_silent_mode = 1;
    d.t_LogSave_Enable = 0;
    d.t_LogSaveFormat = 2;
    d.t_LogSaveFilePath_mode = 2;
    d.t_LogSaveFilePath = "1E5";
    d.t_LogSave_subFolder = 1;
    d.t_LogSampling = 1250;
    // Indices 0 and 6 are null, so those channels keep the comment the settings object already
    // holds, which the layout still expects in column H.
    const char* comments[] = {nullptr, "=x", "1E5", "0123", "温度 ℃", "-", nullptr};
    for (std::int16_t i = 0; i < ELM327_Info::kChannelCount; ++i) {
        // Enable runs 0,1,0,1 and CanExtend runs 0,0,1,1, so swapping columns B and D changes
        // channels 1 and 2.
        d.ch_Enable(i) = i % 2;
        d.ch_CanExtend(i) = (i / 2) % 2;
        d.ch_CanID(i) = i < 7 ? kIds[i].id : 0x100 + i;
        d.ch_StartByte(i) = 100 + i;
        d.ch_StartBit(i) = 200 + i;
        d.ch_DataLength(i) = 300 + i;
        // Fractional multipliers and negative offsets, such as 2.5 and -2.25 for index 2, so a
        // decimal comma or a lost sign changes the value read back.
        d.ch_multiply(i) = 0.5 + i;
        d.ch_addition(i) = -i - 0.25;
        d.ch_Conversion(i) = i % 3;
        if (i < 7 && comments[i]) d.ch_comment(i) = comments[i];
    }
}

// The whole sheet as the export must lay it out, from the settings object.
std::map<std::string, Cell> ExpectedLayout(const ELM327_Info& d) {
    // The header cells; only A1 to A3 depend on the settings object, and the rest are the same for
    // any settings.
    std::map<std::string, Cell> cells = {
        {"A1", {Text(d.Application_title), {}}},
        {"A2", {Text(d.Copy_light), {8}}},
        {"A3", {Text(d.Homepage_URL), {8}}},
        {"F1", {Text("設定ファイル"), {}}},
        {"M1", {Text("2024/05/06 9:07:03"), {10, nullptr, 0, "right", false}}},
        {"J3", {Text("※空白は自由に編集しても問題ありません｡"), {8}}},
        {"J4", {Text("※セルの行列の位置は変更しないでください｡"), {8}}},
        {"J5", {Text("※エクスポートで上書きすると、編集した部分はすべて消えてしまいます。"), {8}}},
        {"A6", {Text("共通設定"), {10, nullptr, 0, "left", false}}},
    };
    const struct {
        const char* label;
        QJsonValue value;
    } settings[] = {
        {"通信速度", Number(d.t_bitRate)},
        {"表示", Number(d.t_ViewCh)},
        {"サイレントモード", Number(d.t_silent_mode)},
        {"ログ保存", Number(d.t_LogSave_Enable)},
        {"Format", Number(d.t_LogSaveFormat)},
        {"保存先", Number(d.t_LogSaveFilePath_mode)},
        {"パス", Text(d.t_LogSaveFilePath)},
        {"コメントをSubフォルダへ保存", Number(d.t_LogSave_subFolder)},
        {"サンプリング時間", Number(d.t_LogSampling)},
    };
    // Rows 7 to 15 hold the nine common settings in order, each with its label in A and its value
    // in D.
    for (int row = 7; row <= 15; ++row) {
        const auto& s = settings[row - 7];
        const std::string r = std::to_string(row);
        cells["A" + r] = {Text(s.label), {10, "FFFF99", 1, "left", false}};
        // Only the path in row 13 is left aligned and has the last format flag set, and the
        // sampling time in row 15 keeps general alignment; every other value is right aligned.
        const char* valueAlign = row == 13 ? "left" : row == 15 ? "general" : "right";
        cells["D" + r] = {s.value, {10, nullptr, 1, valueAlign, row == 13}};
        // Row 15 has no formatted empty cells after its value, while rows 7 to 14 carry formatted
        // but empty cells in E to N that only the format check sees.
        if (row == 15) continue;
        for (const char* column : {"E", "F", "G", "H", "I", "J", "K", "L"}) {
            cells[column + r] = {QJsonValue::Undefined, {10, nullptr, 0, "right", true}};
        }
        for (const char* column : {"M", "N"})
            cells[column + r] = {QJsonValue::Undefined, {10, nullptr, 0, "right", false}};
    }
    // Each of the 50 channels takes a header row at 5n+23 with enable, type, identifier and
    // comment, and a field row under it; channel 1 uses rows 28 and 29.
    for (int n = 1; n <= 50; ++n) {
        const auto i = static_cast<std::int16_t>(n - 1);
        const std::string r = std::to_string(5 * n + 23);
        const std::string r1 = std::to_string(5 * n + 24);
        cells["A" + r] = {Text("Ch " + std::to_string(n)), kLabel};
        cells["B" + r] = {Number(d.ch_Enable(i)), kNumber};
        cells["C" + r] = {Text("STD/EX"), kLabel};
        cells["D" + r] = {Number(d.ch_CanExtend(i)), kNumber};
        cells["E" + r] = {Text("CAN ID"), kLabel};
        // The identifier is expected as text, so "7E0", "1E5" or "0" must not read back as
        // numbers.
        cells["F" + r] = {Text(IdText(i)), {10, nullptr, 1, "right", true}};
        cells["G" + r] = {Text("コメント"), kLabel};
        cells["H" + r] = {Text(d.ch_comment(i)), {10, nullptr, 1, "left", true}};
        const std::pair<const char*, double> field[] = {
            {"StartByte", d.ch_StartByte(i)}, {"StartBit", d.ch_StartBit(i)}, {"Length", d.ch_DataLength(i)},
            {"乗算値", d.ch_multiply(i)},     {"加算値", d.ch_addition(i)},   {"符号,補数", d.ch_Conversion(i)},
        };
        const char* columns[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"};
        for (int k = 0; k < 6; ++k) {
            // The six fields fill A to L in label/value pairs: k = 0 puts "StartByte" in A and its
            // value in B, and k = 5 puts the conversion in K and L.
            cells[columns[2 * k] + r1] = {Text(field[k].first), kLabel};
            cells[columns[2 * k + 1] + r1] = {Number(field[k].second), kNumber};
        }
    }
    return cells;
}

// One merge per setting label over A:C and one per channel comment over H:L, besides M1:N1 in the
// header.
QJsonArray ExpectedMerges() {
    QJsonArray merged{"M1:N1"};
    for (int row = 7; row <= 15; ++row) merged.append(QString("A%1:C%1").arg(row));
    for (int n = 1; n <= 50; ++n) merged.append(QString("H%1:L%1").arg(5 * n + 23));
    // QJsonArray equality depends on order, so the list is sorted as strings; "A10:C10" then comes
    // before "A7:C7", and "H103:L103" before "H28:L28".
    std::vector<QString> sorted;
    for (const auto& m : merged) sorted.push_back(m.toString());
    std::sort(sorted.begin(), sorted.end());
    QJsonArray result;
    for (const auto& m : sorted) result.append(m);
    return result;
}

// The notes the export attaches to the value cells of the nine settings in column D.
QJsonObject ExpectedNotes() {
    return {
        {"D7", "0:1M  1:800k  2:500k  3:250k  4:100k  5:50k  6:20k  7:10k  8:125kbps"},
        {"D8", "4:4ch、8:8ch、15:15ch、21:21ch、30:30ch、50:50ch、6:オシロ"},
        {"D9", "1:有効　0:無効"},
        {"D10", "1:有効、0:無効"},
        {"D11", "1:xls(Excel)、2：テキスト"},
        {"D12", "0:実行アプリ内　1:デスクトップ　2:任意のフォルダ"},
        {"D13", "フルパス"},
        {"D14", "1：有効、0：無効"},
        {"D15", "サンプリング時間[ms]"},
    };
}

// Every cell of the layout, its value and its format; no value anywhere else.
void ExpectLayout(const QJsonObject& read, const ELM327_Info& d) {
    const std::map<std::string, Cell> expected = ExpectedLayout(d);
    const QJsonObject cells = read["cells"].toObject();
    // A cell expected empty holds Undefined, which matches a key the read-back lacks, so this loop
    // checks the value and format of every expected cell, empty or not.
    for (const auto& [name, cell] : expected) {
        EXPECT_EQ(cells[QString::fromStdString(name)], cell.value) << name;
        ExpectFormat(read, name, cell.format);
    }
    // The reverse check fails on any read-back value outside the expected map, such as a value
    // written one row or column off.
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        EXPECT_TRUE(expected.contains(it.key().toStdString())) << "unexpected value in " << it.key().toStdString();
    }
    // The highest row, the merged ranges and the notes must also match exactly, not only the
    // cells.
    EXPECT_EQ(read["max_row"].toInt(), kLastRow);
    EXPECT_EQ(read["merged"], ExpectedMerges());
    EXPECT_EQ(read["notes"], ExpectedNotes());
}

// One case of the file test: the installed version, the workbook's file name and the locale set
// while writing.
struct FormatCase {
    int version;
    const char* fileTitle;
    const char* locale;  // the process's locale while the workbook is written
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.fileTitle << " from version " << c.version << " under " << c.locale;
}

// Joins the export fixture with the parameter, so each FormatCase runs the same test body.
class SettingsExportFile : public ExportFixture, public ::testing::WithParamInterface<FormatCase> {};

// Written through the object model and read back by the reader of each format; under a locale
// whose decimal separator is a comma, the numbers keep their fractions all the same.
TEST_P(SettingsExportFile, EveryCellOfTheLayoutReadsBack) {
    FillDistinctSettings(*device_);
    device_->ExcelInstallVersion = GetParam().version;
    const std::string title = GetParam().fileTitle;
    {
        // The locale is scoped to this block, so only the writing runs under it.
        const testsupport::ProcessLocale locale(GetParam().locale);
        // A system without the locale installed fails here rather than passing under another
        // locale.
        ASSERT_TRUE(locale.Active()) << GetParam().locale << " locale missing";
        Export_Setting_xls(*device_, title, Folder() + "/");
    }

    const std::string path = Folder() + "/" + title;
    ExpectLayout(ReadBack(path, kLastRow), *device_);
    // The export reports success exactly once, with the file name after a CRLF.
    ExpectOneMessage("設定をxlsでエクスポートしました。\r\n" + QString::fromStdString(title), win::vbOKOnly,
                     "設定 Export");
    // Exactly one spreadsheet instance is started, and it must have quit.
    ASSERT_EQ(instances_.size(), 1u);
    ExpectEveryInstanceQuit();
    // The folder ends with only the workbook and the program folder, so nothing else was written
    // beside it.
    EXPECT_EQ(testsupport::FileNames(Folder()), (std::vector<std::string>{title, "program"}));
}

INSTANTIATE_TEST_SUITE_P(Formats, SettingsExportFile,
                         ::testing::Values(FormatCase{16, "Brivane.xls", "C"}, FormatCase{10, "Brivane.xlsx", "C"},
                                           FormatCase{16, "Brivane.xls", "de_DE.UTF-8"},
                                           FormatCase{10, "Brivane.xlsx", "de_DE.UTF-8"}),
                         [](const auto& test) {
                             // Names each case after its format and locale; version 10 under
                             // de_DE.UTF-8 becomes "xlsx_German".
                             return std::string(test.param.version == 16 ? "xls" : "xlsx") +
                                    (std::string(test.param.locale) == "C" ? "" : "_German");
                         });

using SettingsExport = ExportFixture;

// From version 11 on the workbook is saved in the older format whatever its name; before, in
// the format the application picks for the name.
TEST_F(SettingsExport, SavedFormatFollowsTheVersion) {
    // Version 11 already writes xls for an .xlsx name, while version 10 follows the extension
    // either way.
    const struct {
        int version;
        const char* title;
        const char* kind;
    } cases[] = {
        {16, "a.xls", "xls"},   {16, "b.xlsx", "xls"}, {11, "c.xlsx", "xls"},
        {10, "d.xlsx", "xlsx"}, {10, "e.xls", "xls"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        device_->ExcelInstallVersion = c.version;
        Export_Setting_xls(*device_, c.title, Folder() + "/");
        EXPECT_EQ(FileKind(Folder() + "/" + c.title), c.kind);
    }
}

// A folder that no longer exists sends the workbook to the program folder; a file already
// there is replaced without a question.
TEST_F(SettingsExport, MissingFolderMeansTheProgramFolderAndAFileIsReplaced) {
    const std::string path = ProgramFolder() + "/Brivane.xls";
    // A file that is not a workbook already sits at the fallback path; afterwards it must be an
    // xls workbook and the only file there.
    std::ofstream(path) << "old";
    // "gone/" is never created, so the export must fall back to the program folder.
    Export_Setting_xls(*device_, "Brivane.xls", Folder() + "/gone/");
    EXPECT_EQ(FileKind(path), "xls");
    EXPECT_EQ(ReadBack(path, 1)["cells"].toObject()["A1"], Text("Brivane Ver1.13"));
    EXPECT_EQ(testsupport::FileNames(ProgramFolder()), std::vector<std::string>{"Brivane.xls"});
    ExpectOneMessage("設定をxlsでエクスポートしました。\r\nBrivane.xls", win::vbOKOnly, "設定 Export");
}

// A failure while writing says so, keeps nothing, and leaves no instance running with the
// workbook open.
TEST_F(SettingsExport, FailureDropsTheWorkbookAndQuits) {
    // A directory under the workbook's name makes the save fail, and it must survive untouched.
    fs::create_directory(Folder() + "/Brivane.xls");
    Export_Setting_xls(*device_, "Brivane.xls", Folder() + "/");
    ExpectOneMessage("設定のエクスポートに失敗しました。\r\nBrivane.xls", win::vbCritical, "設定 Export");
    ASSERT_EQ(instances_.size(), 1u);
    ExpectEveryInstanceQuit();
    EXPECT_TRUE(fs::is_directory(Folder() + "/Brivane.xls"));
    EXPECT_EQ(testsupport::FileNames(Folder()), (std::vector<std::string>{"Brivane.xls", "program"}));
}

// Without a spreadsheet application found at start-up the export does nothing at all; one that
// cannot be started now is a failure.
TEST_F(SettingsExport, WithoutASpreadsheetApplication) {
    // With install check 0 the export stops before any instance, whether or not a server is
    // installed; with check 1 but no server, starting fails with one message.
    const struct {
        int installCheck;
        bool serverInstalled;
        size_t messages;
    } cases[] = {{0, true, 0}, {0, false, 0}, {1, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installCheck);
        // The messages are cleared for each case so that the count is per case.
        messages_.calls.clear();
        device_->ExcelInstallCheck = c.installCheck;
        server_.SetInstalled(c.serverInstalled);
        Export_Setting_xls(*device_, "Brivane.xls", Folder() + "/");
        EXPECT_EQ(messages_.calls.size(), c.messages);
        EXPECT_EQ(testsupport::FileNames(Folder()), std::vector<std::string>{"program"});
    }
    // No case ever leaves an instance recorded.
    EXPECT_TRUE(instances_.empty());
    // The messages left are those of the last case, which is the start failure.
    ExpectOneMessage("設定のエクスポートに失敗しました。\r\nBrivane.xls", win::vbCritical, "設定 Export");
}

}  // namespace
