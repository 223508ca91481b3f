#include "platform/os/diagnostics.h"
#include "tests/support/seams.h"

#include <gtest/gtest.h>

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

}  // namespace
