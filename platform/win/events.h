#pragma once

namespace win {

// Lets the window system process pending events (timers, input) once. Once the window system
// is lost (window_system.h), these return at once.
void DoEvents();

// Processes pending events; when none are pending, waits for the next one for at most
// max_wait_ms. A loop that polls a device calls this so it never spins on an idle core.
void DoEventsOrWait(int max_wait_ms);

// How many times DoEvents or DoEventsOrWait ran: tests count yields with it.
long long DoEventsCalls();

}  // namespace win
