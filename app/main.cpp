#include <QApplication>

#include "app/program.h"
#include "platform/ui/look.h"
#include "platform/win/diagnostics.h"
#include "platform/win/session_end.h"
#include "platform/win/special_folders.h"

namespace {

// The program's own first instant, before any library is initialised: libraries may start
// threads and write to standard error from then on. The end of the session that comes before
// the program can act is recorded for it, and a diagnostic never ends the program.
void TakeSignalsFirst(int, char**, char**) {
    win::RecordSessionEndSignals();
    win::SurviveBrokenPipes();
}
[[gnu::used, gnu::section(".preinit_array")]] void (*take_signals_first)(int, char**, char**) = TakeSignalsFirst;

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
