#pragma once
// The whole process under a locale while one lives, as a program started with LANG set to it
// runs (Qt takes the environment's locale at start-up); the earlier locale comes back at the end.
#include <clocale>
#include <string>

namespace testsupport {

class ProcessLocale {
public:
    explicit ProcessLocale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ProcessLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;

    // False when the system lacks the locale (scripts/setup generates de_DE.UTF-8).
    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

}  // namespace testsupport
