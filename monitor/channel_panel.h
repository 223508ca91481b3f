#pragma once
#include <cstdint>
#include <string>

#include "acquisition/channel_cells.h"
#include "monitor/channel_panel_design.h"
#include "monitor/monitor_host.h"
#include "monitor/monitor_window.h"

// A channel panel: the main window from which the user chooses the CAN device, types the session
// comment, connects and disconnects, and watches the channel values that the acquisition
// window's tick writes into its cells. Constructing it is loading it: it takes the shared
// objects and the device list from the start-up window through its host.
class ChannelPanel : public ChannelPanelDesign, public MonitorWindow, public ChannelCells {
    Q_OBJECT
public:
    ChannelPanel(const panel::Layout& layout, MonitorHost& host);
    ~ChannelPanel() override;

    // FormView
    ChannelCells* Cells() override { return this; }

    // ChannelCells
    int ChannelCount() const override;
    void SetValueCaption(int i, const std::string& caption) override;
    void SetValueFont(int i, int32_t fontSize, int32_t foreColor) override;
    void SetMaximumCaption(int i, const std::string& caption) override;
    void SetMinimumCaption(int i, const std::string& caption) override;
    void SetAverageCaption(int i, const std::string& caption) override;
    void SetStatisticsVisible(int i, bool visible) override;
    void SetCellBackColor(int i, int32_t color) override;
    void SetChannelCaption(int i, const std::string& text) override;
    void SetReceiveLamp(int i, int32_t color) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Connect: the cells show the channels afresh; after the session every lamp goes dark.
    void BeforeCommentCheck() override { init_View(); }
    void AfterSession() override;

private:
    void init_View();
    // The channels the settings show on this panel.
    int ShownChannels() const;
};
