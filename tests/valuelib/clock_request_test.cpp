/*
 * Checks that every call of the exported clock adds one timer-period request, and that each answer
 * lies between system clock readings taken before and after.
 */
#include <gtest/gtest.h>

#include "platform/win/clock.h"
#include "valuelib/mervic.h"

namespace {

TEST(ClockExport, EveryCallRequestsOneMillisecondResolutionAndNeverReleasesIt) {
    const int before = win::TimerPeriodRequests();
    const auto earliest = static_cast<double>(win::timeGetTime());
    const double first = qx_timeGetTime();
    const double second = qx_timeGetTime();
    const auto latest = static_cast<double>(win::timeGetTime());
    EXPECT_EQ(win::TimerPeriodRequests(), before + 2);
    EXPECT_LE(earliest, first);
    EXPECT_LE(first, second);
    EXPECT_LE(second, latest);
}

}  // namespace
