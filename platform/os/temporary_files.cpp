#include "platform/os/temporary_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/os/diagnostics.h"
#include "platform/os/regular_file.h"

namespace os {
namespace {

namespace fs = std::filesystem;

int& LockFailure() {
    static int error = 0;
    return error;
}

time_t& FileClockOffset() {
    static time_t seconds = 0;
    return seconds;
}

constexpr std::string_view kTemporaryEnd = ".tmp";
// The longest file name in bytes on Linux file systems; an SMB share takes as many UTF-16 units.
constexpr size_t kLongestName = 255;
constexpr unsigned kLastAttempt = 1000;
// Far longer than any write takes: a temporary file that nobody holds locked and that has not been
// written for this long is a crashed write's.
constexpr time_t kStaleSeconds = 10 * 60;
// Where nothing can be locked, a write in progress cannot be told from a crashed one: only a file
// that has not been written for a day is taken for a crashed write's.
constexpr time_t kUnlockedStaleSeconds = 24 * 60 * 60;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// ".FILE.PID-N.tmp", FILE's end cut where the whole would not fit in one name.
std::string TemporaryName(std::string_view file, unsigned attempt) {
    const std::string writer =
        "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + std::string(kTemporaryEnd);
    const size_t room = kLongestName - 1 - writer.size();
    if (file.size() > room) {
        size_t cut = room;
        while (cut > 0 && IsContinuationByte(file[cut])) --cut;
        file = file.substr(0, cut);
    }
    return "." + std::string(file) + writer;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name of the file that a temporary file of this name was to become (empty for one of no
// file); none for a name that no write gives its temporary file.
std::optional<std::string_view> FileOfTemporary(std::string_view name) {
    if (!name.starts_with('.') || !name.ends_with(kTemporaryEnd)) return std::nullopt;
    const std::string_view inner = name.substr(1, name.size() - 1 - kTemporaryEnd.size());
    const size_t dot = inner.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view writer = inner.substr(dot + 1);
    const size_t dash = writer.find('-');
    if (dash == std::string_view::npos || !AllDigits(writer.substr(0, dash)) || !AllDigits(writer.substr(dash + 1)))
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(writer.data(), writer.data() + dash, pid);
    if (error != std::errc() || pid <= 0) return std::nullopt;
    return inner.substr(0, dot);
}

// The kernel takes an open-file-description lock only in the record with 64-bit offsets; with a
// 32-bit off_t (a 32-bit target built without _FILE_OFFSET_BITS=64) older C libraries hand it the
// short record as it is, and the lock lands on other bytes or fails.
static_assert(sizeof(off_t) == 8, "the temporary files' locks need a 64-bit off_t");

// Takes the lock that a writer holds on its temporary file, without waiting: a write lock of
// kTemporaryLockByte owned by the descriptor's open file.
Status LockTemporary(int fd) {
    if (const int error = LockFailure(); error != 0) return Status::Error(error);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kTemporaryLockByte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? Status() : Status::Error(errno);
}

// Whether a lock failed because another open file holds it; any other failure means that the file
// system cannot lock this file (no lock daemon, no lock support, an offset it cannot lock).
bool HeldElsewhere(const Status& lock) { return lock.error() == EAGAIN || lock.error() == EACCES; }

void StampWithTestFileClock(int fd) {
    struct stat created {};
    if (FileClockOffset() == 0 || ::fstat(fd, &created) != 0) return;
    timespec times[2] = {{0, UTIME_OMIT}, created.st_mtim};
    times[1].tv_sec += FileClockOffset();
    ::futimens(fd, times);
}

// Removes a crashed write's temporary file: one that nobody holds locked, not written for long by
// the file system's clock (now), and still the file of that name once locked. Fails, having judged
// by age alone, when the file could not be locked for another reason than a writer's hold.
Status RemoveIfStale(const std::string& path, time_t now) {
    // Opened for writing: a network file system locks for writing only a file open for writing.
    int fd = -1;
    if (!OpenRegularFile(path, O_WRONLY | O_NOFOLLOW, fd)) return {};
    Status locked = LockTemporary(fd);
    struct stat opened {};
    struct stat named {};
    if (!HeldElsewhere(locked) && ::fstat(fd, &opened) == 0 &&
        now - opened.st_mtime > (locked ? kStaleSeconds : kUnlockedStaleSeconds) &&
        ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlink(path.c_str());
    ::close(fd);
    return HeldElsewhere(locked) ? Status() : locked;
}

}  // namespace

TemporaryFile::~TemporaryFile() {
    if (fd_ < 0) return;
    if (!named_) ::unlink(name_.c_str());
    ::close(fd_);
}

Status TemporaryFile::Create(const fs::path& folder, std::string_view file) {
    for (unsigned attempt = 0; attempt <= kLastAttempt; ++attempt) {
        std::string name = (folder / TemporaryName(file, attempt)).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST) return Status::Error(errno);
            continue;
        }
        // Never waits: a clean-up that looks at the new file just now holds the lock, so the file
        // goes and the next name is taken. A file system that cannot lock leaves the file unlocked.
        if (HeldElsewhere(LockTemporary(fd))) {
            ::unlink(name.c_str());
            ::close(fd);
            continue;
        }
        StampWithTestFileClock(fd);
        name_ = std::move(name);
        fd_ = fd;
        return {};
    }
    return Status::Error(EEXIST);
}

void RemoveStaleTemporaries(const std::string& folder, const FileNameFilter& of_file) {
    TemporaryFile clock;
    struct stat now {};
    if (!clock.Create(folder, "") || ::fstat(clock.Descriptor(), &now) != 0) return;
    const fs::path own = fs::path(clock.Name()).filename();
    Status unlockable;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path name = entry->path().filename();
        const std::optional<std::string_view> file = FileOfTemporary(name.native());
        if (!file || name == own) continue;
        const std::string_view undotted = file->substr(std::min(file->find_first_not_of('.'), file->size()));
        if (!file->empty() && !of_file(undotted)) continue;
        if (Status unlocked = RemoveIfStale(entry->path().string(), now.st_mtime); !unlocked && unlockable)
            unlockable = std::move(unlocked);
    }
    if (!unlockable)
        Diagnose("temporary files in " + folder + " cannot be locked (" + unlockable.reason() +
                 "): those not written for 24 hours are removed");
}

void SetTemporaryLockFailureForTest(int error) { LockFailure() = error; }

void SetFileClockOffsetForTest(time_t seconds) { FileClockOffset() = seconds; }

}  // namespace os
