#pragma once
#include <functional>

#include "app/window_registry.h"
#include "monitor/help_links.h"

class FormCommonSetting;
class FormOption1;
class FormView;

namespace app {

// The common and channel settings dialogs of the monitor windows' menus, and what they reach in
// the program through the registry: the help window, the monitor window of each view and the
// oscilloscope window. Every opening loads a new dialog over the window whose menu opened it.
class SettingsDialogs {
public:
    explicit SettingsDialogs(WindowRegistry& registry);

    // Lets the menu entries "共通設定(&S)" and "Ch設定" of a monitor window open their dialog
    // over it. Run once per window, at its set-up.
    void ConnectMenus(FormView& window);

    // Shows a dialog over its owner and disables the owner, as the menu entries do.
    FormCommonSetting& OpenCommonSetting(FormView& owner);
    FormOption1& OpenChannelSetting(FormView& owner);

    // How the oscilloscope window redraws its background (its draw_Graph_zero with its model and
    // the settings); the channel settings run it when that window is shown.
    void SetScopeBackgroundRedraw(std::function<void()> draw_Graph_zero);

private:
    HelpLinks Help();

    WindowRegistry& registry_;
    FormView* opener_ = nullptr;  // the owner of the dialog being loaded
    std::function<void()> draw_scope_background_;
};

}  // namespace app
