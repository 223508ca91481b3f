#include "app/program.h"

#include <QApplication>

#include "app/form1.h"
#include "app/form2.h"
#include "monitor/form_terms.h"

namespace app {

Program::Program(const std::string& instance_lock_path)
    : lock_(instance_lock_path), monitor_host_(registry_, [this] { RequestExit(); }) {
    // Hiding or closing a window (the terms, the progress window, a monitor window during a view
    // switch) never ends the program by itself: it ends only through End().
    QApplication::setQuitOnLastWindowClosed(false);
    registry_.SetFactory(WindowName::Form1, [this] { return std::make_unique<Form1>(registry_); });
    registry_.SetFactory(WindowName::Form2, [this] {
        return std::make_unique<Form2>(QString::fromStdString(registry_.Find<Form1>(WindowName::Form1)->device.Application_title2));
    });
    registry_.SetFactory(WindowName::Formterms,
                         [this] { return std::make_unique<Formterms>(registry_.Find<Form1>(WindowName::Form1)->device); });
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
