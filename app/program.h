#pragma once
#include <QObject>
#include <string>

#include "app/monitor_windows.h"
#include "app/window_registry.h"
#include "platform/win/single_instance.h"

namespace app {

// The running program: its single-instance lock and its windows. The start-up window is the
// load event's target; the end of the program, after a fatal start-up problem or when the
// monitor window closes, destroys every window in order and the start-up window last, whose
// exit handler writes the settings. Nothing else ends the program: closing its last visible
// window does not.
class Program : public QObject {
public:
    explicit Program(const std::string& instance_lock_path);
    ~Program() override;

    WindowRegistry& Registry() { return registry_; }

    // Loads the start-up window and runs its start-up. False when the program ended there: silently
    // when another instance runs (before anything else happens), or after a fatal problem.
    bool Start();

    // Ends the program from a queued call, once, and then leaves the event loop. The monitor
    // window calls it when its close has been accepted.
    void RequestExit();

    bool HasEnded() const { return ended_; }

private:
    void End();

    win::SingleInstanceLock lock_;
    WindowRegistry registry_;
    ProgramMonitorHost monitor_host_;
    bool exit_requested_ = false;
    bool ended_ = false;
};

}  // namespace app
