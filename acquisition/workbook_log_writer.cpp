#include "acquisition/workbook_log_writer.h"

#include <algorithm>
#include <utility>

#include "acquisition/log_files.h"
#include "platform/spreadsheet/excel.h"
#include "platform/win/events.h"
#include "settings/elm327_info.h"

namespace acquisition {
namespace {

// The spreadsheet's file format of a workbook format; 0 for a workbook closed unsaved.
int FileFormat(log_format::Format format) {
    switch (format) {
        case log_format::Format::Xls: return excel::xlExcel8;
        case log_format::Format::Xlsx: return excel::xlOpenXMLWorkbook;
        default: return 0;
    }
}

// The channels of the session: one column title each, after the time's.
int SessionChannels(const std::vector<std::string>& column_titles) {
    return column_titles.empty() ? 0 : static_cast<int>(column_titles.size()) - 1;
}

}  // namespace

WorkbookLogWriter::WorkbookLogWriter(log_format::Format format, std::shared_ptr<excel::Application> instance)
    : format_(format), instance_(std::move(instance)) {}

std::string_view WorkbookLogWriter::Extension() const {
    switch (format_) {
        case log_format::Format::Xls: return ".xls";
        case log_format::Format::Xlsx: return ".xlsx";
        default: return "";
    }
}

bool WorkbookLogWriter::AppendRow(std::int32_t buffer, std::int32_t row, double time_ms,
                                  std::span<const double> values) {
    buffers_.ForRow(buffer).SetRow(row, time_ms, values);
    return true;
}

os::Status WorkbookLogWriter::WriteBuffer(std::int32_t buffer, const LogWrite& write) {
    if (!instance_) return {};
    std::shared_ptr<excel::Workbook> book;
    os::Status written = excel::Attempt([&] {
        book = instance_->Workbooks().Add();
        FillSheet(*book->ActiveSheet(), buffers_.Numbered(buffer), write);
    });
    if (written) {
        win::DoEvents();
        // The log's own temporary file makes the save whole-or-nothing: the workbook is written
        // into it, in the session's format, whatever its name.
        if (const int file_format = FileFormat(format_)) {
            written =
                write.file.Write([&](const std::string& temporary) { return book->WriteInto(temporary, file_format); });
        }
    }
    // Closed unsaved after a failure too, so the instance stays usable; an instance that has
    // ended has closed it already.
    if (book) static_cast<void>(excel::Attempt([&] { book->Close(); }));
    Empty(buffer);
    return written;
}

void WorkbookLogWriter::Empty(std::int32_t buffer) {
    if (LogRowBuffer* rows = buffers_.Numbered(buffer)) rows->Blank();
}

void WorkbookLogWriter::FillSheet(excel::Worksheet& sheet, const LogRowBuffer* rows, const LogWrite& write) {
    const ELM327_Info& device = write.device;
    // The header's texts stay as typed: a comment "0070" is no number 70, unlike the values below.
    const auto text = [&sheet](int row, int column, const std::string& value) {
        excel::Range cell = sheet.Cells(row, column);
        excel::SetText(cell, value);
    };
    sheet.Cells().Font.Size = 10;
    text(1, 1, device.Application_title);
    sheet.Cells(2, 1).Font.Size = 8;
    text(2, 1, device.Copy_light);
    text(3, 1, write.hardware_information);
    sheet.Cells(3, 1).Font.Size = 9;
    text(4, 1, device.t_LogComment);
    sheet.Cells(1, 4).Font.Size = 8;
    text(1, 4, device.Homepage_URL);
    text(2, 11, "bit rate：" + write.bitrate);
    text(1, 8, write.date_time);
    sheet.Range("H1:K1").MergeCells = true;
    sheet.Range("H1:K2").HorizontalAlignment = excel::xlRight;

    const int channels = SessionChannels(write.column_titles);
    const int last_column = channels + 1;
    for (int column = 1; column <= last_column; ++column)
        sheet.Cells(6, column).Value = write.column_titles[static_cast<size_t>(column - 1)];
    {
        excel::Range titles = sheet.Range(sheet.Cells(6, 1), sheet.Cells(6, last_column));
        titles.Interior.ColorIndex = 36;
        titles.Borders.LineStyle = excel::xlContinuous;
        titles.Font.Size = 9;
    }
    sheet.Columns(1).ColumnWidth = 11;
    sheet.Columns("B:AY").ColumnWidth = 5;
    if (rows) {
        // The buffer as it is, in one assignment: the range takes its columns of the session's channels.
        const int columns = std::min(channels, LogRowBuffer::kLastColumn) + 1;
        sheet.Range(sheet.Cells(7, 1), sheet.Cells(6 + LogRowBuffer::kRows, columns)).Value = rows->Values();
    }
    sheet.Cells(7, 1).AutoFilter(1);
}

}  // namespace acquisition
