/*
 * Hands the image to the Qt application's clipboard, replacing its content.
 */
#include "platform/win/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace win {

void SetClipboardImage(const QImage& image) { QGuiApplication::clipboard()->setImage(image); }

}  // namespace win
