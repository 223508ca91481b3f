#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/status.h"

class ELM327_Info;

namespace acquisition {

class LogFile;

// One buffer's write to one file: the file, and what it shows besides the rows as it is at
// the write.
struct LogWrite {
    LogFile& file;
    std::string date_time;      // the local date and time of the write
    const ELM327_Info& device;  // the title, copyright, web address and comment
    const std::string& hardware_information;
    const std::string& bitrate;
    // The session's headers of a CSV file, and the column titles of a workbook (the time's, then
    // one per channel), as the session's start made them.
    const std::string& csv_header1;
    const std::string& csv_header2;
    const std::vector<std::string>& column_titles;
};

// The two buffers of a log writer, by number.
template <typename Rows>
class LogBuffers {
public:
    // Where a row goes: buffer 1, or buffer 2 for any other number.
    Rows& ForRow(std::int32_t buffer) { return rows_[buffer == 1 ? 0 : 1]; }
    // Buffer 1 or 2; none for any other number.
    Rows* Numbered(std::int32_t buffer) {
        return buffer == 1 || buffer == 2 ? &rows_[static_cast<size_t>(buffer - 1)] : nullptr;
    }

private:
    std::array<Rows, 2> rows_;
};

// Writes the log files of a session in one format. It holds the rows in two buffers as they come;
// a buffer becomes a file when written and is then empty again.
class LogFileWriter {
public:
    virtual ~LogFileWriter() = default;

    // The extension of the files' names, with its dot, or the empty text.
    virtual std::string_view Extension() const = 0;

    // Puts a row (the elapsed time in ms, then the channel values) into buffer 1, or into buffer 2
    // for any other number: at index `row` where the buffer holds rows by index, else after the
    // rows it holds. False when the format takes no rows.
    virtual bool AppendRow(std::int32_t buffer, std::int32_t row, double time_ms, std::span<const double> values) = 0;

    // Writes buffer 1 or 2 (any other number: a file without rows) and empties it.
    virtual os::Status WriteBuffer(std::int32_t buffer, const LogWrite& write) = 0;

    // Empties buffer 1 or 2; any other number empties nothing.
    virtual void Empty(std::int32_t buffer) = 0;
};

}  // namespace acquisition
