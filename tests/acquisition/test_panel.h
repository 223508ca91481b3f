/*
 * TestPanel stands in for both the form view and its channel cells, answering Cells() with itself,
 * so a session under test writes into plain fields instead of widgets. Status texts, protocol
 * texts and value captions are appended, so every write stays visible. Statistics captions keep
 * only the latest one. Font, colour, visibility and channel-caption calls are dropped.
 */
#pragma once
// A small monitor window for the acquisition tests: it records what a session and its ticks
// write into it.
#include <QElapsedTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <array>
#include <string>
#include <vector>

#include "acquisition/channel_cells.h"
#include "acquisition/form_view.h"

class TestPanel : public FormView, public ChannelCells {
public:
    static constexpr int kChannels = 8;

    struct Cell {
        std::vector<std::string> values;
        std::string maximum, minimum, average;
        std::vector<int32_t> lamps;
        // Counts the lamp writes that used `on_colour`; for example, lamps {on, off, on} give 2.
        int LampsOn(int32_t on_colour) const { return static_cast<int>(std::count(lamps.begin(), lamps.end(), on_colour)); }
        // Minimum and average are not checked: a cell counts as untouched while it has no value,
        // no lamp and no maximum caption.
        bool Untouched() const { return values.empty() && lamps.empty() && maximum.empty(); }
    };

    void SetStatusText(const std::string& text) override { status.push_back(text); }
    void SetProtocolText(const std::string& text) override { protocol.push_back(text); }
    std::string DeviceListText() const override { return device_list_text; }
    void SetDeviceListIndex(int) override {}
    ChannelCells* Cells() override { return this; }
    QWidget& Window() override { return window; }
    std::string HardwareText() const override { return hardware_text; }
    void SetHardwareText(const std::string& text) override { hardware_text = text; }

    int ChannelCount() const override { return kChannels; }
    void SetValueCaption(int i, const std::string& caption) override { cells[i].values.push_back(caption); }
    void SetValueFont(int, int32_t, int32_t) override {}
    void SetMaximumCaption(int i, const std::string& caption) override { cells[i].maximum = caption; }
    void SetMinimumCaption(int i, const std::string& caption) override { cells[i].minimum = caption; }
    void SetAverageCaption(int i, const std::string& caption) override { cells[i].average = caption; }
    void SetStatisticsVisible(int, bool) override {}
    void SetCellBackColor(int, int32_t) override {}
    void SetChannelCaption(int, const std::string&) override {}
    // The timer restarts before the callback runs, so on_lamp sees a fresh last_lamp. `i` must be
    // below kChannels, as std::array's operator[] does no bounds check.
    void SetReceiveLamp(int i, int32_t color) override {
        cells[i].lamps.push_back(color);
        last_lamp.start();
        if (on_lamp) on_lamp();
    }

    std::vector<std::string> status, protocol;
    std::string device_list_text = "CANUSB SER00001";
    std::string hardware_text = "Ver HW1";
    std::array<Cell, kChannels> cells;
    QElapsedTimer last_lamp;          // since a tick last set a lamp
    std::function<void()> on_lamp;    // runs inside the tick, after each lamp
    QWidget window;
};
