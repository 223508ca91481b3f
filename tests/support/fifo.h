#pragma once
// A FIFO for tests of code that must never open one: opening a FIFO blocks until its other end is
// opened too. Should the code under test open it all the same, the FIFO lets it go after ten
// seconds by opening and closing the other end (again and again until the test ends), so that
// the test fails on what the code then finds, instead of hanging.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace testsupport {

class Fifo {
public:
    explicit Fifo(std::string path) : path_(std::move(path)) {
        if (::mkfifo(path_.c_str(), 0600) != 0) throw std::system_error(errno, std::generic_category(), path_);
        watchdog_ = std::thread([this] { Watch(); });
    }
    ~Fifo() {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        watchdog_.join();
        ::unlink(path_.c_str());
    }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    const std::string& Path() const { return path_; }

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        std::chrono::milliseconds wait = std::chrono::seconds(10);
        while (!ended_.wait_for(lock, wait, [this] { return done_; })) {
            // Both ends at once, never blocking: a reader waiting in open() then reads an empty
            // file, a writer waiting there gets a broken pipe.
            const int fd = ::open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
            wait = std::chrono::milliseconds(100);
        }
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watchdog_;
};

}  // namespace testsupport
