#include <QApplication>

#include "app/program.h"
#include "platform/ui/look.h"
#include "platform/win/session_end.h"
#include "platform/win/special_folders.h"

namespace {

// The end of the session may come before the program can act on it: it is held back from the
// first instant the program's own code runs, before any library is initialised, until the
// program takes it.
void HoldSessionEndFirst(int, char**, char**) { win::HoldSessionEndSignals(); }
[[gnu::used, gnu::section(".preinit_array")]] void (*hold_session_end_first)(int, char**, char**) = HoldSessionEndFirst;

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ui::InitLook();
    app::Program program(win::ProgramFolder());
    // Made before the start-up, whose waits (the terms of use) the end of the session ends too.
    win::SessionEnd session_end;
    QObject::connect(&session_end, &win::SessionEnd::requested, &program, &app::Program::EndSession);
    if (!program.Start()) return 0;
    return QApplication::exec();
}
