#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/status.h"

// Only regular files are written, and nothing is opened in a way that could block: anything else
// at a path (a folder, a FIFO, a device) is refused with the reason (see regular_file.h).
namespace os {

enum class WriteMode {
    // The file at the path is created, or emptied, and written in place.
    Overwrite,
    // The file is created new; an existing file of that path is never touched.
    CreateNew,
    // The file is written under a temporary name in the same folder (see temporary_files.h),
    // flushed to the disk and then renamed over the path, and the folder is synced, so the path
    // holds either what it held before or the whole new file, also after a power cut. Once the file
    // has its name the write has succeeded: a folder that cannot be synced then gives one line on
    // standard error. An existing file keeps its permissions, and one that could not be written in
    // place is not replaced. A symbolic link is written through: the file it leads to is replaced,
    // in its own folder, and the link stays.
    ThroughTemporary,
};

// The writer of a file that writes it by name itself: it gets the temporary file's name, writes
// into the file of that name (by name, as often as it likes), never puts another file in its place,
// and tells how it went.
using TemporaryWriter = std::function<Status(const std::string& temporary)>;

// Writes the pieces one after the other into the file at path. A failed write removes the file it
// was writing: no half-written file is left behind.
Status WriteFile(const std::string& path, WriteMode mode, const std::vector<std::string_view>& pieces);

// ThroughTemporary for a writer that writes the temporary file itself.
Status WriteFileThroughTemporary(const std::string& path, const TemporaryWriter& write);

// A name for a new file, and whether the file may take it from a file that has it already.
struct NewFileName {
    std::string path;
    bool may_replace = false;
};

// ThroughTemporary for a new file that must not take another file's name: once whole, the file
// claims the name next_name answers in one step, so that a file that another program gave that
// name in the meantime stays, and next_name is asked for another name in the same folder, until
// one is free or may be replaced. A name that may be replaced is replaced as a name: a symbolic
// link there is replaced by the file, never written through; a regular file keeps its permissions
// for the new one. path is left naming the last name tried.
Status WriteNewFileThroughTemporary(const std::function<NewFileName()>& next_name, const TemporaryWriter& write,
                                    std::string& path);

// Removes the file at path, a symbolic link itself rather than what it leads to.
Status RemoveFile(const std::string& path);

// Tests: writes through WriteFile fail with error once bytes_before more bytes have been written,
// as a disk that fills up part way does. None: the disk as it is.
struct WriteFailure {
    int error = 0;
    size_t bytes_before = 0;
};
void SetWriteFailureForTest(std::optional<WriteFailure> failure);

// Tests: a new file's name is claimed as on a file system that lacks the first `lacking` of the
// ways to claim it (a rename that never replaces, then a hard link), so that the fallbacks run.
// With link_reply_lost, a hard link that is made answers EEXIST, as on a network file system that
// lost the reply. The default: the file system as it is.
struct NameClaimFileSystem {
    int lacking = 0;
    bool link_reply_lost = false;
};
void SetNameClaimFileSystemForTest(NameClaimFileSystem file_system);

// Tests: a folder that a file took its name in is synced by sync instead of fsync(2), with the
// folder open as descriptor; it answers 0, or the error number the sync fails with. Empty: fsync.
void SetFolderSyncForTest(std::function<int(int folder)> sync);

}  // namespace os
