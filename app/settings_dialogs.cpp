#include "app/settings_dialogs.h"

#include <QAction>
#include <QWidget>

#include "app/environment_checks.h"
#include "monitor/form_common_setting.h"
#include "monitor/form_help.h"
#include "monitor/form_option1.h"
#include "monitor/form_view.h"
#include "scope/form_graph.h"
#include "scope/form_graph_setting.h"
#include "settings/elm327_info.h"

namespace app {
namespace {

void RedrawBackground(scope::FormGraph& graph) { graph.draw_Graph_zero(*graph.OscilloDB, *graph.device); }

}  // namespace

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
        FormOption1::Links links{
            Help(), [this] { return registry_.Find<QWidget>(WindowName::FormGraph); },
            [this] { RedrawBackground(*registry_.Find<scope::FormGraph>(WindowName::FormGraph)); }};
        return std::make_unique<FormOption1>(*opener_, std::move(links));
    });
    registry.SetFactory(WindowName::FormGraphSetting, [this] {
        auto& graph = dynamic_cast<scope::FormGraph&>(*opener_);
        return std::make_unique<FormGraphSetting>(graph, *graph.OscilloDB, *graph.device,
                                                  [&graph] { RedrawBackground(graph); });
    });
}

template <class Dialog>
Dialog& SettingsDialogs::Open(FormView& owner, WindowName name) {
    opener_ = &owner;
    auto& dialog = *registry_.Load<Dialog>(name);
    dialog.showOverOwner();
    return dialog;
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
    // Set-up runs while the window is still being built: it is known as the oscilloscope window
    // only once it is complete.
    if (auto* entry = widget.findChild<QAction*>("menu_opt_function2")) {
        QObject::connect(entry, &QAction::triggered, &widget, [this, &window] {
            if (auto* graph = dynamic_cast<scope::FormGraph*>(&window)) OpenGraphSetting(*graph);
        });
    }
}

FormCommonSetting& SettingsDialogs::OpenCommonSetting(FormView& owner) {
    return Open<FormCommonSetting>(owner, WindowName::FormCommonSetting);
}

FormOption1& SettingsDialogs::OpenChannelSetting(FormView& owner) {
    return Open<FormOption1>(owner, WindowName::FormOption1);
}

FormGraphSetting& SettingsDialogs::OpenGraphSetting(scope::FormGraph& owner) {
    return Open<FormGraphSetting>(owner, WindowName::FormGraphSetting);
}

}  // namespace app
