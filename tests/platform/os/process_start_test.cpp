// What the program sets up at its first instant, each in a process of its own: standard streams
// it was started without, and writes that fail instead of ending it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/os/diagnostics.h"
#include "platform/os/failed_writes.h"
#include "platform/os/file_write.h"
#include "platform/os/standard_streams.h"
#include "tests/support/temp_folder.h"

namespace {

// Whether the descriptor is open on /dev/null.
bool IsNullDevice(int fd) {
    struct stat of_fd {
    }, of_null{};
    return ::fstat(fd, &of_fd) == 0 && ::stat("/dev/null", &of_null) == 0 && of_fd.st_rdev == of_null.st_rdev &&
           S_ISCHR(of_fd.st_mode);
}

struct Closed {
    const char* name;
    std::vector<int> descriptors;
};

class StandardStreams : public ::testing::TestWithParam<Closed> {};

// Started without some of them: each is /dev/null afterwards, an open one keeps what it was, and
// the next descriptor opened is none of the three.
TEST_P(StandardStreams, ClosedOnesAreOpenedOnTheNullDevice) {
    const auto run = [] {
        const int kept = ::open("/proc/self/exe", O_RDONLY);
        for (const int fd : {0, 1, 2})
            if (::dup2(kept, fd) != fd) std::_Exit(2);
        for (const int fd : GetParam().descriptors) ::close(fd);
        os::OpenClosedStandardStreams();
        for (const int fd : {0, 1, 2}) {
            const bool closed = std::count(GetParam().descriptors.begin(), GetParam().descriptors.end(), fd) > 0;
            if (IsNullDevice(fd) != closed) std::_Exit(10 + fd);
        }
        const int next = ::open("/dev/null", O_RDONLY);
        std::_Exit(next > 2 ? 0 : 3);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Descriptors, StandardStreams,
                         ::testing::Values(Closed{"None", {}}, Closed{"StandardError", {2}},
                                           Closed{"InputAndError", {0, 2}}, Closed{"All", {0, 1, 2}}),
                         [](const ::testing::TestParamInfo<Closed>& test) { return std::string(test.param.name); });

// Standard error into a pipe whose reader has gone (a log collector that ended): the line is
// lost and the program goes on.
TEST(FailedWrites, AClosedStandardErrorEndsNothing) {
    const auto run = [] {
        ::signal(SIGPIPE, SIG_DFL);
        os::SurviveFailedWrites();
        int ends[2];
        if (::pipe(ends) != 0) std::_Exit(2);
        ::close(ends[0]);
        ::dup2(ends[1], STDERR_FILENO);
        os::Diagnose("lost");
        std::_Exit(0);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

// A file that would grow past the file-size limit (ulimit -f): the write fails with EFBIG and
// says so, as a full disk does, and no half-written file is left.
TEST(FailedWrites, AWritePastTheFileSizeLimitFailsAsOnAFullDisk) {
    const testsupport::TempFolder folder("file_size_limit");
    const std::string path = folder.Path("log.csv").string();
    const auto run = [&] {
        ::signal(SIGXFSZ, SIG_DFL);
        os::SurviveFailedWrites();
        const rlimit limit{4096, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(2);
        const std::string rows(16384, 'x');
        const os::Status written = os::WriteFile(path, os::WriteMode::ThroughTemporary, {rows});
        std::_Exit(!written && written.reason() == "File too large" && ::access(path.c_str(), F_OK) != 0 ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

class FailedWriteSignals : public ::testing::TestWithParam<int> {};

// A program started from here begins with the signal's default action, as it would have.
TEST_P(FailedWriteSignals, ProgramsStartedFromHereKeepTheDefaultAction) {
    const auto run = [] {
        ::signal(GetParam(), SIG_DFL);
        os::SurviveFailedWrites();
        const pid_t child = ::fork();
        if (child == 0) {
            const std::string command = "kill -" + std::string(sigabbrev_np(GetParam())) + " $$";
            ::execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
            std::_Exit(3);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        std::_Exit(WIFSIGNALED(status) && WTERMSIG(status) == GetParam() ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, FailedWriteSignals, ::testing::Values(SIGPIPE, SIGXFSZ),
                         [](const ::testing::TestParamInfo<int>& test) {
                             return std::string(sigabbrev_np(test.param));
                         });

}  // namespace
