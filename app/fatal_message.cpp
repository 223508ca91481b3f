/*
 * Shows a start-up fatal reason in an OK-only critical box, titled with the application title,
 * with the closing notice appended.
 */
#include "app/fatal_message.h"

#include "platform/win/message_box.h"
#include "settings/elm327_info.h"

namespace app {

void ShowFatal(const QString& reason, const ELM327_Info& device) {
    win::MsgBox(reason + QStringLiteral("\r\nアプリケーションを終了します。"), win::vbOKOnly | win::vbCritical,
                QString::fromStdString(device.Application_title));
}

}  // namespace app
