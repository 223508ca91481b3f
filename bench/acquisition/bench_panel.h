#pragma once
// A monitor window for the benchmarks: it takes what a session and its ticks write and keeps
// nothing, so that only the acquisition side is measured. Needs a QApplication (it has a widget).
#include <QWidget>
#include <string>

#include "acquisition/channel_cells.h"
#include "acquisition/form_view.h"

class BenchPanel : public FormView, public ChannelCells {
public:
    void SetStatusText(const std::string&) override {}
    void SetProtocolText(const std::string&) override {}
    std::string DeviceListText() const override { return "CANUSB BENCH001"; }
    void SetDeviceListIndex(int) override {}
    ChannelCells* Cells() override { return this; }
    QWidget& Window() override { return window_; }
    std::string HardwareText() const override { return "bench"; }
    void SetHardwareText(const std::string&) override {}

    int ChannelCount() const override { return 50; }
    void SetValueCaption(int, const std::string&) override {}
    void SetValueFont(int, int32_t, int32_t) override {}
    void SetMaximumCaption(int, const std::string&) override {}
    void SetMinimumCaption(int, const std::string&) override {}
    void SetAverageCaption(int, const std::string&) override {}
    void SetStatisticsVisible(int, bool) override {}
    void SetCellBackColor(int, int32_t) override {}
    void SetChannelCaption(int, const std::string&) override {}
    void SetReceiveLamp(int, int32_t) override {}

private:
    QWidget window_;
};

// The Qt application every benchmark here runs in, on the offscreen platform.
void EnsureApplication();
