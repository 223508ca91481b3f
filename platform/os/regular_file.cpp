/*
 * Sorts what a path holds and opens only regular files. LookAtPath looks at the name itself with
 * lstat, then, for a symbolic link, at its target with stat. A link to a regular file is resolved
 * to its canonical path, and anything else becomes a Refused result carrying the reason.
 * OpenRegularFile asks LookAtPath first, opens without blocking, and checks the open descriptor
 * again with fstat.
 */
#include "platform/os/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace os {
namespace {

// What a file that is not regular is, for the reason; a folder keeps the system's own words.
Status Refusal(mode_t mode, const char* link) {
    // A folder keeps EISDIR, the system's own words; link is empty or "a link to ", giving e.g.
    // "not a regular file (a link to a FIFO)".
    if (S_ISDIR(mode)) return Status::Error(EISDIR);
    const char* what = S_ISFIFO(mode)   ? "FIFO"
                       : S_ISCHR(mode)  ? "character device"
                       : S_ISBLK(mode)  ? "block device"
                       : S_ISSOCK(mode) ? "socket"
                                        : "special file";
    return Status::Failure(std::string("not a regular file (") + link + "a " + what + ")");
}

FileAtPath Refused(Status refusal) { return {FileAtPath::Kind::Refused, {}, std::move(refusal)}; }

}  // namespace

bool HoldsNulByte(std::string_view path) { return path.find('\0') != std::string_view::npos; }

bool NamesNothing(std::string_view path) { return path.empty() || HoldsNulByte(path); }

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return !NamesNothing(path) && std::filesystem::is_directory(path, ec);
}

FileAtPath LookAtPath(const std::string& path) {
    if (HoldsNulByte(path)) return Refused(Status::Failure(kNulByteReason));
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) {
        // Only a missing name counts as Missing; a link to nothing is refused below by stat.
        if (errno == ENOENT) return {FileAtPath::Kind::Missing, {}, {}};
        return Refused(Status::Error(errno));
    }
    if (S_ISREG(own.st_mode)) return {FileAtPath::Kind::Regular, path, {}};
    if (!S_ISLNK(own.st_mode)) return Refused(Refusal(own.st_mode, ""));
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        if (errno == ENOENT) return Refused(Status::Failure("not a regular file (a link to nothing)"));
        return Refused(Status::Error(errno));
    }
    if (!S_ISREG(target.st_mode)) return Refused(Refusal(target.st_mode, "a link to "));
    std::error_code error;
    // Resolves every link on the way, so a Regular result names the file itself.
    const std::filesystem::path file = std::filesystem::canonical(path, error);
    if (error) return Refused(Status::Failure(error.message()));
    return {FileAtPath::Kind::Regular, file.string(), {}};
}

Status OpenRegularFile(const std::string& path, int flags, int& fd) {
    fd = -1;
    if (FileAtPath found = LookAtPath(path); found.kind == FileAtPath::Kind::Refused) return std::move(found.refusal);
    const int opened_fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (opened_fd < 0) return Status::Error(errno);
    struct stat opened {};
    const bool looked = ::fstat(opened_fd, &opened) == 0;
    // Something other than a regular file may have taken the path after LookAtPath looked; errno
    // is read here, before close can change it.
    if (!looked || !S_ISREG(opened.st_mode)) {
        Status refused = looked ? Refusal(opened.st_mode, "") : Status::Error(errno);
        ::close(opened_fd);
        return refused;
    }
    // Only the open was to be kept from blocking; reads and writes of a regular file never do.
    ::fcntl(opened_fd, F_SETFL, ::fcntl(opened_fd, F_GETFL) & ~O_NONBLOCK);
    fd = opened_fd;
    return {};
}

}  // namespace os
