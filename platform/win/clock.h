#pragma once
#include <cstdint>

namespace win {

// Milliseconds since boot, monotonic, 64 bits wide (no wrap after 49.7 days), never 0 or less.
int64_t timeGetTime();

// Timer-resolution requests are only counted: Linux timers need no such request.
uint32_t timeBeginPeriod(uint32_t period_ms);
uint32_t timeEndPeriod(uint32_t period_ms);
int TimerPeriodRequests();

}  // namespace win
