/*
 * Forwards a QTimer's ticks as timeout; each setter stores its value and then restarts or stops
 * the timer through restart.
 */
#include "platform/ui/timer.h"

namespace ui {

VbTimer::VbTimer(int interval_ms, QObject* parent) : QObject(parent), interval_(interval_ms) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &VbTimer::timeout);
}

void VbTimer::setInterval(int ms) {
    interval_ = ms;
    restart();
}

void VbTimer::setEnabled(bool enabled) {
    enabled_ = enabled;
    restart();
}

void VbTimer::restart() {
    // A zero or negative interval stops the timer rather than letting it fire at every pass of the
    // event loop.
    if (enabled_ && interval_ > 0) {
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

}  // namespace ui
