#pragma once
#include "acquisition/log_file_writer.h"

class StringBuilder;

namespace acquisition {

// CSV log files in code page 932: header 1, the date-time text of the write, header 2, then the
// buffer's rows, which are kept as the bytes of their lines.
class CsvLogWriter final : public LogFileWriter {
public:
    // The buffers are the two builders; the headers are those of the session's start.
    CsvLogWriter(StringBuilder& buffer1, StringBuilder& buffer2, const std::string& header1,
                 const std::string& header2);

    std::string_view Extension() const override { return ".csv"; }
    bool AppendRow(std::int32_t buffer, std::int32_t row, double time_ms, std::span<const double> values) override;
    os::Status WriteBuffer(std::int32_t buffer, const LogWrite& write) override;

private:
    StringBuilder& buffer1_;
    StringBuilder& buffer2_;
    const std::string& header1_;
    const std::string& header2_;
};

}  // namespace acquisition
