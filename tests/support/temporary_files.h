#pragma once
// Temporary files as an interrupted write leaves them beside the file it was writing, aged, and
// held locked by another process as a write in progress holds its own.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <string>

#include "platform/os/temporary_files.h"

namespace testsupport {

// The name of a write's temporary file beside `file` (a name, no folder): ".FILE.PID-N.tmp".
inline std::string TemporaryName(const std::string& file, pid_t pid, int n = 0) {
    return "." + file + "." + std::to_string(pid) + "-" + std::to_string(n) + ".tmp";
}

// A process id that no process of this host has (they end at 4194304 at most), as that of a
// writer on another host or in another PID namespace.
constexpr pid_t kForeignProcessId = 99999999;

// Makes a file (a link itself, not what it leads to) look last written `minutes` before `now`. A
// clean-up takes a temporary file for a crashed write's once it is more than 10 minutes old, or
// where it cannot lock, 24 hours.
inline void Age(const std::string& path, int minutes, std::time_t now = std::time(nullptr)) {
    const timespec times[2] = {{0, UTIME_OMIT}, {now - minutes * 60, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}
constexpr int kOldMinutes = 11;
constexpr int kDayMinutes = 24 * 60;

// Another process that holds a file locked as a writer holds its temporary file while it writes
// (on another host or in another PID namespace), until this is destroyed.
class HeldByAnotherProcess {
public:
    explicit HeldByAnotherProcess(const std::string& path) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        const char* const name = path.c_str();
        child_ = ::fork();
        if (child_ == 0) {
            const int fd = ::open(name, O_WRONLY | O_CLOEXEC);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = os::kTemporaryLockByte;
            lock.l_len = 1;
            const char locked = fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 1 : 0;
            if (::write(ready[1], &locked, 1) == 1) {
                for (;;) ::pause();
            }
            ::_exit(1);
        }
        ::close(ready[1]);
        char locked = 0;
        held_ = child_ > 0 && ::read(ready[0], &locked, 1) == 1 && locked == 1;
        ::close(ready[0]);
    }
    ~HeldByAnotherProcess() {
        if (child_ <= 0) return;
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    HeldByAnotherProcess(const HeldByAnotherProcess&) = delete;
    HeldByAnotherProcess& operator=(const HeldByAnotherProcess&) = delete;

    bool Held() const { return held_; }

private:
    pid_t child_ = -1;
    bool held_ = false;
};

}  // namespace testsupport
