/*
 * Emulates the timer calls on Linux: time comes from CLOCK_BOOTTIME, which also counts time spent
 * suspended, and period requests only move an atomic counter.
 */
#include "platform/win/clock.h"

#include <atomic>
#include <ctime>

namespace win {
namespace {
std::atomic<int> g_period_requests{0};
}

int64_t timeGetTime() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const int64_t ms = static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    return ms > 0 ? ms : 1;
}

uint32_t timeBeginPeriod(uint32_t) {
    ++g_period_requests;
    return 0;
}

uint32_t timeEndPeriod(uint32_t) {
    --g_period_requests;
    return 0;
}

int TimerPeriodRequests() { return g_period_requests; }

}  // namespace win
