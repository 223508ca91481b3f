/*
 * Arm notes when the timer was armed and when its next tick is due.
 */
#include "acquisition/tick_schedule.h"

#include "platform/ui/timer.h"
#include "valuelib/binding/mervic_binding.h"

void TickSchedule::Arm() {
    timer_.setEnabled(true);
    armed_ms_ = mervic::qx_timeGetTime();
    due_ms_ = armed_ms_ + timer_.interval();
}

int TickSchedule::IntervalMs() const { return timer_.interval(); }
