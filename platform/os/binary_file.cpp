#include "platform/os/binary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/os/regular_file.h"

namespace os {

BinaryFile::~BinaryFile() {
    if (fd_ >= 0) ::close(fd_);
}

Status BinaryFile::OpenForReading(const std::string& path) {
    // A file still open goes, as at the end of the object.
    if (fd_ >= 0) ::close(fd_);
    return OpenRegularFile(path, O_RDONLY, fd_);
}

Status BinaryFile::Read(size_t n, std::string& out) {
    // Chunk by chunk, so that a large n costs only what the file holds.
    constexpr size_t kChunk = size_t{1} << 16;
    out.clear();
    while (out.size() < n) {
        const size_t before = out.size();
        out.resize(before + std::min(kChunk, n - before));
        const ssize_t got = ::read(fd_, out.data() + before, out.size() - before);
        if (got < 0 && errno == EINTR) {
            out.resize(before);
            continue;
        }
        if (got < 0) {
            Status failed = Status::Error(errno);
            out.clear();
            return failed;
        }
        out.resize(before + static_cast<size_t>(got));
        if (got == 0) break;
    }
    return {};
}

Status BinaryFile::Close() {
    if (fd_ < 0) return {};
    const int closed = ::close(fd_);
    fd_ = -1;
    return closed == 0 ? Status() : Status::Error(errno);
}

}  // namespace os
