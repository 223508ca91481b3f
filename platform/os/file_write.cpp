#include "platform/os/file_write.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/os/diagnostics.h"
#include "platform/os/regular_file.h"
#include "platform/os/temporary_files.h"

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

std::function<int(int folder)>& TestFolderSync() {
    static std::function<int(int folder)> sync;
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

Status WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = WriteSome(fd, bytes);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Status::Error(errno);
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return {};
}

int OpenFlags(WriteMode mode) {
    const int flags = O_WRONLY | O_CREAT;
    return mode == WriteMode::CreateNew ? flags | O_EXCL : flags | O_TRUNC;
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
    const Status looked = ::fstat(fd, &existing) == 0 ? Status() : Status::Error(errno);
    ::close(fd);
    if (!looked) return looked;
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

Status SyncDescriptor(int folder) {
    if (const auto& sync = TestFolderSync()) {
        const int error = sync(folder);
        return error == 0 ? Status() : Status::Error(error);
    }
    return ::fsync(folder) == 0 ? Status() : Status::Error(errno);
}

// Makes a name just given to a file last through a power cut. A folder that cannot be opened for
// reading (one that may only be written into) or a file system that cannot sync folders (EINVAL)
// leaves it to the file system. The file has its name already, so the write has succeeded all
// the same: a failed sync is only told.
void SyncFolderOf(const std::string& path) {
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty()) folder = ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const Status synced = SyncDescriptor(fd);
    ::close(fd);
    if (!synced && synced.error() != EINVAL)
        Diagnose("saved; the folder could not be synced: " + folder.string() + ": " + synced.reason());
}

// The temporary file has the name path now: the write has succeeded.
void TookItsName(TemporaryFile& temporary, const std::string& path) {
    temporary.Named();
    SyncFolderOf(path);
}

// Writes a new temporary file beside path through write and flushes it to the disk. The temporary
// file goes with temporary unless it takes a name.
Status WriteTemporaryBeside(const std::string& path, const TemporaryWriter& write, TemporaryFile& temporary) {
    const fs::path target(path);
    if (Status created = temporary.Create(target.parent_path(), target.filename().native()); !created) return created;
    if (Status written = write(temporary.Name()); !written) return written;
    return ::fsync(temporary.Descriptor()) == 0 ? Status() : Status::Error(errno);
}

// Renames the whole temporary file over the file it replaces, with that file's permissions.
Status RenameOver(TemporaryFile& temporary, const Replaced& replaced) {
    if (replaced.permissions && ::fchmod(temporary.Descriptor(), *replaced.permissions) != 0)
        return Status::Error(errno);
    if (std::rename(temporary.Name().c_str(), replaced.file.c_str()) != 0) return Status::Error(errno);
    TookItsName(temporary, replaced.file);
    return {};
}

bool Lacking(const Status& claim) {
    const int error = claim.error();
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP;
}

Status RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (TestClaimFileSystem().lacking >= 1) return Status::Error(EINVAL);
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) return Status::Error(errno);
    return {};
}

Status HardLink(const std::string& from, const std::string& to) {
    const NameClaimFileSystem& file_system = TestClaimFileSystem();
    if (file_system.lacking >= 2) return Status::Error(EPERM);
    if (::link(from.c_str(), to.c_str()) != 0) return Status::Error(errno);
    return file_system.link_reply_lost ? Status::Error(EEXIST) : Status();
}

// Gives the whole temporary file the name path in one step unless a file has that name (then it
// fails with EEXIST). A file system that cannot rename without replacing gets a hard link (then
// the temporary name is dropped); one without hard links an empty file created exclusively under
// the name, which the rename then replaces.
Status ClaimName(const TemporaryFile& temporary, const std::string& path) {
    const std::string& name = temporary.Name();
    Status claimed = RenameWithoutReplacing(name, path);
    if (!Lacking(claimed)) return claimed;
    claimed = HardLink(name, path);
    // A network file system may answer EEXIST for a link it made when its first reply was lost:
    // then the temporary file has two names.
    struct stat held {};
    if (claimed.error() == EEXIST && ::fstat(temporary.Descriptor(), &held) == 0 && held.st_nlink == 2) claimed = {};
    if (claimed) {
        ::unlink(name.c_str());
        return claimed;
    }
    if (!Lacking(claimed) && claimed.error() != EPERM) return claimed;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return Status::Error(errno);
    ::close(fd);
    if (std::rename(name.c_str(), path.c_str()) == 0) return {};
    claimed = Status::Error(errno);
    ::unlink(path.c_str());
    return claimed;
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
    Status written;
    for (const std::string_view piece : pieces) {
        written = WriteAll(fd, piece);
        if (!written) break;
    }
    if (::close(fd) != 0 && written) written = Status::Error(errno);
    if (!written) ::unlink(path.c_str());
    return written;
}

Status WriteFileThroughTemporary(const std::string& path, const TemporaryWriter& write) {
    if (path.empty()) return Status::Error(ENOENT);
    Replaced replaced;
    if (Status replaceable = CheckReplaceable(path, replaced); !replaceable) return replaceable;
    TemporaryFile temporary;
    if (Status written = WriteTemporaryBeside(replaced.file, write, temporary); !written) return written;
    return RenameOver(temporary, replaced);
}

Status WriteNewFileThroughTemporary(const std::function<NewFileName()>& next_name, const TemporaryWriter& write,
                                    std::string& path) {
    NewFileName name = next_name();
    path = name.path;
    if (path.empty()) return Status::Error(ENOENT);
    if (HoldsNulByte(path)) return Status::Failure(kNulByteReason);
    TemporaryFile temporary;
    if (Status written = WriteTemporaryBeside(path, write, temporary); !written) return written;
    for (;;) {
        if (name.may_replace) {
            Replaced replaced;
            if (Status replaceable = CheckNameReplaceable(path, replaced); !replaceable) return replaceable;
            return RenameOver(temporary, replaced);
        }
        Status claimed = ClaimName(temporary, path);
        if (claimed) {
            TookItsName(temporary, path);
            return {};
        }
        if (claimed.error() != EEXIST) return claimed;
        name = next_name();
        path = name.path;
    }
}

Status RemoveFile(const std::string& path) {
    if (NamesNothing(path)) return Status::Error(ENOENT);
    return ::unlink(path.c_str()) == 0 ? Status() : Status::Error(errno);
}

void SetWriteFailureForTest(std::optional<WriteFailure> failure) { Injected() = failure; }

void SetNameClaimFileSystemForTest(NameClaimFileSystem file_system) { TestClaimFileSystem() = file_system; }

void SetFolderSyncForTest(std::function<int(int folder)> sync) { TestFolderSync() = std::move(sync); }

}  // namespace os
