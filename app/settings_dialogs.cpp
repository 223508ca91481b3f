/*
 * Wires two menu actions of a monitor window so that each loads its settings dialog, owned by that
 * window, and shows it over that window.
 */
#include "app/settings_dialogs.h"

#include <QAction>
#include <QWidget>
#include <utility>

#include "acquisition/form_view.h"
#include "platform/ui/owned_dialog.h"

namespace app {

void SettingsDialogs::ConnectMenus(FormView& window) {
    QWidget& widget = window.Window();
    const std::pair<const char*, WindowName> entries[] = {{"menu_common_setting", WindowName::FormCommonSetting},
                                                          {"menu_opt_function1", WindowName::FormOption1}};
    // The init-capture copies dialog because a C++17 lambda cannot capture a structured binding.
    // An action that is not found by its object name is skipped without a message.
    for (const auto& [entry_name, dialog] : entries) {
        if (auto* entry = widget.findChild<QAction*>(entry_name))
            QObject::connect(entry, &QAction::triggered, &widget,
                             [this, dialog = dialog, &window] { Open(dialog, window); });
    }
}

void SettingsDialogs::Open(WindowName dialog, FormView& owner) {
    registry_.Load<ui::OwnedDialog>(dialog, &owner)->showOverOwner();
}

}  // namespace app
