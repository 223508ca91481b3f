#pragma once
#include "acquisition/log_file_writer.h"
#include "acquisition/string_builder.h"

namespace acquisition {

// CSV log files in code page 932: header 1, the date-time text of the write, header 2, then the
// buffer's rows, which are kept as the bytes of their lines.
class CsvLogWriter final : public LogFileWriter {
public:
    std::string_view Extension() const override { return ".csv"; }
    bool AppendRow(std::int32_t buffer, std::int32_t row, double time_ms, std::span<const double> values) override;
    std::unique_ptr<TakenLogBuffer> Take(std::int32_t buffer) override;
    void TakeBack(std::unique_ptr<TakenLogBuffer> buffer) override { buffers_.TakeBack(std::move(buffer)); }
    void Empty(std::int32_t buffer) override { buffers_.Empty(buffer); }

private:
    LogBuffers<StringBuilder, &StringBuilder::AllClear> buffers_;
};

}  // namespace acquisition
