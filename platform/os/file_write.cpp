#include "platform/os/file_write.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/os/regular_file.h"

namespace os {
namespace {

namespace fs = std::filesystem;

std::optional<WriteFailure>& Injected() {
    static std::optional<WriteFailure> failure;
    return failure;
}

NameClaimFileSystem& TestClaimFileSystem() {
    static NameClaimFileSystem file_system;
    return file_system;
}

std::function<int(const std::string& folder)>& TestFolderSync() {
    static std::function<int(const std::string& folder)> sync;
    return sync;
}

// write(2) with a test's full disk in front of it.
ssize_t WriteSome(int fd, std::string_view bytes) {
    std::optional<WriteFailure>& failure = Injected();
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
// Far longer than any write takes: a temporary file that nobody holds locked and that has not been
// written for this long is a crashed write's.
constexpr time_t kStaleSeconds = 10 * 60;

// A temporary file beside the file it is to become, ".NAME.PID-N.tmp", created exclusively and held
// open with an exclusive lock until it has the file's name or is removed: a clean-up leaves a
// locked temporary file alone, whichever host or PID namespace it runs in. The lock is on the open
// file, so a writer that opens the file again by its name does not disturb it.
class Temporary {
public:
    Temporary() = default;
    ~Temporary() {
        if (fd_ < 0) return;
        if (!named_) ::unlink(name_.c_str());
        ::close(fd_);
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    Status Create(const std::string& beside);
    const std::string& Name() const { return name_; }
    int Descriptor() const { return fd_; }
    // The file has its name now; the temporary name is gone.
    void Named() { named_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    bool named_ = false;
};

Status Temporary::Create(const std::string& beside) {
    const fs::path target(beside);
    const std::string stem = (target.parent_path() / ("." + target.filename().string())).string();
    for (unsigned attempt = 0; attempt <= 1000; ++attempt) {
        std::string name =
            stem + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + std::string(kTemporaryEnd);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST) return Status::Error(errno);
            continue;
        }
        // Never waits: a clean-up that looks at the new file just now holds the lock, so the file
        // goes and the next name is taken. A file system without locks lets a clean-up lock
        // nothing either, and the clean-up leaves the file.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::unlink(name.c_str());
            ::close(fd);
            continue;
        }
        name_ = std::move(name);
        fd_ = fd;
        return {};
    }
    return Status::Error(EEXIST);
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name of the file that a temporary file of this name was to become; none for a name that no
// write gives its temporary file.
std::optional<std::string_view> FileOfTemporary(std::string_view name) {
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
    return inner.substr(0, dot);
}

// Removes a crashed write's temporary file: one that nobody holds locked, not written for long,
// and still the file of that name once locked.
void RemoveIfStale(const std::string& path) {
    // Opened for writing: a network file system locks exclusively only a file open for writing.
    int fd = -1;
    if (!OpenRegularFile(path, O_WRONLY | O_NOFOLLOW, fd)) return;
    struct stat opened {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        std::time(nullptr) - opened.st_mtime > kStaleSeconds && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlink(path.c_str());
    ::close(fd);
}

// The file that a write through a temporary file replaces.
struct Replaced {
    std::string file;                   // the path itself, or the regular file it links to
    std::optional<mode_t> permissions;  // an existing file's, for the new file
};

// An existing file is replaced only when it is a regular file (or links to one) that could have
// been written in place.
Status CheckReplaceable(const std::string& path, Replaced& replaced) {
    FileAtPath found = LookAtPath(path);
    if (found.kind == FileAtPath::Kind::Missing) {
        replaced = {path, std::nullopt};
        return {};
    }
    if (found.kind == FileAtPath::Kind::Refused) return std::move(found.refusal);
    int fd = -1;
    if (Status opened = OpenRegularFile(found.file, O_WRONLY, fd); !opened) return opened;
    struct stat existing {};
    const bool looked = ::fstat(fd, &existing) == 0;
    const int error = errno;
    ::close(fd);
    if (!looked) return Status::Error(error);
    replaced = {found.file, existing.st_mode & 07777};
    return {};
}

bool IsSymbolicLink(const std::string& path) {
    struct stat own {};
    return ::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
}

// A name that a new file may take from another file is replaced as a name: a symbolic link goes,
// what it leads to stays as it was.
Status CheckNameReplaceable(const std::string& path, Replaced& replaced) {
    if (!IsSymbolicLink(path)) return CheckReplaceable(path, replaced);
    replaced = {path, std::nullopt};
    return {};
}

// Makes a name just given to a file last through a power cut. A folder that cannot be opened for
// reading (one that may only be written into) or a file system that cannot sync folders (EINVAL)
// leaves it to the file system.
Status SyncFolderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    if (const auto& sync = TestFolderSync()) {
        if (const int error = sync(folder); error != 0) return Status::Error(error);
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    return synced ? Status() : Status::Error(error);
}

// Writes a new temporary file beside path through write and flushes it to the disk. The temporary
// file goes with temporary unless it takes a name.
Status WriteTemporaryBeside(const std::string& path, const TemporaryWriter& write, Temporary& temporary) {
    if (Status created = temporary.Create(path); !created) return created;
    Status written = write(temporary.Name());
    if (written && ::fsync(temporary.Descriptor()) != 0) return Status::Error(errno);
    return written;
}

// Renames the whole temporary file over the file it replaces, with that file's permissions.
Status RenameOver(Temporary& temporary, const Replaced& replaced) {
    if (replaced.permissions && ::fchmod(temporary.Descriptor(), *replaced.permissions) != 0)
        return Status::Error(errno);
    if (std::rename(temporary.Name().c_str(), replaced.file.c_str()) != 0) return Status::Error(errno);
    temporary.Named();
    return SyncFolderOf(replaced.file);
}

bool Lacking(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP; }

int RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (TestClaimFileSystem().lacking >= 1) return EINVAL;
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

int HardLink(const std::string& from, const std::string& to) {
    const NameClaimFileSystem& file_system = TestClaimFileSystem();
    if (file_system.lacking >= 2) return EPERM;
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    return file_system.link_reply_lost ? EEXIST : 0;
}

// Gives the whole temporary file the name path in one step unless a file has that name: answers
// 0, EEXIST, or another error. A file system that cannot rename without replacing gets a hard link
// (then the temporary name is dropped); one without hard links an empty file created exclusively
// under the name, which the rename then replaces.
int ClaimName(const Temporary& temporary, const std::string& path) {
    const std::string& name = temporary.Name();
    int error = RenameWithoutReplacing(name, path);
    if (!Lacking(error)) return error;
    error = HardLink(name, path);
    // A network file system may answer EEXIST for a link it made when its first reply was lost:
    // then the temporary file has two names.
    struct stat held {};
    if (error == EEXIST && ::fstat(temporary.Descriptor(), &held) == 0 && held.st_nlink == 2) error = 0;
    if (error == 0) {
        ::unlink(name.c_str());
        return 0;
    }
    if (!Lacking(error) && error != EPERM) return error;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    ::close(fd);
    if (std::rename(name.c_str(), path.c_str()) == 0) return 0;
    error = errno;
    ::unlink(path.c_str());
    return error;
}

}  // namespace

Status WriteFile(const std::string& path, WriteMode mode, const std::vector<std::string_view>& pieces) {
    if (path.empty()) return Status::Error(ENOENT);
    if (mode == WriteMode::ThroughTemporary) {
        return WriteFileThroughTemporary(path, [&pieces](const std::string& temporary) {
            return WriteFile(temporary, WriteMode::Overwrite, pieces);
        });
    }
    int fd = -1;
    if (Status opened = OpenRegularFile(path, OpenFlags(mode), fd); !opened) return opened;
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
    return Status::Error(error);
}

Status WriteFileThroughTemporary(const std::string& path, const TemporaryWriter& write) {
    if (path.empty()) return Status::Error(ENOENT);
    Replaced replaced;
    if (Status replaceable = CheckReplaceable(path, replaced); !replaceable) return replaceable;
    Temporary temporary;
    if (Status written = WriteTemporaryBeside(replaced.file, write, temporary); !written) return written;
    return RenameOver(temporary, replaced);
}

Status WriteNewFileThroughTemporary(const std::function<NewFileName()>& next_name, const TemporaryWriter& write,
                                    std::string& path) {
    NewFileName name = next_name();
    path = name.path;
    if (path.empty()) return Status::Error(ENOENT);
    if (HoldsNulByte(path)) return Status::Failure(kNulByteReason);
    Temporary temporary;
    if (Status written = WriteTemporaryBeside(path, write, temporary); !written) return written;
    for (;;) {
        if (name.may_replace) {
            Replaced replaced;
            if (Status replaceable = CheckNameReplaceable(path, replaced); !replaceable) return replaceable;
            return RenameOver(temporary, replaced);
        }
        const int error = ClaimName(temporary, path);
        if (error == 0) {
            temporary.Named();
            return SyncFolderOf(path);
        }
        if (error != EEXIST) return Status::Error(error);
        name = next_name();
        path = name.path;
    }
}

void RemoveStaleTemporaries(const std::string& folder, const std::function<bool(std::string_view file)>& of_file) {
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const std::optional<std::string_view> file = FileOfTemporary(name);
        if (!file) continue;
        if (of_file(file->substr(std::min(file->find_first_not_of('.'), file->size()))))
            RemoveIfStale(entry->path().string());
    }
}

void SetWriteFailureForTest(std::optional<WriteFailure> failure) { Injected() = failure; }

void SetNameClaimFileSystemForTest(NameClaimFileSystem file_system) { TestClaimFileSystem() = file_system; }

void SetFolderSyncForTest(std::function<int(const std::string& folder)> sync) { TestFolderSync() = std::move(sync); }

}  // namespace os
