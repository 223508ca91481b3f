/*
 * Asks for a colour through a modal dialog that starts at white, unless a test has installed a
 * handler, whose answer is returned instead and no dialog is shown.
 */
#include "platform/ui/color_picker.h"

#include <QColorDialog>

#include "platform/ui/color.h"

namespace ui {
namespace {
std::function<std::optional<std::uint32_t>()>& Handler() {
    static std::function<std::optional<std::uint32_t>()> handler;
    return handler;
}
}  // namespace

std::optional<std::uint32_t> PickColor(QWidget* over) {
    if (Handler()) return Handler()();
    const QColor color = QColorDialog::getColor(Qt::white, over);
    // An invalid colour is how the dialog reports a cancel.
    if (!color.isValid()) return std::nullopt;
    return ToBgr(color);
}

void SetColorPickerHandlerForTest(std::function<std::optional<std::uint32_t>()> handler) {
    Handler() = std::move(handler);
}

}  // namespace ui
