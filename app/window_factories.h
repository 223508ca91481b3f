#pragma once
#include "app/window_registry.h"

class MonitorHost;

namespace app {

// Registers the factory of every window of the program. The About box, the help window and the
// settings dialogs are made for the monitor window they are loaded for (their owner); the monitor
// windows take the program around them from `host`.
void RegisterWindows(WindowRegistry& registry, MonitorHost& host);

}  // namespace app
