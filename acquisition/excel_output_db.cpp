#include "acquisition/excel_output_db.h"

#include "common/file_names.h"

#include <algorithm>

#include "acquisition/can_read_db.h"
#include "acquisition/csv_log_layout.h"
#include "acquisition/log_files.h"
#include "common/cp932.h"
#include "common/date_text.h"
#include "common/number_text.h"
#include "platform/os/diagnostics.h"
#include "platform/os/file_write.h"
#include "platform/spreadsheet/excel.h"
#include "platform/win/events.h"
#include "platform/win/file_system.h"
#include "platform/win/local_time.h"
#include "platform/win/message_box.h"
#include "settings/elm327_info.h"
#include "settings/log_format.h"

namespace {

// A workbook left open by a failed write is closed unsaved, so the instance stays usable.
void CloseUnsaved(excel::Application* excel) {
    if (!excel) return;
    try {
        if (excel->Workbooks().Count() > 0) excel->ActiveWorkbook()->Close();
    } catch (const excel::Error&) {
    }
}

int ChannelsHeld(int32_t count) { return std::clamp<int32_t>(count, 0, CAN_ReadDB::kChannelCount); }

}  // namespace

Excel_OutputDB::Excel_OutputDB()
    : buffer1_(std::make_unique<LogRowBuffer>()), buffer2_(std::make_unique<LogRowBuffer>()) {}

Excel_OutputDB::~Excel_OutputDB() = default;

void Excel_OutputDB::Param_ALL_Clear() {
    failed_write_shown_ = false;
    StartTime = 0;
    Excel_DB_ArayyCounter = 0;
    Excel_DB_ArayyCounter_MAX = LogRowBuffer::kLastRow;
    Excel_DB_ArayyCh = 1;
    str_bitrate.clear();
    Arayy_ALL_Clear_zero_string(LogRowBuffer::kLastRow, LogRowBuffer::kLastColumn, *buffer1_);
    Arayy_ALL_Clear_zero_string(LogRowBuffer::kLastRow, LogRowBuffer::kLastColumn, *buffer2_);
}

void Excel_OutputDB::Arayy_ALL_Clear_zero_string(int32_t Arayy1_MAX, int32_t Arayy2_MAX, LogRowBuffer& Arayy) {
    Arayy.Blank(Arayy1_MAX, Arayy2_MAX);
}

std::string Excel_OutputDB::Time_ID_DLC_Data1(int16_t row, int16_t column) const { return buffer1_->Text(row, column); }
void Excel_OutputDB::Time_ID_DLC_Data1(int16_t row, int16_t column, std::optional<double> value) {
    buffer1_->Set(row, column, value);
}
std::string Excel_OutputDB::Time_ID_DLC_Data2(int16_t row, int16_t column) const { return buffer2_->Text(row, column); }
void Excel_OutputDB::Time_ID_DLC_Data2(int16_t row, int16_t column, std::optional<double> value) {
    buffer2_->Set(row, column, value);
}

StringBuilder& Excel_OutputDB::Builder(int32_t ch) {
    auto& builder = ch == 1 ? csv_Builder1 : csv_Builder2;
    if (!builder) builder = std::make_unique<StringBuilder>();
    return *builder;
}

void Excel_OutputDB::Excel_DataInput(int32_t t_LogSaveFormat, double now_time, int32_t MAX_CH,
                                     const CAN_ReadDB& Rx_CANDATA) {
    const auto values = Rx_CANDATA.CAN11_Value.Elements().first(static_cast<size_t>(ChannelsHeld(MAX_CH)));
    if (t_LogSaveFormat == log_format::kWorkbook) {
        LogRowBuffer& buffer = Buffer(Excel_DB_ArayyCh);
        buffer.Set(Excel_DB_ArayyCounter, 0, now_time);
        for (size_t c = 1; c <= values.size(); ++c)
            buffer.Set(Excel_DB_ArayyCounter, static_cast<int>(c), values[c - 1]);
    } else if (t_LogSaveFormat == log_format::kCsv) {
        Builder(Excel_DB_ArayyCh).Append(acquisition::CsvRow(now_time, values));
    } else {
        return;
    }
    ++Excel_DB_ArayyCounter;
}

void Excel_OutputDB::csv_DB_Initialize(int32_t cmd_ch, const ELM327_Info& device) {
    if (cmd_ch == 0) {
        csv_Header1 = acquisition::CsvHeader1(device.Application_title, device.Copy_light, device.Homepage_URL);
        csv_Header2 = acquisition::CsvHeader2(str_bitrate, hardware_information, device.t_LogComment,
                                              std::max(device.t_ViewCh, 0));
        column_Title.assign(1, "経過時間 [ms]");
        for (int ch = 1; ch <= device.t_ViewCh; ++ch) column_Title.push_back("ch" + std::to_string(ch));
        Builder(1).AllClear();
        Builder(2).AllClear();
    } else if (cmd_ch == 1 || cmd_ch == 2) {
        Builder(cmd_ch).AllClear();
    }
}

int32_t Excel_OutputDB::SessionLogFormat(const ELM327_Info& device) const {
    return log_format::SessionFormat(device, objExcel != nullptr);
}

void Excel_OutputDB::Excel_DataOutput(int32_t Output_ch, ELM327_Info& device, std::string& FileName_Date,
                                      std::string& FileName_No, const std::string& FolderName) {
    const common::LocalTime now = win::GetLocalTime();
    const log_format::FileKind kind = log_format::SessionFileKind(SessionLogFormat(device), device);
    std::string folder = acquisition::LogBaseFolder(device.t_LogSaveFilePath_mode, device.t_LogSaveFilePath);
    if (device.t_LogSave_subFolder == 1 && !FolderName.empty() && win::FolderExists(win::BuildPath(folder, FolderName)))
        folder = win::BuildPath(folder, FolderName);
    acquisition::LogFile file(folder, common::FileDateText(now), std::string(kind.extension), FileName_Date,
                              FileName_No);
    if (kind.writer == log_format::Writer::Workbook)
        WriteWorkbook(Output_ch, device, kind, file, common::DateTimeText(now));
    else if (kind.writer == log_format::Writer::Csv)
        WriteCsv(Output_ch, device, file, common::DateTimeText(now));
}

void Excel_OutputDB::WriteCsv(int32_t Output_ch, const ELM327_Info& device, acquisition::LogFile& file,
                              const std::string& date_time) {
    const std::string rows = Output_ch == 1 || Output_ch == 2 ? Builder(Output_ch).Text() : std::string();
    const os::Status written = file.Write([&](const std::string& temporary) {
        return os::WriteFile(
            temporary, os::WriteMode::Overwrite,
            {common::ToCp932(csv_Header1), common::ToCp932(date_time), common::ToCp932(csv_Header2), rows});
    });
    if (!written) ReportFailedWrite(file.Path(), written.reason());
    csv_DB_Initialize(Output_ch, device);
}

// A log that cannot be written costs that file only: one line on standard error, and once per
// session a box that leaves the session running, so the person at the panel learns that the
// log is not being saved. The next buffer is tried again.
void Excel_OutputDB::ReportFailedWrite(const std::string& path, const std::string& reason) {
    os::Diagnose("cannot write the log file " + path + ": " + reason);
    if (failed_write_shown_) return;
    failed_write_shown_ = true;
    win::MsgBoxNoWait("ログファイルを保存できませんでした。\r\n" + QString::fromStdString(path) + "\r\n" +
                          QString::fromStdString(reason),
                      win::vbExclamation, QString());
}

void Excel_OutputDB::Get_SubFolder_Name(ELM327_Info& device, std::string& FolderName) {
    const std::string base = acquisition::LogBaseFolder(device.t_LogSaveFilePath_mode, device.t_LogSaveFilePath);
    FolderName = acquisition::CreateCommentSubFolder(base, common::CommentFolderName(device.t_LogComment), FolderName);
}

int Excel_OutputDB::SessionChannels() const {
    return column_Title.empty() ? 0 : static_cast<int>(column_Title.size()) - 1;
}

// What the cell's text, assigned, would store: the number the text reads as, else the text itself;
// nothing for an empty cell. Numbers skip the text, which costs far more than the workbook's save.
excel::ValueArray Excel_OutputDB::BufferValues(int32_t ch) const {
    const LogRowBuffer& buffer = ch == 1 ? *buffer1_ : *buffer2_;
    excel::ValueArray values(LogRowBuffer::kRows, std::min(SessionChannels(), LogRowBuffer::kLastColumn) + 1);
    for (int row = 0; row < buffer.RowsInUse(); ++row) {
        for (int column = 0; column < values.Columns(); ++column) {
            const auto value = buffer.Get(row, column);
            if (!value) continue;
            if (const auto number = common::NumberTextValue(*value)) {
                values(row, column) = *number;
            } else {
                values(row, column) = common::NumberText(*value);
            }
        }
    }
    return values;
}

void Excel_OutputDB::WriteWorkbook(int32_t Output_ch, const ELM327_Info& device, const log_format::FileKind& kind,
                                   acquisition::LogFile& file, const std::string& date_time) {
    try {
        if (!objExcel) throw excel::Error("no spreadsheet instance");
        objExcel->Workbooks().Add();
        const auto sheet = objExcel->ActiveSheet();
        sheet->Cells().Font.Size = 10;
        sheet->Cells(1, 1).Value = device.Application_title;
        sheet->Cells(2, 1).Font.Size = 8;
        sheet->Cells(2, 1).Value = device.Copy_light;
        sheet->Cells(3, 1).Value = hardware_information;
        sheet->Cells(3, 1).Font.Size = 9;
        sheet->Cells(4, 1).Value = device.t_LogComment;
        sheet->Cells(1, 4).Font.Size = 8;
        sheet->Cells(1, 4).Value = device.Homepage_URL;
        sheet->Cells(2, 11).Value = "bit rate：" + str_bitrate;
        sheet->Cells(1, 8).Value = date_time;
        sheet->Range("H1:K1").MergeCells = true;
        sheet->Range("H1:K2").HorizontalAlignment = excel::xlRight;

        const int last_column = SessionChannels() + 1;
        for (int column = 1; column <= last_column; ++column)
            sheet->Cells(6, column).Value = column_Title[static_cast<size_t>(column - 1)];
        {
            excel::Range titles = sheet->Range(sheet->Cells(6, 1), sheet->Cells(6, last_column));
            titles.Interior.ColorIndex = 36;
            titles.Borders.LineStyle = excel::xlContinuous;
            titles.Font.Size = 9;
        }
        sheet->Columns(1).ColumnWidth = 11;
        sheet->Columns("B:AY").ColumnWidth = 5;
        if (Output_ch == 1 || Output_ch == 2) {
            const excel::ValueArray values = BufferValues(Output_ch);
            sheet->Range(sheet->Cells(7, 1), sheet->Cells(6 + values.Rows(), values.Columns())).Value = values;
        }
        sheet->Cells(7, 1).AutoFilter(1);
        win::DoEvents();

        if (kind.file_format != 0) {
            // The log's own temporary file makes the save whole-or-nothing: the workbook is
            // written into it, in the session's format, whatever its name.
            const os::Status written = file.Write([&](const std::string& temporary) {
                try {
                    objExcel->ActiveWorkbook()->WriteInto(temporary, kind.file_format);
                } catch (const excel::Error& error) {
                    return os::Status::Failure(error.what());
                }
                return os::Status();
            });
            if (!written) throw excel::Error(written.reason());
        }
        objExcel->ActiveWorkbook()->Close();
    } catch (const excel::Error& error) {
        ReportFailedWrite(file.Path(), error.what());
        CloseUnsaved(objExcel.get());
    }
    if (Output_ch == 1 || Output_ch == 2)
        Arayy_ALL_Clear_zero_string(LogRowBuffer::kLastRow, LogRowBuffer::kLastColumn, Buffer(Output_ch));
}
