/*
 * Holds an exclusive, non-blocking flock on the folder's own descriptor, kept open until
 * destruction, when close drops the lock.
 */
#include "platform/os/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>

namespace os {

SingleInstanceLock::SingleInstanceLock(const std::string& folder) : folder_(folder) {}

SingleInstanceLock::~SingleInstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool SingleInstanceLock::TryAcquire() {
    if (held_) return true;
    if (fd_ < 0) fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return true;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
        return true;
    }
    // A folder that cannot be opened or locked still lets the program run.
    return errno != EWOULDBLOCK;
}

}  // namespace os
