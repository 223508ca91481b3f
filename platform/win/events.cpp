/*
 * Pumps the Qt event loop for code that runs long loops, counting every call, including those that
 * return early because the window system is gone.
 */
#include "platform/win/events.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/win/window_system.h"

namespace win {
namespace {
long long g_calls = 0;
}

void DoEvents() {
    ++g_calls;
    if (WindowSystemLost()) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void DoEventsOrWait(int max_wait_ms) {
    ++g_calls;
    if (WindowSystemLost()) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A precise single-shot wake-up bounds the wait when nothing else arrives.
    QTimer wake;
    wake.setTimerType(Qt::PreciseTimer);
    wake.setSingleShot(true);
    wake.start(max_wait_ms);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

long long DoEventsCalls() { return g_calls; }

}  // namespace win
