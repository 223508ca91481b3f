#pragma once
#include <memory>

#include "acquisition/log_file_writer.h"
#include "acquisition/log_row_buffer.h"
#include "settings/log_format.h"

namespace excel {
class Application;
class Worksheet;
}  // namespace excel

namespace acquisition {

// Workbook log files, built through the session's spreadsheet instance: the headers, the column
// titles in row 6 and the buffer's rows from row 7, saved as .xls or .xlsx, or closed unsaved
// (log_format::Format::UnsavedWorkbook). The buffers keep the rows as the values their cells take,
// and a buffer goes to its sheet as it is.
class WorkbookLogWriter final : public LogFileWriter {
public:
    // format: one of the workbook formats. Without an instance (no spreadsheet application was
    // found) the rows are kept and the files named, but no workbook is written.
    WorkbookLogWriter(log_format::Format format, std::shared_ptr<excel::Application> instance);

    std::string_view Extension() const override;
    bool AppendRow(std::int32_t buffer, std::int32_t row, double time_ms, std::span<const double> values) override;
    // The buffer taken out keeps its own reference to the instance: its file is written through
    // the instance, which nothing else may use meanwhile.
    std::unique_ptr<TakenLogBuffer> Take(std::int32_t buffer) override;
    void TakeBack(std::unique_ptr<TakenLogBuffer> buffer) override { buffers_.TakeBack(std::move(buffer)); }
    void Empty(std::int32_t buffer) override { buffers_.Empty(buffer); }

private:
    // The log's layout on the sheet, with the rows when there are any.
    static void FillSheet(excel::Worksheet& sheet, const LogRowBuffer* rows, const LogWrite& write);
    static os::Status WriteWorkbook(log_format::Format format, excel::Application* instance, const LogRowBuffer* rows,
                                    LogFile& file, const LogWrite& write);

    const log_format::Format format_;
    const std::shared_ptr<excel::Application> instance_;
    LogBuffers<LogRowBuffer, &LogRowBuffer::Blank> buffers_;
};

}  // namespace acquisition
