#include "platform/os/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace os {
namespace {

// What a file that is not regular is, for the reason; a folder keeps the system's own words.
std::string Refusal(mode_t mode, const char* link) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    const char* what = S_ISFIFO(mode)   ? "FIFO"
                       : S_ISCHR(mode)  ? "character device"
                       : S_ISBLK(mode)  ? "block device"
                       : S_ISSOCK(mode) ? "socket"
                                        : "special file";
    return std::string("not a regular file (") + link + "a " + what + ")";
}

}  // namespace

bool HoldsNulByte(std::string_view path) { return path.find('\0') != std::string_view::npos; }

bool NamesNothing(std::string_view path) { return path.empty() || HoldsNulByte(path); }

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return !NamesNothing(path) && std::filesystem::is_directory(path, ec);
}

FileAtPath LookAtPath(const std::string& path) {
    if (HoldsNulByte(path)) return {FileAtPath::Kind::Refused, {}, kNulByteReason};
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) {
        if (errno == ENOENT) return {FileAtPath::Kind::Missing, {}, {}};
        return {FileAtPath::Kind::Refused, {}, std::strerror(errno)};
    }
    if (S_ISREG(own.st_mode)) return {FileAtPath::Kind::Regular, path, {}};
    if (!S_ISLNK(own.st_mode)) return {FileAtPath::Kind::Refused, {}, Refusal(own.st_mode, "")};
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        if (errno == ENOENT) return {FileAtPath::Kind::Refused, {}, "not a regular file (a link to nothing)"};
        return {FileAtPath::Kind::Refused, {}, std::strerror(errno)};
    }
    if (!S_ISREG(target.st_mode)) return {FileAtPath::Kind::Refused, {}, Refusal(target.st_mode, "a link to ")};
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(path, error);
    if (error) return {FileAtPath::Kind::Refused, {}, error.message()};
    return {FileAtPath::Kind::Regular, file.string(), {}};
}

int OpenRegularFile(const std::string& path, int flags, std::string& reason) {
    if (const FileAtPath found = LookAtPath(path); found.kind == FileAtPath::Kind::Refused) {
        reason = found.reason;
        return -1;
    }
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    struct stat opened {};
    const bool looked = ::fstat(fd, &opened) == 0;
    if (!looked || !S_ISREG(opened.st_mode)) {
        reason = looked ? Refusal(opened.st_mode, "") : std::strerror(errno);
        ::close(fd);
        return -1;
    }
    // Only the open was to be kept from blocking; reads and writes of a regular file never do.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace os
