/*
 * Gives the present local time as calendar fields plus milliseconds. It reads the system clock
 * unless a test has put its own source into the function-local static that both functions share.
 */
#include "platform/win/local_time.h"

#include <ctime>

namespace win {
namespace {
std::function<common::LocalTime()>& Source() {
    static std::function<common::LocalTime()> source;
    return source;
}
}  // namespace

common::LocalTime GetLocalTime() {
    if (Source()) return Source()();
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    // tm counts years from 1900 and months from zero, so both are shifted. Nanoseconds are cut
    // down to whole milliseconds, so 999999999 gives 999.
    return {tm.tm_year + 1900,
            tm.tm_mon + 1,
            tm.tm_mday,
            tm.tm_hour,
            tm.tm_min,
            tm.tm_sec,
            static_cast<int>(ts.tv_nsec / 1000000)};
}

void SetLocalTimeSourceForTest(std::function<common::LocalTime()> source) { Source() = std::move(source); }

}  // namespace win
