#pragma once
#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/os/status.h"

// The temporary files of writes through a temporary file (file_write.h): their names, their
// locks, and the clean-up of those that a crash, a kill or a power cut left behind.
namespace os {

// The one byte of a temporary file that its writer holds locked: the last byte that a signed
// 32-bit offset names (2 GiB - 1). Our files stay far below it (settings files of a few MB, logs
// of about 20 MB), so no write ever touches it and the file's other writers are never refused,
// also where a lock is mandatory (an SMB share). Lock protocols with 32-bit offsets (NLM up to
// version 3, SMB1 without large-file locks) carry it as it is, so every host locks the same byte.
inline constexpr off_t kTemporaryLockByte = 0x7FFFFFFF;

// A temporary file beside the file it is to become, ".NAME.PID-N.tmp", created new and held open
// until it has the file's name or is removed. From its creation on it holds kTemporaryLockByte
// locked on its own open file (not its process), so a clean-up leaves it alone, whichever host or
// PID namespace runs it, and the writer may open the file again by its name and write through that
// descriptor. A file system that cannot lock leaves it unlocked. A name too long for a temporary
// name has its end cut, on a character boundary, so that the whole fits in 255 bytes; what stays
// of it tells the clean-up whose temporary file it is.
class TemporaryFile {
public:
    TemporaryFile() = default;
    // Removes the file unless it has taken its name.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates it in folder for the file of that name; an empty name makes a temporary file of no
    // file (a clean-up's own).
    Status Create(const std::filesystem::path& folder, std::string_view file);
    const std::string& Name() const { return name_; }
    int Descriptor() const { return fd_; }
    // The file has its name now; the temporary name is gone.
    void Named() { named_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    bool named_ = false;
};

// Which files' temporary files a clean-up looks at, by the name the file was to have (leading dots
// aside; a long name cut as its temporary file's name cut it).
using FileNameFilter = std::function<bool(std::string_view file)>;

// Removes from folder the temporary files of the files that of_file accepts (and those of no file)
// that writes ended by a crash, a kill or a power cut left behind. A temporary file goes only when
// nobody holds it locked and it has not been written for 10 minutes, far longer than any write
// takes: a writer on another host or in another PID namespace may be writing it, and its process
// id tells nothing here. Where the lock cannot be had for another reason than a writer's (a file
// system without locks), a temporary file goes only once it has not been written for 24 hours, and
// one line on standard error says so. The age is told by the file system's clock, never this
// host's: the clean-up creates a temporary file of no file there, reads its time, and removes it.
// A folder that takes no new file is left as it is.
void RemoveStaleTemporaries(const std::string& folder, const FileNameFilter& of_file);

// Tests: every lock of a temporary file fails with error, as on a file system without locks
// (ENOLCK, ENOSYS ...). 0: the file system's own locks.
void SetTemporaryLockFailureForTest(int error);

// Tests: a new temporary file is stamped `seconds` off this host's clock, as a file server whose
// clock is off stamps a file it creates. 0: as the file system stamps it.
void SetFileClockOffsetForTest(time_t seconds);

}  // namespace os
