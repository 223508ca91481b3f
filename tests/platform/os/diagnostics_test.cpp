#include "platform/os/diagnostics.h"
#include "tests/support/seams.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace {

TEST(Diagnostics, OneLineOnStandardErrorOrInTheTestsCollector) {
    testing::internal::CaptureStderr();
    os::Diagnose("cannot write the log file /a/b.csv: No space left on device");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Brivane: cannot write the log file /a/b.csv: No space left on device\n");

    testing::internal::CaptureStderr();
    {
        testsupport::Diagnostics diagnostics;
        os::Diagnose("first");
        os::Diagnose("second");
        EXPECT_EQ(diagnostics.Lines(), (std::vector<std::string>{"Brivane: first", "Brivane: second"}));
    }
    os::Diagnose("third");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Brivane: third\n");
}

// A name in the line may hold anything a file name can: control characters are shown, not sent,
// so the line stays one line and a NUL byte does not end what the reader sees.
TEST(Diagnostics, ControlCharactersInTheTextAreShownEscaped) {
    testing::internal::CaptureStderr();
    os::Diagnose(std::string("cannot create the log folder /logs/AB") + '\0' + "CD\nEF\tG\x7F" + "Ü");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Brivane: cannot create the log folder /logs/AB\\x00CD\\x0AEF\tG\\x7FÜ\n");
}

// Standard error into a pipe whose reader has gone (a log collector that ended): the line is
// lost and the program goes on; a program it starts still begins with SIGPIPE's default action.
TEST(Diagnostics, AClosedStandardErrorEndsNothing) {
    const auto run = [] {
        ::signal(SIGPIPE, SIG_DFL);
        os::SurviveBrokenPipes();
        int ends[2];
        if (::pipe(ends) != 0) std::_Exit(2);
        ::close(ends[0]);
        ::dup2(ends[1], STDERR_FILENO);
        os::Diagnose("lost");
        const pid_t child = ::fork();
        if (child == 0) {
            ::execl("/bin/sh", "sh", "-c", "kill -PIPE $$", nullptr);
            std::_Exit(3);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        std::_Exit(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
