#include "acquisition/csv_log_writer.h"

#include "acquisition/csv_log_layout.h"
#include "acquisition/log_files.h"
#include "acquisition/string_builder.h"
#include "common/cp932.h"
#include "platform/os/file_write.h"

namespace acquisition {

CsvLogWriter::CsvLogWriter(StringBuilder& buffer1, StringBuilder& buffer2, const std::string& header1,
                           const std::string& header2)
    : buffer1_(buffer1), buffer2_(buffer2), header1_(header1), header2_(header2) {}

bool CsvLogWriter::AppendRow(std::int32_t buffer, std::int32_t, double time_ms, std::span<const double> values) {
    (buffer == 1 ? buffer1_ : buffer2_).Append(CsvRow(time_ms, values));
    return true;
}

os::Status CsvLogWriter::WriteBuffer(std::int32_t buffer, const LogWrite& write) {
    StringBuilder* rows = buffer == 1 ? &buffer1_ : buffer == 2 ? &buffer2_ : nullptr;
    os::Status written = write.file.Write([&](const std::string& temporary) {
        return os::WriteFile(temporary, os::WriteMode::Overwrite,
                             {common::ToCp932(header1_), common::ToCp932(write.date_time), common::ToCp932(header2_),
                              rows ? std::string_view(rows->Text()) : std::string_view()});
    });
    if (rows) rows->AllClear();
    return written;
}

}  // namespace acquisition
