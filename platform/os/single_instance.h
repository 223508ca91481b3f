#pragma once
#include <string>

namespace os {

// The program's single-instance lock, keyed to a folder, the program folder where the settings
// live: a lock on the folder itself, so one folder however it is reached (another path, another
// runtime folder, another user) has one instance, folders side by side each have their own, and
// a read-only folder is locked as well. The system drops the lock when its holder ends, also
// by a crash.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const std::string& folder);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Takes the lock. False only when another process (or object) holds it: a folder that cannot
    // be locked at all (missing, no rights, a file system without locks) keeps no one from running.
    bool TryAcquire();

private:
    std::string folder_;
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace os
