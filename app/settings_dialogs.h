#pragma once
#include "app/window_registry.h"
#include "monitor/help_links.h"

class FormCommonSetting;
class FormGraphSetting;
class FormOption1;
class FormView;

namespace scope {
class FormGraph;
}

namespace app {

// The settings dialogs of the monitor windows' menus, and what they reach in the program through
// the registry: the help window, the monitor window of each view and the oscilloscope window.
// Every opening loads a new dialog over the window whose menu opened it.
class SettingsDialogs {
public:
    explicit SettingsDialogs(WindowRegistry& registry);

    // Lets the menu entries "共通設定(&S)" and "Ch設定" of a monitor window, and
    // "オシロスコープ設定" of the oscilloscope window, open their dialog over it. Run once per
    // window, at its set-up.
    void ConnectMenus(FormView& window);

    // Shows a dialog over its owner and disables the owner, as the menu entries do.
    FormCommonSetting& OpenCommonSetting(FormView& owner);
    FormOption1& OpenChannelSetting(FormView& owner);
    FormGraphSetting& OpenGraphSetting(scope::FormGraph& owner);

private:
    template <class Dialog>
    Dialog& Open(FormView& owner, WindowName name);
    HelpLinks Help();

    WindowRegistry& registry_;
    FormView* opener_ = nullptr;  // the owner of the dialog being loaded
};

}  // namespace app
