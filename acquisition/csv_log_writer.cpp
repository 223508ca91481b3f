#include "acquisition/csv_log_writer.h"

#include "acquisition/csv_log_layout.h"
#include "acquisition/log_files.h"
#include "common/cp932.h"
#include "platform/os/file_write.h"

namespace acquisition {

bool CsvLogWriter::AppendRow(std::int32_t buffer, std::int32_t, double time_ms, std::span<const double> values) {
    buffers_.ForRow(buffer).Append(CsvRow(time_ms, values));
    return true;
}

os::Status CsvLogWriter::WriteBuffer(std::int32_t buffer, const LogWrite& write) {
    const StringBuilder* rows = buffers_.Numbered(buffer);
    os::Status written = write.file.Write([&](const std::string& temporary) {
        return os::WriteFile(
            temporary, os::WriteMode::Overwrite,
            {common::ToCp932(write.csv_header1), common::ToCp932(write.date_time), common::ToCp932(write.csv_header2),
             rows ? std::string_view(rows->Text()) : std::string_view()});
    });
    Empty(buffer);
    return written;
}

void CsvLogWriter::Empty(std::int32_t buffer) {
    if (StringBuilder* rows = buffers_.Numbered(buffer)) rows->AllClear();
}

}  // namespace acquisition
