#include "platform/candrivers/call_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <utility>

namespace canbus {

CallLog::CallLog(CallLog&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

CallLog& CallLog::operator=(CallLog&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

CallLog::~CallLog() {
    if (fd_ >= 0) ::close(fd_);
}

os::Status CallLog::Open(const std::string& path) {
    // Never waits: a FIFO without a reader fails at once instead of holding up the caller.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return os::Status::Error(errno);
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return {};
}

void CallLog::Record(const char* function, const std::string& device, const std::string& arguments, int64_t result) {
    if (fd_ < 0) return;
    std::string line = std::string(function) + " " + device;
    if (!arguments.empty()) line += " " + arguments;
    line += " -> " + std::to_string(result) + "\n";
    // One write per line keeps the lines of the three libraries whole in a shared file.
    [[maybe_unused]] const ssize_t written = ::write(fd_, line.data(), line.size());
}

std::string Format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return n < 0 ? std::string() : std::string(buffer, std::min<size_t>(static_cast<size_t>(n), sizeof buffer - 1));
}

}  // namespace canbus
