#include <QApplication>

#include "app/program.h"
#include "platform/os/failed_writes.h"
#include "platform/os/session_end.h"
#include "platform/os/special_folders.h"
#include "platform/os/standard_streams.h"
#include "platform/ui/look.h"

namespace {

// The program's own first instant, before any library is initialised: libraries may start
// threads and write to standard error from then on. Standard streams it was started without are
// filled before anything is opened; the end of the session that comes before the program can act
// is recorded for it, and a failed write (a diagnostic, a log past the file-size limit) never ends
// the program.
void FirstSteps(int, char**, char**) {
    os::OpenClosedStandardStreams();
    os::RecordSessionEndSignals();
    os::SurviveFailedWrites();
}
[[gnu::used, gnu::section(".preinit_array")]] void (*first_steps)(int, char**, char**) = FirstSteps;

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ui::InitLook();
    app::Program program(os::ProgramFolder());
    // Made before the start-up, whose waits (the terms of use) the end of the session ends too.
    os::SessionEnd session_end;
    QObject::connect(&session_end, &os::SessionEnd::requested, &program, &app::Program::EndSession);
    if (!program.Start()) return 0;
    return QApplication::exec();
}
