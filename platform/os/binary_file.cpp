#include "platform/os/binary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/os/regular_file.h"

namespace os {

BinaryFile::~BinaryFile() { Close(); }

bool BinaryFile::OpenForReading(const std::string& path) {
    Close();
    fd_ = OpenRegularFile(path, O_RDONLY, reason_);
    return fd_ >= 0;
}

bool BinaryFile::Read(size_t n, std::string& out) {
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
            reason_ = std::strerror(errno);
            out.clear();
            return false;
        }
        out.resize(before + static_cast<size_t>(got));
        if (got == 0) break;
    }
    return true;
}

bool BinaryFile::Close() {
    if (fd_ < 0) return true;
    const bool closed = ::close(fd_) == 0;
    if (!closed) reason_ = std::strerror(errno);
    fd_ = -1;
    return closed;
}

}  // namespace os
