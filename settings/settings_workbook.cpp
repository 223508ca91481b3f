/*
 * Fills a worksheet with a device's settings in a fixed cell grid. WriteSettingsSheet sets the
 * whole sheet's font size, then writes the header, the common settings table and one two-row block
 * per channel, in that order. Labels go into bordered cells with the label fill, and values into
 * bordered cells without fill, through Framed, Label, NumberValue and TextValue. Values that must
 * stay text, such as CAN IDs, comments and paths, are written with excel::SetText.
 */
#include "settings/settings_workbook.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/spreadsheet/excel.h"

namespace {

constexpr int kLabelColor = 36;  // pale yellow
constexpr int kValueColor = 0;   // no fill
// With r = 5n + 23, the blocks cover rows 28 (channel 1) to 274 (channel 50).
constexpr int kExportedChannels = 50;

// A CAN identifier in upper-case hexadecimal without leading zeros; a negative value shows as
// its eight-digit two's complement.
std::string CanIdText(std::int32_t id) {
    char text[16];
    // Converting through uint32_t keeps the two's complement bits, so -1 prints FFFFFFFF and 0x1FF
    // prints 1FF; at most eight digits fit easily in 16 chars.
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(static_cast<std::uint32_t>(id)));
    return text;
}

// The small print of the header.
void SmallText(excel::Worksheet& s, std::string_view address, std::string_view text) {
    excel::Range cell = s.Range(address);
    cell.Value = text;
    cell.Font.Size = 8;
}

void Framed(excel::Range& cell, int color) {
    cell.Interior.ColorIndex = color;
    cell.Borders.LineStyle = excel::xlContinuous;
}

void Label(excel::Worksheet& s, int row, int column, const std::string& text) {
    excel::Range cell = s.Cells(row, column);
    Framed(cell, kLabelColor);
    cell.Value = text;
}

void NumberValue(excel::Worksheet& s, int row, int column, double value) {
    excel::Range cell = s.Cells(row, column);
    Framed(cell, kValueColor);
    cell.Value = value;
}

void TextValue(excel::Worksheet& s, int row, int column, const std::string& text) {
    excel::Range cell = s.Cells(row, column);
    Framed(cell, kValueColor);
    excel::SetText(cell, text);
}

void WriteHeader(excel::Worksheet& s, const ELM327_Info& d, const std::string& exportTime) {
    s.Range("A1").Value = d.Application_title;
    SmallText(s, "A2", d.Copy_light);
    SmallText(s, "A3", d.Homepage_URL);
    s.Range("F1").Value = "設定ファイル";
    s.Range("F1").Font.Size = 10;
    s.Range("M1").Value = exportTime;
    // The time is placed in M1, then M1:N1 is merged and right-aligned as one cell.
    excel::Range time = s.Range("M1:N1");
    time.MergeCells = true;
    time.HorizontalAlignment = excel::xlRight;
    SmallText(s, "J3", "※空白は自由に編集しても問題ありません｡");
    SmallText(s, "J4", "※セルの行列の位置は変更しないでください｡");
    SmallText(s, "J5", "※エクスポートで上書きすると、編集した部分はすべて消えてしまいます。");
    s.Range("A6").Value = "共通設定";
    s.Range("A6").HorizontalAlignment = excel::xlLeft;
    s.Range("A6").Font.Size = 10;
}

struct SettingRow {
    const char* label;
    std::variant<std::int32_t, std::string> value;
    const char* comment;
};

void WriteCommonSettings(excel::Worksheet& s, const ELM327_Info& d) {
    // The text format "@" on C and on E to L means anything typed there later stays text.
    s.Range("A7:N14").HorizontalAlignment = excel::xlRight;
    s.Range("C7:C14").NumberFormatLocal = "@";
    s.Range("E7:L14").NumberFormatLocal = "@";
    // Each row pairs a label with the device's current value and the note attached to the value
    // cell; a std::string value is written as left-aligned text, and any other as a number.
    const SettingRow rows[] = {
        {"通信速度", d.t_bitRate, "0:1M  1:800k  2:500k  3:250k  4:100k  5:50k  6:20k  7:10k  8:125kbps"},
        {"表示", d.t_ViewCh, "4:4ch、8:8ch、15:15ch、21:21ch、30:30ch、50:50ch、6:オシロ"},
        {"サイレントモード", d.t_silent_mode, "1:有効　0:無効"},
        {"ログ保存", d.t_LogSave_Enable, "1:有効、0:無効"},
        {"Format", d.t_LogSaveFormat, "1:xls(Excel)、2：テキスト"},
        {"保存先", d.t_LogSaveFilePath_mode, "0:実行アプリ内　1:デスクトップ　2:任意のフォルダ"},
        {"パス", d.t_LogSaveFilePath, "フルパス"},
        {"コメントをSubフォルダへ保存", d.t_LogSave_subFolder, "1：有効、0：無効"},
        {"サンプリング時間", d.t_LogSampling, "サンプリング時間[ms]"},
    };
    int row = 7;
    for (const SettingRow& setting : rows) {
        // The label takes columns A to C of the row, merged, and the value goes into column D.
        excel::Range label = s.Range(s.Cells(row, 1), s.Cells(row, 3));
        label.MergeCells = true;
        Framed(label, kLabelColor);
        label.Font.Size = 10;
        s.Cells(row, 1).HorizontalAlignment = excel::xlLeft;
        s.Cells(row, 1).Value = setting.label;

        excel::Range value = s.Cells(row, 4);
        value.Borders.LineStyle = excel::xlContinuous;
        // Clearing first means the cell ends up with this note only.
        value.ClearComments();
        value.AddComment(setting.comment);
        if (const auto* text = std::get_if<std::string>(&setting.value)) {
            value.HorizontalAlignment = excel::xlLeft;
            excel::SetText(value, *text);
        } else {
            value.Value = std::get<std::int32_t>(setting.value);
        }
        ++row;
    }
}

// Channel n (index n - 1) in rows r and r + 1, r = 5n + 23: labels and values side by side.
void WriteChannelBlock(excel::Worksheet& s, const ELM327_Info& d, int n) {
    // Channel 1 is at rows 28 and 29 and channel 2 at 33 and 34, so three empty rows follow each
    // block.
    const int r = 5 * n + 23;
    const auto i = static_cast<std::int16_t>(n - 1);

    Label(s, r, 1, "Ch " + std::to_string(n));
    NumberValue(s, r, 2, d.ch_Enable(i));
    Label(s, r, 3, "STD/EX");
    NumberValue(s, r, 4, d.ch_CanExtend(i));
    Label(s, r, 5, "CAN ID");
    TextValue(s, r, 6, CanIdText(d.ch_CanID(i)));
    // The CAN ID is written as text, so right alignment is set explicitly to line it up with the
    // numbers.
    s.Cells(r, 6).HorizontalAlignment = excel::xlRight;
    Label(s, r, 7, "コメント");
    // The comment fills columns H to L, merged, and its text goes into the first cell, H.
    excel::Range comment = s.Range(s.Cells(r, 8), s.Cells(r, 12));
    comment.MergeCells = true;
    Framed(comment, kValueColor);
    comment.HorizontalAlignment = excel::xlLeft;
    excel::Range commentText = s.Cells(r, 8);
    excel::SetText(commentText, d.ch_comment(i));

    // Six label and value pairs fill columns A to L of the second row, each label followed by its
    // value: StartByte in A and B, up to 符号,補数 in K and L.
    const std::pair<const char*, double> field[] = {
        {"StartByte", d.ch_StartByte(i)}, {"StartBit", d.ch_StartBit(i)}, {"Length", d.ch_DataLength(i)},
        {"乗算値", d.ch_multiply(i)},     {"加算値", d.ch_addition(i)},   {"符号,補数", d.ch_Conversion(i)},
    };
    int column = 1;
    for (const auto& [label, value] : field) {
        Label(s, r + 1, column++, label);
        NumberValue(s, r + 1, column++, value);
    }
}

}  // namespace

void WriteSettingsSheet(excel::Worksheet& sheet, const ELM327_Info& device, const std::string& exportTime) {
    // Size 10 for every cell is set first, so the header's size 8 cells later override it.
    sheet.Cells().Font.Size = 10;
    WriteHeader(sheet, device, exportTime);
    WriteCommonSettings(sheet, device);
    for (int n = 1; n <= kExportedChannels; ++n) WriteChannelBlock(sheet, device, n);
}
