#pragma once
#include <cstring>
#include <string>
#include <utility>

namespace os {

// How a file operation ended: well, or failed for a reason in words ("No space left on device",
// "not a regular file (a FIFO)") that a diagnostic line or a box can show as it is. A failure that
// the system reported keeps its error number, so that the file layer can act on it.
class [[nodiscard]] Status {
public:
    // Success.
    Status() = default;

    static Status Failure(std::string reason) { return Status(std::move(reason), 0); }
    // The system's words for an error number (errno), and the number.
    static Status Error(int error) { return Status(std::strerror(error), error); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Empty on success.
    const std::string& reason() const { return reason_; }
    // The error number of a failure that the system reported; 0 on success and for a failure told
    // in words alone.
    int error() const { return error_; }

private:
    Status(std::string reason, int error) : failed_(true), reason_(std::move(reason)), error_(error) {}

    bool failed_ = false;
    std::string reason_;
    int error_ = 0;
};

}  // namespace os
