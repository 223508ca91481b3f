/*
 * Shows classic-style message boxes with Qt: a modal one that answers the button pressed, and one
 * that does not wait. Both first hand the call to a test handler when one is set in the shared
 * static.
 */
#include "platform/win/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "platform/win/window_system.h"

namespace win {
namespace {
std::function<int(const MessageBoxCall&)>& Handler() {
    static std::function<int(const MessageBoxCall&)> handler;
    return handler;
}

QMessageBox::Icon IconOf(int style) {
    // The style packs the icon and the buttons into one number, and this mask keeps the icon. For
    // example, vbYesNo | vbQuestion is 36, and 36 & 0x70 is 32, which gives the Question icon.
    switch (style & 0x70) {
        case vbCritical: return QMessageBox::Critical;
        case vbQuestion: return QMessageBox::Question;
        case vbExclamation: return QMessageBox::Warning;
        case vbInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}
}  // namespace

int MsgBox(const QString& prompt, int style, const QString& title) {
    // The handler sees the prompt still joined by CR LF and the title as given.
    if (Handler()) return Handler()({prompt, style, title});
    QMessageBox box(IconOf(style), title, QString(prompt).replace("\r\n", "\n"));
    // The same 36 masked with 0x0F is 4, which gives Yes and No. Any other button style falls back
    // to a lone OK.
    switch (style & 0x0F) {
        case vbOKCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            return box.exec() == QMessageBox::Ok ? vbOK : vbCancel;
        case vbYesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            return box.exec() == QMessageBox::Yes ? vbYes : vbNo;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            box.exec();
            return vbOK;
    }
}

void MsgBoxNoWait(const QString& prompt, int style, const QString& title) {
    // This is checked before the handler, so tests of a lost window system see no call either.
    if (WindowSystemLost()) return;
    const QString shown_title = title.isEmpty() ? QCoreApplication::applicationName() : title;
    if (Handler()) {
        Handler()({prompt, style, shown_title});
        return;
    }
    // The box lives on the heap because this function returns while the box stays open.
    // WA_DeleteOnClose frees it when the user closes it.
    auto* box = new QMessageBox(IconOf(style), shown_title, QString(prompt).replace("\r\n", "\n"), QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

void SetMessageBoxHandlerForTest(std::function<int(const MessageBoxCall&)> handler) { Handler() = std::move(handler); }

}  // namespace win
