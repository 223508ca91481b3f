#include "app/program.h"

#include <QApplication>

#include "app/form1.h"
#include "app/window_factories.h"

namespace app {

Program::Program(const std::string& instance_lock_path)
    : lock_(instance_lock_path), monitor_host_(registry_, [this] { RequestExit(); }) {
    // Hiding or closing a window (the terms, the progress window, a monitor window during a view
    // switch) never ends the program by itself: it ends only through End().
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterWindows(registry_, monitor_host_);
}

Program::~Program() = default;

bool Program::Start() {
    // A second instance ends before it has done anything.
    if (!lock_.TryAcquire()) return false;
    if (registry_.Load<Form1>(WindowName::Form1)->Startup_Init()) return true;
    End();
    return false;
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

}  // namespace app
