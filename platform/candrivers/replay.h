#pragma once
// Plays a device's frame log: by the log's time stamps from the moment reception starts, or
// frame after frame as fast as it is read; once or again and again. Each frame carries the
// device clock of its moment, which starts at a configured value and wraps like the vendor's.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/candrivers/candump_log.h"

namespace canbus {

struct DeviceClock {
    uint64_t us_per_tick = 1000;  // 1000: a millisecond clock; 1: a microsecond clock
    uint64_t wrap = 60000;        // the clock runs 0 .. wrap - 1
};

struct FrameSource {
    std::vector<LogFrame> frames;  // what the vendor delivers, with the log's timing
    uint64_t period_us = 0;        // from one pass's first frame to the next pass's
    bool realtime = true;
    bool loop = false;
    uint64_t clock_start = 0;  // device clock at the first frame, in ticks
};

// Microseconds of a monotonic clock.
uint64_t NowUs();

class Replay {
public:
    Replay() = default;
    Replay(std::shared_ptr<const FrameSource> source, DeviceClock clock);

    void Start(uint64_t now_us);
    void Stop();
    bool Running() const { return running_; }

    // The next frame that is due at now_us and its device time stamp; nullptr when none is.
    const LogFrame* Next(uint64_t now_us, uint32_t& stamp);

private:
    std::shared_ptr<const FrameSource> source_;
    DeviceClock clock_;
    bool running_ = false;
    uint64_t start_us_ = 0;
    uint64_t pass_ = 0;
    size_t index_ = 0;
};

}  // namespace canbus
