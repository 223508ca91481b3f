/*
 * Writes CSV log files. Each row is appended as a text line to the chosen buffer; taking a buffer
 * hands it over together with WriteCsvFile, which writes the headers and rows through the
 * LogFile's temporary-file write.
 */
#include "acquisition/csv_log_writer.h"

#include "acquisition/csv_log_layout.h"
#include "acquisition/log_files.h"
#include "common/cp932.h"
#include "platform/os/file_write.h"

namespace acquisition {
namespace {

// Headers and date-time are turned into code page 932 when written, the rows' text goes as it is
// stored, and a null buffer writes the headers only.
os::Status WriteCsvFile(const StringBuilder* rows, LogFile& file, const LogWrite& write) {
    return file.Write([&](const std::string& temporary) {
        return os::WriteFile(
            temporary, os::WriteMode::Overwrite,
            {common::ToCp932(write.csv_header1), common::ToCp932(write.date_time), common::ToCp932(write.csv_header2),
             rows ? std::string_view(rows->Text()) : std::string_view()});
    });
}

}  // namespace

bool CsvLogWriter::AppendRow(std::int32_t buffer, std::int32_t, double time_ms, std::span<const double> values) {
    // Always answers true, so every row is counted; the row number is not used.
    buffers_.ForRow(buffer).Append(CsvRow(time_ms, values));
    return true;
}

std::unique_ptr<TakenLogBuffer> CsvLogWriter::Take(std::int32_t buffer) { return buffers_.Take(buffer, WriteCsvFile); }

}  // namespace acquisition
