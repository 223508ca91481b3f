#pragma once
#include <QObject>
#include <string>

#include "app/monitor_windows.h"
#include "app/window_registry.h"
#include "platform/os/end_on_exit.h"
#include "platform/os/single_instance.h"

namespace app {

// The running program: its single-instance lock, keyed to the program folder, and its windows. The start-up window is
// the load event's target; the end of the program, after a fatal start-up problem or when the monitor window closes,
// destroys every window in order and the start-up window last, whose exit handler writes the settings. Nothing else
// ends the program: closing its last visible window does not, and the end of the user's session ends it through the
// same steps. Only the window toolkit ends it otherwise, with exit() when its display connection breaks: the data of
// the run then still reaches the disk, in the same order and without a window (EndWithoutWindows).
class Program : public QObject {
public:
    explicit Program(const std::string& program_folder);
    ~Program() override;

    WindowRegistry& Registry() { return registry_; }

    // Loads the start-up window and runs its start-up. False when the program ended there: silently
    // when another instance runs (before anything else happens), or after a fatal problem.
    bool Start();

    // Ends the program from a queued call, once, and then leaves the event loop. The monitor
    // window calls it when its close has been accepted.
    void RequestExit();

    // The end of the user's session, which unlike a close cannot be refused. Message boxes and
    // dialogs that wait modally are closed first. During the start-up, the start-up stops at its
    // next step without a message and the program ends as after a fatal problem. Afterwards a
    // receive session is disconnected as by the disconnect button and its last log file written;
    // then the program ends as when the monitor window closes, saving the settings.
    void EndSession();

    bool HasEnded() const { return ended_; }

private:
    void End();
    // While the toolkit's exit() waits, on a thread of its own: each acquisition window's last log
    // file (also while its session receives), the oscilloscope's video, then the settings, of the
    // windows still loaded, each unless the orderly end wrote it already. Failures are told on
    // standard error alone.
    void EndWithoutWindows();

    const std::string program_folder_;
    os::SingleInstanceLock lock_;
    WindowRegistry registry_;
    ProgramMonitorHost monitor_host_;
    bool starting_ = false;
    bool session_ended_ = false;
    bool exit_requested_ = false;
    bool ended_ = false;
    // Last, so that it goes first: the windows it reaches are still there.
    os::EndOnExit end_on_exit_{[this] { EndWithoutWindows(); }};
};

}  // namespace app
