#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os/status.h"

namespace acquisition {

class LogFile;

// What one buffer's file shows besides its rows, as it is at the write. It holds its texts
// itself: the file may be written on a thread of its own while the session goes on.
struct LogWrite {
    std::string date_time;  // the local date and time of the write
    // The settings' texts that a file shows.
    struct DeviceTexts {
        std::string Application_title;
        std::string Copy_light;
        std::string Homepage_URL;
        std::string t_LogComment;
    } device;
    std::string hardware_information;
    std::string bitrate;
    // The session's headers of a CSV file, and the column titles of a workbook (the time's, then
    // one per channel), as the session's start made them.
    std::string csv_header1;
    std::string csv_header2;
    std::vector<std::string> column_titles;
};

// A buffer taken out of its log writer to become a file. It owns its rows and all it writes them
// with, and shares nothing with the writer it came from, so it may be written on another thread
// while the writer's other buffer fills.
class TakenLogBuffer {
public:
    virtual ~TakenLogBuffer() = default;
    // Writes the rows (none for a file without rows) into file, then empties them.
    virtual os::Status Write(LogFile& file, const LogWrite& write) = 0;
};

// Writes the log files of a session in one format. It holds the rows in two buffers as they come;
// a full buffer is taken out to become a file and comes back empty.
class LogFileWriter {
public:
    virtual ~LogFileWriter() = default;

    // The extension of the files' names, with its dot, or the empty text.
    virtual std::string_view Extension() const = 0;

    // Puts a row (the elapsed time in ms, then the channel values) into buffer 1, or into buffer 2
    // for any other number: at index `row` where the buffer holds rows by index, else after the
    // rows it holds. False when the format takes no rows. Not into a buffer that is taken out.
    virtual bool AppendRow(std::int32_t buffer, std::int32_t row, double time_ms, std::span<const double> values) = 0;

    // Takes buffer 1 or 2 out to become a file (any other number: a file without rows). Until it
    // is taken back, the writer holds no rows of that number.
    virtual std::unique_ptr<TakenLogBuffer> Take(std::int32_t buffer) = 0;
    // Puts a buffer that this writer's Take gave, written and empty, back in its place.
    virtual void TakeBack(std::unique_ptr<TakenLogBuffer> buffer) = 0;

    // Empties buffer 1 or 2 while it is here; any other number empties nothing.
    virtual void Empty(std::int32_t buffer) = 0;
};

// The two buffers of a log writer whose rows are of type Rows, emptied by EmptyRows, by number.
template <typename Rows, void (Rows::*EmptyRows)()>
class LogBuffers {
public:
    // Writes the rows (none for a file without rows) into the file.
    using WriteRows = std::function<os::Status(const Rows* rows, LogFile& file, const LogWrite& write)>;

    // Where a row goes: buffer 1, or buffer 2 for any other number.
    Rows& ForRow(std::int32_t buffer) { return *rows_[buffer == 1 ? 0 : 1]; }

    // Takes buffer 1 or 2 out (any other number: no rows), to be written by write_rows.
    std::unique_ptr<TakenLogBuffer> Take(std::int32_t buffer, WriteRows write_rows) {
        const int index = IndexOf(buffer);
        return std::make_unique<Taken>(index, index < 0 ? nullptr : std::move(rows_[static_cast<size_t>(index)]),
                                       std::move(write_rows));
    }
    void TakeBack(std::unique_ptr<TakenLogBuffer> buffer) {
        auto& taken = static_cast<Taken&>(*buffer);
        if (taken.index_ >= 0) rows_[static_cast<size_t>(taken.index_)] = std::move(taken.rows_);
    }

    void Empty(std::int32_t buffer) {
        const int index = IndexOf(buffer);
        if (index >= 0 && rows_[static_cast<size_t>(index)]) (*rows_[static_cast<size_t>(index)].*EmptyRows)();
    }

private:
    class Taken final : public TakenLogBuffer {
    public:
        Taken(int index, std::unique_ptr<Rows> rows, WriteRows write_rows)
            : index_(index), rows_(std::move(rows)), write_rows_(std::move(write_rows)) {}
        os::Status Write(LogFile& file, const LogWrite& write) override {
            os::Status written = write_rows_(rows_.get(), file, write);
            if (rows_) ((*rows_).*EmptyRows)();
            return written;
        }

    private:
        friend class LogBuffers;
        const int index_;  // 0 or 1; -1 for a file without rows
        std::unique_ptr<Rows> rows_;
        const WriteRows write_rows_;
    };

    static int IndexOf(std::int32_t buffer) { return buffer == 1 || buffer == 2 ? buffer - 1 : -1; }

    std::array<std::unique_ptr<Rows>, 2> rows_{std::make_unique<Rows>(), std::make_unique<Rows>()};
};

}  // namespace acquisition
