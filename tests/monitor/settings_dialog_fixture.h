#pragma once
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "can/canusb.h"
#include "can/device_lists.h"
#include "can/interface_can.h"
#include "can/kvaser_can.h"
#include "can/shared_objects.h"
#include "monitor/form_common_setting.h"
#include "monitor/form_help.h"
#include "monitor/form_option1.h"
#include "settings/elm327_info.h"
#include "tests/support/fake_monitor.h"
#include "tests/support/seams.h"
#include "tests/support/user_actions.h"

namespace dialogtest {

using testsupport::FakeMonitor;

// The program around the dialogs: the shared objects, the monitor windows of every view (loaded
// and set up at their first showing, as the program does) and the help window.
class SettingsDialogTest : public ::testing::Test, public SharedObjects {
protected:
    SettingsDialogTest() : SharedObjects{ELM327_Info(std::string("/nonexistent/program"))} {}

    void SetUp() override {
        device.Application_title = "Brivane Ver1.13";
        device.t_ViewCh = 8;
    }
    void TearDown() override {
        for (QWidget* window : {static_cast<QWidget*>(common_.data()), static_cast<QWidget*>(option_.data())}) {
            delete window;
        }
        delete help_;
    }

    // The window of a view, loaded and set up at its first use; set-up takes the shared objects
    // and selects the first device.
    FakeMonitor& Load(int view) {
        auto& slot = windows[view];
        if (slot) return *slot;
        ++setups;
        const int channels = view == 6 ? 0 : view;
        slot = std::make_unique<FakeMonitor>(channels);
        FakeMonitor& window = *slot;
        window.devices->clear();
        for (int k = 1; k <= 5; ++k) window.devices->addItem(QStringLiteral("device %1").arg(k));
        // A selection writes the device's information into the window that chose it.
        window.on_device_selected = [this, &window](int position) {
            selections.push_back(position);
            window.SetHardwareText("device " + std::to_string(position));
        };
        static_cast<SharedPointers&>(window) = PointersTo(*this);
        window.SetDeviceListIndex(0);
        return window;
    }
    FakeMonitor& ShowFirst(int view) {
        device.t_ViewCh = view;
        FakeMonitor& window = Load(view);
        window.show();
        return window;
    }

    HelpLinks Help() {
        return {[this]() -> FormHelp& {
                    if (!help_) help_ = new FormHelp(device);
                    return *help_;
                },
                [this] { return help_.data(); }};
    }

    FormCommonSetting& OpenCommon(FakeMonitor& owner) {
        FormCommonSetting::Links links{Help(), [this](int32_t view) -> FormView* {
                                           if (view == missing_view) return nullptr;
                                           FakeMonitor& window = Load(view);
                                           window.show();
                                           return &window;
                                       }};
        common_ = new FormCommonSetting(owner, std::move(links));
        common_->showOverOwner();
        return *common_;
    }

    FormOption1& OpenOption(FakeMonitor& owner) {
        FormOption1::Links links{Help(), [this]() -> QWidget* { return windows.count(6) ? windows[6].get() : nullptr; },
                                 [this] { ++scope_redraws; }};
        option_ = new FormOption1(owner, std::move(links));
        option_->showOverOwner();
        return *option_;
    }

    std::map<int, std::unique_ptr<FakeMonitor>> windows;
    std::vector<int> selections;  // devices selected through the device lists, in order
    int setups = 0;
    int missing_view = -1;  // a view the program has no window for
    int scope_redraws = 0;

    QPointer<FormCommonSetting> common_;
    QPointer<FormOption1> option_;
    QPointer<FormHelp> help_;
};

}  // namespace dialogtest
