#pragma once
// Reading the bus description and the frame logs line by line. Only a regular file (or a link to
// one) is opened, so nothing that blocks or never ends (a FIFO, a device) is ever read; and lines
// pass through a buffer of fixed size, so a line without end costs no memory.
#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/status.h"

namespace canbus {

// A longer line (its "\n" not counted) is skipped as malformed, with this reason.
constexpr size_t kMaxLineBytes = 4096;
constexpr const char* kLineTooLong = "line longer than 4096 bytes";
// The text is read into a buffer of this size.
constexpr size_t kReadBufferBytes = 64 * 1024;

struct TextLine {
    std::string_view text;  // without its "\n"; empty for a line too long
    int number = 0;         // counted from 1
    bool too_long = false;
};

class TextFile {
public:
    TextFile();
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens the file once; fails when it is no regular file or cannot be opened.
    os::Status Open(const std::string& path);

    // The next line, valid until the next call; none at the end of the file or after a read error.
    std::optional<TextLine> NextLine();

    // Why reading stopped before the end of the file; success when it did not.
    const os::Status& ReadStatus() const { return read_status_; }

    // Back to the first line, to read the file once more.
    void Rewind();

private:
    bool ReadMore();

    int fd_ = -1;
    off_t offset_ = 0;  // of the next read
    std::vector<char> buffer_;
    size_t begin_ = 0;  // the unread text is buffer_[begin_, end_)
    size_t end_ = 0;
    bool ended_ = false;
    int number_ = 0;
    os::Status read_status_;
};

}  // namespace canbus
