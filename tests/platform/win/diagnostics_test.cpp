/*
 * Checks that win::Diagnose writes one prefixed line to standard error, and that while a
 * win::DiagnosticsForTest is alive the lines go to it instead: the innermost living one takes
 * them, and nothing reaches standard error.
 */
#include "platform/win/diagnostics.h"

#include <gtest/gtest.h>

namespace {

TEST(Diagnostics, OneLineOnStandardErrorOrInTheTestsCollector) {
    testing::internal::CaptureStderr();
    win::Diagnose("cannot write the log file /a/b.csv: No space left on device");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Brivane: cannot write the log file /a/b.csv: No space left on device\n");

    testing::internal::CaptureStderr();
    {
        win::DiagnosticsForTest outer;
        {
            win::DiagnosticsForTest inner;
            win::Diagnose("first");
            EXPECT_EQ(inner.Lines(), std::vector<std::string>{"Brivane: first"});
        }
        win::Diagnose("second");
        EXPECT_EQ(outer.Lines(), std::vector<std::string>{"Brivane: second"});
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
