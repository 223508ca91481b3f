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
#include "acquisition/channel_cells.h"
#include "monitor/form_common_setting.h"
#include "monitor/form_help.h"
#include "monitor/form_option1.h"
#include "acquisition/form_view.h"
#include "settings/elm327_info.h"
#include "tests/support/dialog_seams.h"
#include "tests/support/test_application.h"

namespace dialogtest {

inline const bool kApplication = testsupport::UseApplication();

// What a cell of a channel panel shows; -1 and empty until something is written.
struct Cell {
    std::string caption;
    int32_t font_size = -1;
    int32_t fore_color = -1;
    int32_t back_color = -1;
    std::optional<bool> statistics_visible;
    int writes = 0;
};

// A monitor window stand-in: a channel panel with recording cells, or (0 channels) the
// oscilloscope window without cells. Its device list has five entries; choosing one runs the
// device choice of the monitor windows and records the devices selected.
class FakeMonitor : public QWidget, public FormView, public ChannelCells {
public:
    FakeMonitor(int view, int channels, std::vector<int>& selections) : cells(channels), view_(view), selections_(selections) {
        devices = new QComboBox(this);
        devices->setObjectName("Cmb_Serect_Device");
        for (int k = 1; k <= 5; ++k) devices->addItem(QStringLiteral("device %1").arg(k));
    }

    int View() const { return view_; }

    std::string HardwareText() const override { return hardware_; }
    void SetHardwareText(const std::string& text) override { hardware_ = text; }
    void SetStatusText(const std::string&) override {}
    void SetProtocolText(const std::string&) override {}
    std::string DeviceListText() const override { return devices->currentText().toStdString(); }
    void SetDeviceListIndex(int index) override {
        devices->setCurrentIndex(index);
        if (device->t_CmbBOX_device_SelectNo == index + 1) return;
        device->t_CmbBOX_device_SelectNo = index + 1;
        selections_.push_back(index + 1);
    }
    ChannelCells* Cells() override { return cells.empty() ? nullptr : this; }
    QWidget& Window() override { return *this; }

    int ChannelCount() const override { return static_cast<int>(cells.size()); }
    void SetValueCaption(int, const std::string&) override {}
    void SetValueFont(int i, int32_t size, int32_t color) override {
        cells.at(i).font_size = size;
        cells.at(i).fore_color = color;
        ++cells.at(i).writes;
    }
    void SetMaximumCaption(int, const std::string&) override {}
    void SetMinimumCaption(int, const std::string&) override {}
    void SetAverageCaption(int, const std::string&) override {}
    void SetStatisticsVisible(int i, bool visible) override { cells.at(i).statistics_visible = visible; }
    void SetCellBackColor(int i, int32_t color) override { cells.at(i).back_color = color; }
    void SetChannelCaption(int i, const std::string& text) override { cells.at(i).caption = text; }
    void SetReceiveLamp(int, int32_t) override {}

    QComboBox* devices;
    std::vector<Cell> cells;

private:
    int view_;
    std::string hardware_;
    std::vector<int>& selections_;
};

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
        slot = std::make_unique<FakeMonitor>(view, channels, selections);
        FakeMonitor& window = *slot;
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
        FormCommonSetting::Links links{Help(),
                                       [this](int32_t view) -> FormView* {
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
        FormOption1::Links links{Help(),
                                 [this]() -> QWidget* { return windows.count(6) ? windows[6].get() : nullptr; },
                                 [this] { ++scope_redraws; }};
        option_ = new FormOption1(owner, std::move(links));
        option_->showOverOwner();
        return *option_;
    }


    std::map<int, std::unique_ptr<FakeMonitor>> windows;
    std::vector<int> selections;  // devices selected through the device lists, in order
    int setups = 0;
    int missing_view = -1;        // a view the program has no window for
    int scope_redraws = 0;

    QPointer<FormCommonSetting> common_;
    QPointer<FormOption1> option_;
    QPointer<FormHelp> help_;
};

}  // namespace dialogtest
