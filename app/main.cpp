#include <QApplication>

#include "app/program.h"
#include "platform/ui/look.h"
#include "platform/win/session_end.h"
#include "platform/win/special_folders.h"

int main(int argc, char** argv) {
    // The end of the session may come before the program can act on it: it waits until then.
    win::HoldSessionEndSignals();
    QApplication application(argc, argv);
    ui::InitLook();
    app::Program program(win::ProgramFolder());
    // Made before the start-up, whose waits (the terms of use) the end of the session ends too.
    win::SessionEnd session_end;
    QObject::connect(&session_end, &win::SessionEnd::requested, &program, &app::Program::EndSession);
    if (!program.Start()) return 0;
    return QApplication::exec();
}
