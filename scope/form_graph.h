#pragma once
#include "acquisition/form_bg_os.h"
#include "monitor/monitor_host.h"
#include "monitor/monitor_window.h"
#include "scope/form_graph_design.h"
#include "scope/graph_screen.h"

class CAN_ReadDB;

namespace scope {

class Oscilloscope;

// The oscilloscope window: the monitor window that plots channels 1 .. 6 against time. The user
// chooses the CAN device, types the session comment, connects and disconnects, copies the screen
// to the clipboard and saves snapshots; the session runs in the hidden acquisition window
// FormBG_OS, whose tick hands every sample to Run_Graph. Constructing it is loading it: it takes
// the shared objects and the device list from the start-up window through its host. The
// acquisition window and the model outlive it.
class FormGraph : public FormGraphDesign, public MonitorWindow, public OscilloscopeFeed {
    Q_OBJECT
public:
    FormGraph(MonitorHost& host, FormBG_OS& acquisition, Oscilloscope& oscilloscope);
    ~FormGraph() override;

    Oscilloscope* OscilloDB;
    CAN_ReadDB& Rx_CANDATA;  // one table with FormBG_OS: its sessions file, its tick decodes

    // One sample at the millisecond time qx_time (the feed tick's call).
    void Run_Graph(Oscilloscope& OscilloDB, ELM327_Info& device, double qx_time) override;
    // Decides the display mode, lays the screen out and draws and shows its background.
    void draw_Graph_zero(Oscilloscope& OscilloDB, const ELM327_Info& device);

    // The screen, its pictures and capture work.
    GraphScreen& Screen() { return screen_; }

    // FormView: no channel cells here.
    ChannelCells* Cells() override { return nullptr; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Connect: the screen is prepared before the comment is looked at (a refused connect too),
    // and a video still open is closed on every path; the disconnect ends the recording.
    void BeforeCommentCheck() override;
    void BeforeRestore() override;
    void Disconnecting() override;

private:
    void menu_opt_function2_Click();
    void PIC_ScreenCopy_Click();
    void PIC_Snapshot_Click();

    GraphScreen screen_;
};

}  // namespace scope
