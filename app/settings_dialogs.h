#pragma once
#include "app/window_registry.h"

class FormView;

namespace app {

// The settings dialogs of the monitor windows' menus. Every opening loads a new dialog over the
// window whose menu opened it.
class SettingsDialogs {
public:
    explicit SettingsDialogs(WindowRegistry& registry) : registry_(registry) {}

    // Lets the menu entries "共通設定(&S)" and "Ch設定" of a monitor window open their dialog
    // over it. Run once per window, at its set-up.
    void ConnectMenus(FormView& window);

    // Shows a settings dialog over its owner and disables the owner, as the menu entries do.
    void Open(WindowName dialog, FormView& owner);

private:
    WindowRegistry& registry_;
};

}  // namespace app
