#pragma once
#include <cstdint>
#include <string>

#include "acquisition/form_view.h"
#include "monitor/monitor_host.h"

class AcquisitionWindow;
class MonitorWindowDesign;
class QCloseEvent;

// What every monitor window (the channel panels and the oscilloscope window) does alike with its
// connection controls: it takes the start-up window's state when it loads, chooses devices,
// connects with a receive session nested on its acquisition window, disconnects, and refuses to
// close while a session or its tick is under way. A window derives from it after its design and
// adds its own steps through the hooks.
class MonitorWindow : public FormView {
public:
    // FormView
    std::string HardwareText() const override;
    void SetHardwareText(const std::string& text) override;
    void SetStatusText(const std::string& text) override;
    void SetProtocolText(const std::string& text) override;
    std::string DeviceListText() const override;
    int DeviceListIndex() const override;
    void SetDeviceListIndex(int index) override;
    void TellSessionRefused(const std::string& text) override;
    void TellLogNotSaved(const std::string& path, const std::string& reason) override;
    QWidget& Window() override;

    // The end of the user's session, which unlike a close cannot be refused. While a session is
    // being started or runs, it is disconnected as by the disconnect button (an oscilloscope
    // recording closes with it), its last log file is written, and then the program is asked to
    // end; answers true. False when no session is under way: the caller ends the program itself.
    bool EndAfterSession();

protected:
    // Loads the window: RxFlag 0 and idle buttons, the shared objects from the start-up window
    // (also for the acquisition window, whose session window it becomes), the dialogs' owner,
    // the device list with its first entry chosen, the hardware text and the comment. The comment
    // box shows locked_comment_text while a session runs.
    MonitorWindow(MonitorWindowDesign& design, MonitorHost& host, AcquisitionWindow& acquisition,
                  std::uint32_t locked_comment_text);
    ~MonitorWindow() = default;

    // Steps of the window's own: before the comment is looked at (every connect), after the session
    // call has returned (before its last tick), before the idle look returns (every connect), and
    // at the disconnect click once RxFlag is 0.
    virtual void BeforeCommentCheck() {}
    virtual void AfterSession() {}
    virtual void BeforeRestore() {}
    virtual void Disconnecting() {}

    // The window's close event: refused while a session is being started or runs, while either
    // acquisition window's tick runs or is armed, and while a dialog keeps the window disabled;
    // otherwise the program ends.
    void CloseRequested(QCloseEvent* event);

    MonitorHost& host_;
    AcquisitionWindow& acquisition_;

private:
    void Pic_Connect_Click();
    void Connect();
    void RunSession(const std::string& comment);
    void Pic_Disconnect_Click();
    void Cmb_Serect_Device_Click();
    bool QueryUnload();

    void SetConnectEnabled(bool enabled);
    void SetDisconnectEnabled(bool enabled);
    void SetCommentLocked(bool locked);

    MonitorWindowDesign& design_;
    const std::uint32_t locked_comment_text_;
    bool connecting_ = false;  // from the connect click until the window is idle again
    bool end_after_session_ = false;
};
