#pragma once
// A monitor window stand-in for the tests and benchmarks: a channel panel of a given number of
// cells, or (0 cells) the oscilloscope window, which records what sessions, ticks and dialogs
// write into it. Benchmarks make it keep nothing, so that only the caller is measured.
#include <QComboBox>
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "acquisition/channel_cells.h"
#include "acquisition/form_view.h"
#include "settings/elm327_info.h"

namespace testsupport {

class FakeMonitor : public QWidget, public FormView, public ChannelCells {
public:
    enum class Keep { Everything, Nothing };

    // What a cell shows; -1, empty or unset until something is written.
    struct Cell {
        std::vector<std::string> values;  // every value caption, in order
        std::string maximum, minimum, average;
        std::string caption;
        int32_t font_size = -1;
        int32_t fore_color = -1;
        int32_t back_color = -1;
        std::optional<bool> statistics_visible;
        int font_writes = 0;
        std::vector<int32_t> lamps;  // every lamp colour, in order

        int LampsOn(int32_t on_colour) const {
            return static_cast<int>(std::count(lamps.begin(), lamps.end(), on_colour));
        }
        bool Untouched() const { return values.empty() && lamps.empty() && maximum.empty(); }
    };

    // The device list holds one entry unless a test adds more.
    explicit FakeMonitor(int channels, Keep keep = Keep::Everything)
        : cells(keep == Keep::Everything ? channels : 0), channels_(channels), keep_(keep == Keep::Everything) {
        // Unnamed: what reads the device list goes through the window contract, not a control's name.
        devices = new QComboBox(this);
        devices->addItem(QStringLiteral("CANUSB SER00001"));
    }

    // Choosing a device list entry selects its device, as the monitor windows do, when it is
    // not the selected one already; `on_device_selected` sees the 1-based position.
    void SetDeviceListIndex(int index) override {
        devices->setCurrentIndex(index);
        if (device == nullptr || device->t_CmbBOX_device_SelectNo == index + 1) return;
        device->t_CmbBOX_device_SelectNo = index + 1;
        if (on_device_selected) on_device_selected(index + 1);
    }
    std::string DeviceListText() const override { return devices->currentText().toStdString(); }
    int DeviceListIndex() const override { return devices->currentIndex(); }
    void SetStatusText(const std::string& text) override {
        if (keep_) status.push_back(text);
    }
    void SetProtocolText(const std::string& text) override {
        if (keep_) protocol.push_back(text);
    }
    std::string HardwareText() const override { return hardware_text; }
    void SetHardwareText(const std::string& text) override { hardware_text = text; }
    void TellSessionRefused(const std::string& text) override { refusals.push_back(text); }
    void TellLogNotSaved(const std::string& path, const std::string& reason) override {
        logs_not_saved.push_back({path, reason});
    }
    ChannelCells* Cells() override { return channels_ == 0 ? nullptr : this; }
    QWidget& Window() override { return *this; }

    int ChannelCount() const override { return channels_; }
    void SetValueCaption(int i, const std::string& caption) override {
        if (keep_) cells.at(i).values.push_back(caption);
    }
    void SetValueFont(int i, int32_t size, int32_t color) override {
        if (!keep_) return;
        cells.at(i).font_size = size;
        cells.at(i).fore_color = color;
        ++cells.at(i).font_writes;
    }
    void SetMaximumCaption(int i, const std::string& caption) override {
        if (keep_) cells.at(i).maximum = caption;
    }
    void SetMinimumCaption(int i, const std::string& caption) override {
        if (keep_) cells.at(i).minimum = caption;
    }
    void SetAverageCaption(int i, const std::string& caption) override {
        if (keep_) cells.at(i).average = caption;
    }
    void SetStatisticsVisible(int i, bool visible) override {
        if (keep_) cells.at(i).statistics_visible = visible;
    }
    void SetCellBackColor(int i, int32_t color) override {
        if (keep_) cells.at(i).back_color = color;
    }
    void SetChannelCaption(int i, const std::string& text) override {
        if (keep_) cells.at(i).caption = text;
    }
    void SetReceiveLamp(int i, int32_t color) override {
        if (!keep_) return;
        cells.at(i).lamps.push_back(color);
        last_lamp.start();
        if (on_lamp) on_lamp();
    }

    QComboBox* devices;
    std::vector<Cell> cells;
    std::vector<std::string> status, protocol;
    struct LogNotSaved {
        std::string path, reason;
    };
    std::vector<std::string> refusals;        // every refused session's text, in order
    std::vector<LogNotSaved> logs_not_saved;  // every log file the window was told of, in order
    std::string hardware_text = "Ver HW1";
    QElapsedTimer last_lamp;        // since a tick last set a lamp
    std::function<void()> on_lamp;  // runs inside the tick, after each lamp
    std::function<void(int)> on_device_selected;

private:
    int channels_;
    bool keep_;
};

}  // namespace testsupport
