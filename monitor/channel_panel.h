#pragma once
#include <cstdint>
#include <string>

#include "monitor/channel_cells.h"
#include "monitor/channel_panel_design.h"
#include "monitor/form_view.h"
#include "monitor/monitor_host.h"

// A channel panel: the main window from which the user chooses the CAN device, types the session
// comment, connects and disconnects, and watches the channel values that the acquisition
// window's tick writes into its cells. Constructing it is loading it: it takes the shared
// objects and the device list from the start-up window through its host.
class ChannelPanel : public ChannelPanelDesign, public FormView, public ChannelCells {
    Q_OBJECT
public:
    ChannelPanel(const panel::Layout& layout, MonitorHost& host);
    ~ChannelPanel() override;

    // FormView
    std::string HardwareText() const override;
    void SetHardwareText(const std::string& text) override;
    void SetStatusText(const std::string& text) override;
    void SetProtocolText(const std::string& text) override;
    std::string DeviceListText() const override;
    void SetDeviceListIndex(int index) override;
    ChannelCells* Cells() override { return this; }
    QWidget& Window() override { return *this; }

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

private:
    void init_Form();
    void init_View();
    void Pic_Connect_Click();
    void Connect();
    void RunSession(const std::string& comment);
    void Pic_Disconnect_Click();
    void Cmb_Serect_Device_Click();
    bool QueryUnload();

    void SetConnectEnabled(bool enabled);
    void SetDisconnectEnabled(bool enabled);
    void SetCommentLocked(bool locked);
    // The channels the settings show on this panel.
    int ShownChannels() const;

    MonitorHost& host_;
    bool connecting_ = false;  // from the connect click until the panel is idle again
};
