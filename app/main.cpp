#include <QApplication>

#include "app/program.h"
#include "platform/ui/look.h"
#include "platform/win/single_instance.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ui::InitLook();
    app::Program program(win::InstanceLockPath());
    if (!program.Start()) return 0;
    return QApplication::exec();
}
