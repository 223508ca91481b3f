/*
 * Reports capture failures: every call writes a diagnostic line, but only the first call after
 * Rearm opens a box that does not wait.
 */
#include "scope/capture_failures.h"

#include "platform/os/diagnostics.h"
#include "platform/win/message_box.h"

namespace scope {

void CaptureFailures::Tell(const std::string& failed, const QString& what, const std::string& path,
                           const std::string& reason) {
    os::Diagnose(failed + " " + path + ": " + reason);
    // The flag is set before showing, so later failures only reach standard error.
    if (box_shown_) return;
    box_shown_ = true;
    win::MsgBoxNoWait(what + "\r\n" + QString::fromStdString(path) + "\r\n" + QString::fromStdString(reason),
                      win::vbOKOnly, QString());
}

}  // namespace scope
