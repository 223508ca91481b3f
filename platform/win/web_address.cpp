/*
 * Opens an address in the desktop's default handler through Qt, or passes it to a test handler
 * kept in a static.
 */
#include "platform/win/web_address.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace win {
namespace {
std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}
}  // namespace

void OpenWebAddress(const std::string& address) {
    if (Handler()) {
        Handler()(address);
        return;
    }
    // fromUserInput gives a bare host name a scheme. openUrl's result is ignored.
    QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(address)));
}

void SetOpenWebAddressHandlerForTest(std::function<void(const std::string&)> handler) {
    Handler() = std::move(handler);
}

}  // namespace win
