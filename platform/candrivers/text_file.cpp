/*
 * Reads a regular file line by line through one fixed buffer. NextLine searches the unread span
 * buffer_[begin_, end_) for "\n". When it finds none, it calls ReadMore, which moves that span to
 * the front and appends the next pread at offset_. A line over kMaxLineBytes comes back empty and
 * flagged instead of growing the buffer. Rewind resets the offset and the counters so the same
 * descriptor is read once more.
 */
#include "platform/candrivers/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/regular_file.h"

namespace canbus {
namespace {

// When no "\n" is found, the span either exceeds kMaxLineBytes and is dropped, or leaves buffer
// room for ReadMore to add bytes.
static_assert(kReadBufferBytes > kMaxLineBytes, "a whole line and more fits the buffer");

// A line as read; `dropped` when its start was dropped unread for being too long.
TextLine Line(std::string_view text, int number, bool dropped) {
    const bool too_long = dropped || text.size() > kMaxLineBytes;
    return {too_long ? std::string_view() : text, number, too_long};
}

}  // namespace

TextFile::TextFile() : buffer_(kReadBufferBytes) {}

TextFile::~TextFile() {
    if (fd_ >= 0) ::close(fd_);
}

os::Status TextFile::Open(const std::string& path) { return os::OpenRegularFile(path, O_RDONLY, fd_); }

std::optional<TextLine> TextFile::NextLine() {
    bool dropped = false;
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const size_t pending = end_ - begin_;
        if (const void* found = std::memchr(start, '\n', pending)) {
            const size_t length = static_cast<size_t>(static_cast<const char*>(found) - start);
            begin_ += length + 1;
            return Line({start, length}, ++number_, dropped);
        }
        // A span without "\n" beyond the limit is thrown away; dropped keeps the line flagged when
        // its "\n" arrives in a later read.
        if (pending > kMaxLineBytes) {
            dropped = true;
            begin_ = end_ = 0;
        }
        if (!ReadMore()) break;
    }
    // The file's last line has no "\n".
    if (!dropped && begin_ == end_) return std::nullopt;
    const std::string_view text(buffer_.data() + begin_, end_ - begin_);
    begin_ = end_;
    return Line(text, ++number_, dropped);
}

void TextFile::Rewind() {
    offset_ = 0;
    begin_ = end_ = 0;
    ended_ = false;
    number_ = 0;
    read_status_ = os::Status();
}

bool TextFile::ReadMore() {
    if (ended_ || fd_ < 0) return false;
    // Moving the unread tail to the front frees the rest of the buffer for the next read.
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    for (;;) {
        // pread at offset_ does not depend on the descriptor's position, so Rewind needs no seek.
        const ssize_t n = ::pread(fd_, buffer_.data() + end_, buffer_.size() - end_, offset_);
        if (n > 0) {
            end_ += static_cast<size_t>(n);
            offset_ += n;
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) read_status_ = os::Status::Failure(std::string("read error: ") + std::strerror(errno));
        ended_ = true;
        return false;
    }
}

}  // namespace canbus
