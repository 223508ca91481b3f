#include "platform/win/file_write.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/win/regular_file.h"

namespace win {
namespace {

namespace fs = std::filesystem;

struct InjectedFailure {
    int error;
    size_t bytes_before;
};

std::optional<InjectedFailure>& Injected() {
    static std::optional<InjectedFailure> failure;
    return failure;
}

int& ClaimMethodsLacking() {
    static int lacking = 0;
    return lacking;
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
    const int flags = O_WRONLY | O_CREAT;
    return mode == WriteMode::CreateNew ? flags | O_EXCL : flags | O_TRUNC;
}

constexpr std::string_view kTemporaryEnd = ".tmp";

// Creates an empty file of a new name beside the path, ".NAME.PID-N.tmp", and names it in
// temporary; answers 0 or the error.
int CreateTemporaryBeside(const std::string& path, std::string& temporary) {
    const fs::path target(path);
    const std::string stem = (target.parent_path() / ("." + target.filename().string())).string();
    for (unsigned attempt = 0; attempt <= 1000; ++attempt) {
        temporary =
            stem + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + std::string(kTemporaryEnd);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What the name of a temporary file tells: the name of the file it was to become, and the
// process that wrote it.
struct TemporaryName {
    std::string_view file;
    pid_t pid;
};

std::optional<TemporaryName> ReadTemporaryName(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(kTemporaryEnd)) return std::nullopt;
    const std::string_view inner = name.substr(1, name.size() - 1 - kTemporaryEnd.size());
    const size_t dot = inner.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    const std::string_view writer = inner.substr(dot + 1);
    const size_t dash = writer.find('-');
    if (dash == std::string_view::npos || !AllDigits(writer.substr(0, dash)) || !AllDigits(writer.substr(dash + 1)))
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(writer.data(), writer.data() + dash, pid);
    if (error != std::errc() || pid <= 0) return std::nullopt;
    return TemporaryName{inner.substr(0, dot), pid};
}

// A process that exists, also one of another user, runs.
bool Runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// The file that a write through a temporary file replaces.
struct Replaced {
    std::string file;                   // the path itself, or the regular file it links to
    std::optional<mode_t> permissions;  // an existing file's, for the new file
};

// An existing file is replaced only when it is a regular file (or links to one) that could have
// been written in place.
std::string CheckReplaceable(const std::string& path, Replaced& replaced) {
    const RegularFile found = LookAtFile(path);
    if (found.kind == RegularFile::Kind::Missing) {
        replaced = {path, std::nullopt};
        return {};
    }
    if (found.kind == RegularFile::Kind::Refused) return found.reason;
    std::string reason;
    const int fd = OpenRegularFile(found.file, O_WRONLY, reason);
    if (fd < 0) return reason;
    struct stat existing {};
    const bool looked = ::fstat(fd, &existing) == 0;
    const int error = errno;
    ::close(fd);
    if (!looked) return Reason(error);
    replaced = {found.file, existing.st_mode & 07777};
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

// Writes a new temporary file beside path through write and flushes it to the disk. Answers the
// empty text with its name in temporary, or the reason, leaving no temporary file.
std::string WriteTemporaryBeside(const std::string& path,
                                 const std::function<std::string(const std::string& temporary)>& write,
                                 std::string& temporary) {
    if (const int error = CreateTemporaryBeside(path, temporary); error != 0) return Reason(error);
    std::string reason = write(temporary);
    if (reason.empty()) reason = SyncToDisk(temporary);
    if (!reason.empty()) ::unlink(temporary.c_str());
    return reason;
}

// Renames the whole temporary file over the file it replaces, with that file's permissions.
std::string Replace(const std::string& temporary, const Replaced& replaced) {
    if (replaced.permissions && ::chmod(temporary.c_str(), *replaced.permissions) != 0) return Reason(errno);
    if (std::rename(temporary.c_str(), replaced.file.c_str()) != 0) return Reason(errno);
    return {};
}

bool Lacking(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP; }

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (ClaimMethodsLacking() >= 1) return EINVAL;
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

int HardLink(const std::string& from, const std::string& to) {
    if (ClaimMethodsLacking() >= 2) return EPERM;
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Gives the whole temporary file the name path in one step unless a file has that name: answers
// 0, EEXIST, or another error. A file system that cannot rename without replacing gets a hard link
// (then the temporary name is dropped); one without hard links an empty file created exclusively
// under the name, which the rename then replaces.
int ClaimName(const std::string& temporary, const std::string& path) {
    int error = RenameWithoutReplacing(temporary, path);
    if (!Lacking(error)) return error;
    error = HardLink(temporary, path);
    if (error == 0) {
        ::unlink(temporary.c_str());
        return 0;
    }
    if (!Lacking(error) && error != EPERM) return error;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    ::close(fd);
    if (std::rename(temporary.c_str(), path.c_str()) == 0) return 0;
    error = errno;
    ::unlink(path.c_str());
    return error;
}

}  // namespace

std::string WriteFile(const std::string& path, WriteMode mode, const std::vector<std::string_view>& pieces) {
    if (path.empty()) return Reason(ENOENT);
    if (mode == WriteMode::ThroughTemporary) {
        return WriteFileThroughTemporary(
            path, [&pieces](const std::string& temporary) { return WriteFile(temporary, WriteMode::Replace, pieces); });
    }
    if (mode == WriteMode::Replace) {
        if (const RegularFile found = LookAtFile(path); found.kind == RegularFile::Kind::Refused) return found.reason;
    }
    std::string reason;
    const int fd = OpenRegularFile(path, OpenFlags(mode), reason);
    if (fd < 0) return reason;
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
    Replaced replaced;
    std::string reason = CheckReplaceable(path, replaced);
    std::string temporary;
    if (reason.empty()) reason = WriteTemporaryBeside(replaced.file, write, temporary);
    if (!reason.empty()) return reason;
    reason = Replace(temporary, replaced);
    if (!reason.empty()) ::unlink(temporary.c_str());
    return reason;
}

std::string WriteNewFileThroughTemporary(const std::function<NewFileName()>& next_name,
                                         const std::function<std::string(const std::string& temporary)>& write,
                                         std::string& path) {
    NewFileName name = next_name();
    path = name.path;
    if (path.empty()) return Reason(ENOENT);
    std::string temporary;
    std::string reason = WriteTemporaryBeside(path, write, temporary);
    if (!reason.empty()) return reason;
    for (;;) {
        if (name.may_replace) {
            Replaced replaced;
            reason = CheckReplaceable(path, replaced);
            if (reason.empty()) reason = Replace(temporary, replaced);
            if (reason.empty()) return {};
            break;
        }
        const int error = ClaimName(temporary, path);
        if (error == 0) return {};
        if (error != EEXIST) {
            reason = Reason(error);
            break;
        }
        name = next_name();
        path = name.path;
    }
    ::unlink(temporary.c_str());
    return reason;
}

void RemoveStaleTemporaries(const std::string& folder, std::string_view name_prefix) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const std::optional<TemporaryName> temporary = ReadTemporaryName(name);
        if (!temporary) continue;
        const std::string_view file =
            temporary->file.substr(std::min(temporary->file.find_first_not_of('.'), temporary->file.size()));
        if (!file.starts_with(name_prefix) || Runs(temporary->pid)) continue;
        std::error_code ignored;
        if (entry->symlink_status(ignored).type() == fs::file_type::regular) ::unlink(entry->path().c_str());
    }
}

WriteFailureForTest::WriteFailureForTest(int error, size_t bytes_before) {
    Injected() = InjectedFailure{error, bytes_before};
}

WriteFailureForTest::~WriteFailureForTest() { Injected().reset(); }

NameClaimFallbackForTest::NameClaimFallbackForTest(int lacking) { ClaimMethodsLacking() = lacking; }

NameClaimFallbackForTest::~NameClaimFallbackForTest() { ClaimMethodsLacking() = 0; }

}  // namespace win
