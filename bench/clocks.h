#pragma once
#include <ctime>

// Seconds on a clock: CLOCK_MONOTONIC for wall time, CLOCK_THREAD_CPUTIME_ID or
// CLOCK_PROCESS_CPUTIME_ID for processor time.
inline double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs work and answers the seconds it took on clock.
template <class Work>
double Timed(clockid_t clock, Work work) {
    const double start = Seconds(clock);
    work();
    return Seconds(clock) - start;
}

// The share of one core, in percent, that this process takes over `seconds` of a loop that only
// sleeps 1 ms at a time: the floor under an idle session's figure on this machine.
inline double SleepLoopCpuPercent(double seconds) {
    const double cpu_before = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    const double start = Seconds(CLOCK_MONOTONIC);
    const timespec one_ms{0, 1000000};
    while (Seconds(CLOCK_MONOTONIC) - start < seconds) nanosleep(&one_ms, nullptr);
    return 100.0 * (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu_before) / (Seconds(CLOCK_MONOTONIC) - start);
}
