#include "app/settings_dialogs.h"

#include <QAction>
#include <QWidget>

#include "app/environment_checks.h"
#include "monitor/form_common_setting.h"
#include "monitor/form_help.h"
#include "monitor/form_option1.h"
#include "acquisition/form_view.h"
#include "settings/elm327_info.h"

namespace app {

SettingsDialogs::SettingsDialogs(WindowRegistry& registry) : registry_(registry) {
    // The help window takes its caption from the settings of the window that first asks for it.
    registry.SetFactory(WindowName::FormHelp, [this] { return std::make_unique<FormHelp>(*opener_->device); });
    registry.SetFactory(WindowName::FormCommonSetting, [this] {
        FormCommonSetting::Links links{Help(), [this](int32_t) -> FormView* {
                                           // The view is stored already: the window of the stored view.
                                           const WindowName name = Common_Function::ViewWindow(*opener_->device);
                                           auto* window = registry_.Load<FormView>(name);
                                           if (window != nullptr) window->Window().show();
                                           return window;
                                       }};
        return std::make_unique<FormCommonSetting>(*opener_, std::move(links));
    });
    registry.SetFactory(WindowName::FormOption1, [this] {
        FormOption1::Links links{Help(), [this] { return registry_.Find<QWidget>(WindowName::FormGraph); },
                                 [this] {
                                     if (draw_scope_background_) draw_scope_background_();
                                 }};
        return std::make_unique<FormOption1>(*opener_, std::move(links));
    });
}

HelpLinks SettingsDialogs::Help() {
    return {[this]() -> FormHelp& { return *registry_.Load<FormHelp>(WindowName::FormHelp); },
            [this] { return registry_.Find<FormHelp>(WindowName::FormHelp); }};
}

void SettingsDialogs::ConnectMenus(FormView& window) {
    QWidget& widget = window.Window();
    if (auto* entry = widget.findChild<QAction*>("menu_common_setting")) {
        QObject::connect(entry, &QAction::triggered, &widget, [this, &window] { OpenCommonSetting(window); });
    }
    if (auto* entry = widget.findChild<QAction*>("menu_opt_function1")) {
        QObject::connect(entry, &QAction::triggered, &widget, [this, &window] { OpenChannelSetting(window); });
    }
}

FormCommonSetting& SettingsDialogs::OpenCommonSetting(FormView& owner) {
    opener_ = &owner;
    auto& dialog = *registry_.Load<FormCommonSetting>(WindowName::FormCommonSetting);
    dialog.showOverOwner();
    return dialog;
}

FormOption1& SettingsDialogs::OpenChannelSetting(FormView& owner) {
    opener_ = &owner;
    auto& dialog = *registry_.Load<FormOption1>(WindowName::FormOption1);
    dialog.showOverOwner();
    return dialog;
}

void SettingsDialogs::SetScopeBackgroundRedraw(std::function<void()> draw_Graph_zero) {
    draw_scope_background_ = std::move(draw_Graph_zero);
}

}  // namespace app
