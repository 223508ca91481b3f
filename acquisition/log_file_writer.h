#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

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
};

// Writes the log files of a session in one format. Rows go into one of two buffers as they come;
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
};

}  // namespace acquisition
