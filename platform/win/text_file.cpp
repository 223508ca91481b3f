/*
 * Writes a whole file from several byte pieces with POSIX calls. It reports failure as strerror
 * text and success as an empty string.
 */
#include "platform/win/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace win {
namespace {

std::string Reason(int error) { return std::strerror(error); }

// write may take fewer bytes than asked, so the loop goes on from where it stopped. An interrupted
// call is retried.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::string WriteNewFile(const std::string& path, std::initializer_list<std::string_view> pieces) {
    if (path.empty()) return Reason(ENOENT);
    // O_TRUNC empties an existing file. The 0666 permissions are narrowed by the umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return Reason(errno);
    for (const std::string_view piece : pieces) {
        if (!WriteAll(fd, piece)) {
            // errno is kept before close, which could overwrite it.
            const int error = errno;
            ::close(fd);
            return Reason(error);
        }
    }
    // A failing close is reported too, since a write may only show its failure there.
    if (::close(fd) != 0) return Reason(errno);
    return {};
}

}  // namespace win
