#include "platform/win/modal_waits.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QWidget>

namespace win {

bool EndModalWaits() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }
    // The outermost loop is the program's own; every further level is a wait inside a handler.
    return QThread::currentThread()->loopLevel() > 1 || QApplication::activeModalWidget() != nullptr ||
           QApplication::activePopupWidget() != nullptr;
}

}  // namespace win
