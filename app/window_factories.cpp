/*
 * Fills the registry with one factory per window name. Nothing is created here: each lambda runs
 * at the first Load of its name. The lambdas capture the registry and the host by reference, so
 * both must outlive the registry's factories. Form2, Formterms and FormGraph read the start-up
 * window through StartupWindow, so Form1 must be loaded before them. The dialog factories
 * dereference their owner, so those names must be loaded with one.
 */
#include "app/window_factories.h"

#include <optional>

#include "acquisition/form_bg.h"
#include "acquisition/form_bg_os.h"
#include "app/environment_checks.h"
#include "app/form1.h"
#include "app/form2.h"
#include "monitor/channel_panels.h"
#include "monitor/form_common_setting.h"
#include "monitor/form_help.h"
#include "monitor/form_option1.h"
#include "monitor/form_terms.h"
#include "monitor/form_version.h"
#include "scope/form_graph.h"
#include "scope/form_graph_setting.h"

namespace app {
namespace {

// The dereference is unchecked, so every caller relies on Form1 being loaded already.
Form1& StartupWindow(WindowRegistry& registry) { return *registry.Find<Form1>(WindowName::Form1); }

// The help window takes its caption from the settings of the window that first asks for it.
HelpLinks Help(WindowRegistry& registry, FormView& owner) {
    // The first link loads the help window, creating it for this owner only when none is loaded.
    // The second link only finds it and gives nullptr while it is not loaded.
    return {[&registry, &owner]() -> FormHelp& { return *registry.Load<FormHelp>(WindowName::FormHelp, &owner); },
            [&registry] { return registry.Find<FormHelp>(WindowName::FormHelp); }};
}

// Dereferences the graph's own OscilloDB and device pointers, so both must be set.
void DrawScopeBackground(scope::FormGraph& graph) { graph.draw_Graph_zero(*graph.OscilloDB, *graph.device); }

template <class Panel>
void RegisterPanel(WindowRegistry& registry, WindowName name, MonitorHost& host) {
    // Every panel type gets the same host, and the owner argument is ignored.
    registry.SetFactory(name, [&host](FormView*) { return std::make_unique<Panel>(host); });
}

void RegisterStartup(WindowRegistry& registry) {
    registry.SetFactory(WindowName::Form1, [&registry](FormView*) { return std::make_unique<Form1>(registry); });
    registry.SetFactory(WindowName::Form2, [&registry](FormView*) {
        // The title is read from Form1's settings when Form2 is created. A Form2 that is already
        // loaded is returned as it is, so later changes to the title do not reach it.
        return std::make_unique<Form2>(QString::fromStdString(StartupWindow(registry).device.Application_title2));
    });
    registry.SetFactory(WindowName::Formterms,
                        [&registry](FormView*) { return std::make_unique<Formterms>(StartupWindow(registry).device); });
}

void RegisterMonitorWindows(WindowRegistry& registry, MonitorHost& host) {
    registry.SetFactory(WindowName::FormBG, [](FormView*) { return std::make_unique<FormBG>(); });
    RegisterPanel<FormView_4ch>(registry, WindowName::FormView_4ch, host);
    RegisterPanel<FormView_8ch>(registry, WindowName::FormView_8ch, host);
    RegisterPanel<FormView_15ch>(registry, WindowName::FormView_15ch, host);
    RegisterPanel<FormView_21ch>(registry, WindowName::FormView_21ch, host);
    RegisterPanel<FormView_30ch>(registry, WindowName::FormView_30ch, host);
    RegisterPanel<FormView_50ch>(registry, WindowName::FormView_50ch, host);
    registry.SetFactory(WindowName::FormBG_OS, [](FormView*) { return std::make_unique<FormBG_OS>(); });
    registry.SetFactory(WindowName::FormGraph, [&registry, &host](FormView*) {
        // Loading FormBG_OS here creates it first when needed, so the graph always receives one.
        // The graph is also given Form1's OscilloDB.
        return std::make_unique<scope::FormGraph>(host, *registry.Load<FormBG_OS>(WindowName::FormBG_OS),
                                                  *StartupWindow(registry).OscilloDB);
    });
}

void RegisterDialogs(WindowRegistry& registry) {
    registry.SetFactory(WindowName::FormVersion, [](FormView* owner) {
        return std::make_unique<FormVersion>(*owner->device, &owner->Window());
    });
    registry.SetFactory(WindowName::FormHelp,
                        [](FormView* owner) { return std::make_unique<FormHelp>(*owner->device); });
    registry.SetFactory(WindowName::FormCommonSetting, [&registry](FormView* owner) {
        FormCommonSetting::Links links{Help(registry, *owner), [&registry](int32_t view) -> FormView* {
                                           // A view number without a window name gives nullptr.
                                           // Otherwise the window is loaded, created if needed,
                                           // and shown before it is returned.
                                           const std::optional<WindowName> name = Common_Function::ViewWindow(view);
                                           auto* window = name ? registry.Load<FormView>(*name) : nullptr;
                                           if (window != nullptr) window->Window().show();
                                           return window;
                                       }};
        return std::make_unique<FormCommonSetting>(*owner, std::move(links));
    });
    // The channel settings redraw the oscilloscope's background while that window is shown.
    registry.SetFactory(WindowName::FormOption1, [&registry](FormView* owner) {
        FormOption1::Links links{Help(registry, *owner),
                                 [&registry] { return registry.Find<QWidget>(WindowName::FormGraph); },
                                 [&registry] {
                                     // Nothing is drawn while the oscilloscope window is not
                                     // loaded.
                                     if (auto* graph = registry.Find<scope::FormGraph>(WindowName::FormGraph))
                                         DrawScopeBackground(*graph);
                                 }};
        return std::make_unique<FormOption1>(*owner, std::move(links));
    });
    // Only the oscilloscope window owns its settings dialog; their OK redraws its background.
    registry.SetFactory(WindowName::FormGraphSetting, [](FormView* owner) {
        // A dynamic_cast to a reference throws std::bad_cast when the owner is not a FormGraph.
        auto& graph = dynamic_cast<scope::FormGraph&>(*owner);
        return std::make_unique<FormGraphSetting>(graph, *graph.OscilloDB, *graph.device,
                                                  [&graph] { DrawScopeBackground(graph); });
    });
}

}  // namespace

void RegisterWindows(WindowRegistry& registry, MonitorHost& host) {
    // Registering a name again replaces its factory. The order of these three calls does not
    // matter, because no factory runs here.
    RegisterStartup(registry);
    RegisterMonitorWindows(registry, host);
    RegisterDialogs(registry);
}

}  // namespace app
