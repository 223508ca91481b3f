/*
 * Plays a shared FrameSource. Start records when reception began and rewinds to the first frame of
 * pass 0. Each Next call then returns at most one frame: in realtime mode only once its log offset
 * has passed, otherwise at once. When looping, it starts a new pass after the last frame.
 */
#include "platform/candrivers/replay.h"

#include <chrono>

namespace canbus {

uint64_t NowUs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

Replay::Replay(std::shared_ptr<const FrameSource> source, DeviceClock clock)
    : source_(std::move(source)), clock_(clock) {}

void Replay::Start(uint64_t now_us) {
    running_ = true;
    start_us_ = now_us;
    pass_ = 0;
    index_ = 0;
}

void Replay::Stop() { running_ = false; }

const LogFrame* Replay::Next(uint64_t now_us, uint32_t& stamp) {
    if (!running_ || !source_ || source_->frames.empty()) return nullptr;
    if (index_ == source_->frames.size()) {
        if (!source_->loop) return nullptr;
        index_ = 0;
        ++pass_;
    }
    const LogFrame& frame = source_->frames[index_];
    const uint64_t offset_us = pass_ * source_->period_us + frame.time_us;
    // A frame not yet due leaves index_ unchanged, so the next call tries the same frame again.
    if (source_->realtime && now_us - start_us_ < offset_us) return nullptr;
    ++index_;
    // With us_per_tick 1000, clock_start 100, period 5000000, pass 2 and time_us 300, the offset
    // is 10000300 µs and the stamp is (100 + 10000) % 60000 = 10100.
    stamp = static_cast<uint32_t>((source_->clock_start + offset_us / clock_.us_per_tick) % clock_.wrap);
    return &frame;
}

}  // namespace canbus
