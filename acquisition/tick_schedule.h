#pragma once

namespace ui {
class VbTimer;
}

// When an acquisition window's tick falls due, as its receive session needs to know it: the loop
// that keeps filing frames yields once the tick is due, and the tick reads what waits in the device
// for the time since it was last armed.
class TickSchedule {
public:
    explicit TickSchedule(ui::VbTimer& timer) : timer_(timer) {}

    // Arms the timer and notes when its tick falls due.
    void Arm();
    // qx_timeGetTime of the last arming.
    double ArmedMs() const { return armed_ms_; }
    // The last arming plus the interval: a read time past it comes after the tick is due (the
    // clock counts whole milliseconds).
    double DueMs() const { return due_ms_; }
    // The loop yielded to the due tick at now_ms. The tick arms itself again and so moves the due
    // time on; should it not run, the loop yields again a millisecond later.
    void YieldedAt(double now_ms) { due_ms_ = now_ms; }
    int IntervalMs() const;

private:
    ui::VbTimer& timer_;
    double armed_ms_ = 0;
    double due_ms_ = 0;
};
