#include "app/program.h"

#include <QApplication>
#include <QTimer>
#include <array>

#include "acquisition/acquisition_window.h"
#include "acquisition/log_files.h"
#include "app/form1.h"
#include "app/window_factories.h"
#include "monitor/monitor_window.h"
#include "platform/os/temporary_files.h"
#include "platform/win/modal_waits.h"
#include "platform/win/window_system.h"
#include "scope/form_graph.h"
#include "settings/file_save_system.h"

namespace app {
namespace {

constexpr std::array kMonitorWindows = {WindowName::FormView_4ch,  WindowName::FormView_8ch,  WindowName::FormView_15ch,
                                        WindowName::FormView_21ch, WindowName::FormView_30ch, WindowName::FormView_50ch,
                                        WindowName::FormGraph};

// How soon the end of the session looks again whether the waits it closed have returned.
constexpr int kWaitsCheckMs = 10;

}  // namespace

Program::Program(const std::string& program_folder)
    : program_folder_(program_folder), lock_(program_folder), monitor_host_(registry_, [this] { RequestExit(); }) {
    // Hiding or closing a window (the terms, the progress window, a monitor window during a view
    // switch) never ends the program by itself: it ends only through End().
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterWindows(registry_, monitor_host_);
}

Program::~Program() = default;

bool Program::Start() {
    // A second instance ends before it has done anything.
    if (!lock_.TryAcquire()) return false;
    // With the folder locked, no other instance of this folder writes its settings; temporary
    // files of the settings and the logs that a crash left there are removed (those that programs
    // logging here are writing stay). Other programs' files of that shape are theirs.
    os::RemoveStaleTemporaries(program_folder_, [](std::string_view file) {
        return FileSaveSystem::IsSettingsFileName(file) || acquisition::IsLogFileName(file);
    });
    starting_ = true;
    const bool started = registry_.Load<Form1>(WindowName::Form1)->Startup_Init();
    starting_ = false;
    if (started && !session_ended_) return true;
    End();
    return false;
}

void Program::EndSession() {
    if (exit_requested_ || ended_) return;
    session_ended_ = true;
    if (starting_) {
        registry_.Find<Form1>(WindowName::Form1)->StopStartup();
        win::EndModalWaits();
        return;
    }
    // The windows go only from the program's own loop: a handler that waited in a nested one
    // must have returned first, or it would return into a destroyed window.
    if (win::EndModalWaits()) {
        QTimer::singleShot(kWaitsCheckMs, this, &Program::EndSession);
        return;
    }
    for (const WindowName name : kMonitorWindows) {
        auto* window = registry_.Find<MonitorWindow>(name);
        if (window != nullptr && window->EndAfterSession()) return;
    }
    RequestExit();
}

void Program::RequestExit() {
    if (exit_requested_) return;
    exit_requested_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            End();
            QCoreApplication::exit(0);
        },
        Qt::QueuedConnection);
}

void Program::End() {
    if (ended_) return;
    ended_ = true;
    registry_.UnloadAllBut(WindowName::Form1);
    if (auto* form1 = registry_.Find<Form1>(WindowName::Form1)) form1->QueryUnload();
    registry_.Unload(WindowName::Form1);
}

void Program::EndWithoutWindows() {
    win::LoseWindowSystem();
    for (const WindowName name : {WindowName::FormBG, WindowName::FormBG_OS})
        if (auto* acquisition = registry_.Find<AcquisitionWindow>(name)) acquisition->WriteLastLog();
    if (auto* graph = registry_.Find<scope::FormGraph>(WindowName::FormGraph)) graph->Screen().FinishRecording();
    if (auto* form1 = registry_.Find<Form1>(WindowName::Form1)) form1->QueryUnload();
}

}  // namespace app
