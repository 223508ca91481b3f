#include "platform/win/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

namespace win {
namespace {

struct InjectedFailure {
    int error;
    size_t bytes_before;
};

std::optional<InjectedFailure>& Injected() {
    static std::optional<InjectedFailure> failure;
    return failure;
}

std::string Reason(int error) { return std::strerror(error); }

// write(2) with a test's full disk in front of it.
ssize_t WriteSome(int fd, std::string_view bytes) {
    std::optional<InjectedFailure>& failure = Injected();
    if (!failure) return ::write(fd, bytes.data(), bytes.size());
    if (failure->bytes_before == 0) {
        errno = failure->error;
        return -1;
    }
    const ssize_t n = ::write(fd, bytes.data(), std::min(bytes.size(), failure->bytes_before));
    if (n > 0) failure->bytes_before -= static_cast<size_t>(n);
    return n;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = WriteSome(fd, bytes);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

int OpenFlags(WriteMode mode) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    return mode == WriteMode::CreateNew ? flags | O_EXCL : flags | O_TRUNC;
}

// Creates an empty file of a new name beside the path and names it in temporary; answers 0 or
// the error.
int CreateTemporaryBeside(const std::string& path, std::string& temporary) {
    const std::filesystem::path target(path);
    const std::string stem = (target.parent_path() / ("." + target.filename().string())).string();
    for (unsigned attempt = 0; attempt <= 1000; ++attempt) {
        temporary = stem + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// An existing file is replaced only when it could have been written in place; its permissions
// are kept in permissions for the new file.
std::string CheckReplaceable(const std::string& path, std::optional<mode_t>& permissions) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) != 0) return errno == ENOENT ? std::string() : Reason(errno);
    if (S_ISDIR(existing.st_mode)) return Reason(EISDIR);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Reason(errno);
    ::close(fd);
    permissions = existing.st_mode & 07777;
    return {};
}

std::string SyncToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Reason(errno);
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    return synced ? std::string() : Reason(error);
}

}  // namespace

std::string WriteFile(const std::string& path, WriteMode mode, const std::vector<std::string_view>& pieces) {
    if (path.empty()) return Reason(ENOENT);
    if (mode == WriteMode::ThroughTemporary) {
        return WriteFileThroughTemporary(
            path, [&pieces](const std::string& temporary) { return WriteFile(temporary, WriteMode::Replace, pieces); });
    }
    const int fd = ::open(path.c_str(), OpenFlags(mode), 0666);
    if (fd < 0) return Reason(errno);
    int error = 0;
    for (const std::string_view piece : pieces) {
        if (!WriteAll(fd, piece)) {
            error = errno;
            break;
        }
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return {};
    ::unlink(path.c_str());
    return Reason(error);
}

std::string WriteFileThroughTemporary(const std::string& path,
                                      const std::function<std::string(const std::string& temporary)>& write) {
    if (path.empty()) return Reason(ENOENT);
    std::string temporary;
    if (const int error = CreateTemporaryBeside(path, temporary); error != 0) return Reason(error);
    std::optional<mode_t> permissions;
    std::string reason = CheckReplaceable(path, permissions);
    if (reason.empty()) reason = write(temporary);
    if (reason.empty() && permissions && ::chmod(temporary.c_str(), *permissions) != 0) reason = Reason(errno);
    if (reason.empty()) reason = SyncToDisk(temporary);
    if (reason.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) reason = Reason(errno);
    if (!reason.empty()) ::unlink(temporary.c_str());
    return reason;
}

WriteFailureForTest::WriteFailureForTest(int error, size_t bytes_before) {
    Injected() = InjectedFailure{error, bytes_before};
}

WriteFailureForTest::~WriteFailureForTest() { Injected().reset(); }

}  // namespace win
