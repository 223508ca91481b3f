#include "platform/win/single_instance.h"

#include <QLockFile>
#include <QStandardPaths>

#include "platform/win/file_system.h"

namespace win {

std::string InstanceLockPath() {
    return BuildPath(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).toStdString(), "brivane.lock");
}

SingleInstanceLock::SingleInstanceLock(const std::string& path)
    : lock_(std::make_unique<QLockFile>(QString::fromStdString(path))) {
    // Age never makes a living owner's lock stale; only a dead owner does.
    lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

bool SingleInstanceLock::TryAcquire() {
    if (lock_->isLocked() || lock_->tryLock(0)) return true;
    return lock_->error() != QLockFile::LockFailedError;
}

}  // namespace win
