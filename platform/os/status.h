#pragma once
#include <cstring>
#include <string>
#include <utility>

namespace os {

// How a file operation ended: well, or failed for a reason in words ("No space left on device",
// "not a regular file (a FIFO)") that a diagnostic line or a box can show as it is.
class [[nodiscard]] Status {
public:
    // Success.
    Status() = default;

    static Status Failure(std::string reason) { return Status(std::move(reason)); }
    // The system's words for an error number (errno).
    static Status Error(int error) { return Failure(std::strerror(error)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Empty on success.
    const std::string& reason() const { return reason_; }

private:
    explicit Status(std::string reason) : failed_(true), reason_(std::move(reason)) {}

    bool failed_ = false;
    std::string reason_;
};

}  // namespace os
