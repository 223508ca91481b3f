#pragma once
#include <memory>

namespace excel {
class Application;
}

// The spreadsheet instance that a monitor window's connect starts for the session's log (where
// log_format::SessionWantsSpreadsheet says so) and quits after the session.

// A hidden, silent instance, or none when the application cannot be started (the session then
// logs CSV).
std::shared_ptr<excel::Application> StartSessionSpreadsheet();

// Gives the instance its interactive state back, quits it and lets it go; nothing without one.
void QuitSessionSpreadsheet(std::shared_ptr<excel::Application>& instance);
