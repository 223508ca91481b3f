#pragma once
// The call log a bus description may switch on ("calllog = FILE"): one line per driver call
// other than the reads, "<function> <device> <arguments> -> <result>", appended to the file.
#include <cstdint>
#include <string>

#include "platform/os/status.h"

namespace canbus {

class CallLog {
public:
    CallLog() = default;
    CallLog(const CallLog&) = delete;
    CallLog& operator=(const CallLog&) = delete;
    CallLog(CallLog&& other) noexcept;
    CallLog& operator=(CallLog&& other) noexcept;
    ~CallLog();

    // Fails when the file cannot be opened for appending.
    os::Status Open(const std::string& path);
    bool Enabled() const { return fd_ >= 0; }
    void Record(const char* function, const std::string& device, const std::string& arguments, int64_t result);

private:
    int fd_ = -1;
};

// printf-style formatting into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace canbus
