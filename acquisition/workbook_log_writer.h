#pragma once
#include <memory>
#include <vector>

#include "acquisition/log_file_writer.h"
#include "platform/spreadsheet/cell_array.h"
#include "settings/log_format.h"

class LogRowBuffer;
namespace excel {
class Application;
}

namespace acquisition {

// Workbook log files, built through the session's spreadsheet instance: the headers, the column
// titles in row 6 and the buffer's rows from row 7, saved as .xls or .xlsx, or closed unsaved
// (log_format::Format::UnsavedWorkbook). The buffers keep the rows' values; their texts are made
// only as the workbook takes them.
class WorkbookLogWriter final : public LogFileWriter {
public:
    // format: one of the workbook formats. column_titles are those of the session's start: the
    // time's, then one per channel. Without an instance (no spreadsheet application was found)
    // the rows are kept and the files named, but no workbook is written.
    WorkbookLogWriter(log_format::Format format, LogRowBuffer& buffer1, LogRowBuffer& buffer2,
                      const std::vector<std::string>& column_titles, std::shared_ptr<excel::Application> instance);

    std::string_view Extension() const override;
    bool AppendRow(std::int32_t buffer, std::int32_t row, double time_ms, std::span<const double> values) override;
    os::Status WriteBuffer(std::int32_t buffer, const LogWrite& write) override;

private:
    int SessionChannels() const;
    excel::ValueArray BufferValues(const LogRowBuffer& buffer) const;
    void BuildAndSave(const LogRowBuffer* rows, const LogWrite& write);

    const log_format::Format format_;
    LogRowBuffer& buffer1_;
    LogRowBuffer& buffer2_;
    const std::vector<std::string>& column_titles_;
    const std::shared_ptr<excel::Application> instance_;
};

}  // namespace acquisition
