#pragma once
#include <memory>
#include <string>

class QLockFile;

namespace win {

// The program's single-instance lock: one file per user in the runtime folder.
std::string InstanceLockPath();

// Holds a lock file for as long as this object lives. A lock left behind by a process that
// has ended (a crash) is taken over; one held by a living process never is, however old.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const std::string& path);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // Takes the lock. False only when another living process (or object) holds it: a lock file
    // that cannot be made at all (no runtime folder, no rights) keeps no one from running.
    bool TryAcquire();

private:
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace win
