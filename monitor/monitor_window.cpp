/*
 * Drives a monitor window's connection controls on top of its design: the constructor wires the
 * design's buttons, list and menus to private handlers and takes the shared objects, device list
 * and texts from the host. A connect click disables itself and queues Connect, which locks the
 * controls, checks the comment, runs RunSession (one vendor's open call on the acquisition window,
 * returning when the session is over), then restores the idle look. connecting_, RxFlag and
 * end_after_session_ are the shared state: they decide whether a close is refused and whether the
 * program ends once the session returns. Derived windows add their steps through the four hooks.
 */
#include "monitor/monitor_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <optional>

#include "acquisition/acquisition_window.h"
#include "can/device_selection.h"
#include "monitor/monitor_window_design.h"
#include "monitor/session_comment.h"
#include "monitor/session_spreadsheet.h"
#include "platform/ui/colors.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/storable_text.h"
#include "platform/win/events.h"
#include "platform/win/message_box.h"
#include "settings/elm327_info.h"
#include "settings/log_format.h"

namespace {
// The comment box's back colour while editable, in 0x00BBGGRR form; the constructor and
// SetCommentLocked both use it, replacing the design's own colour.
constexpr std::uint32_t kCommentBack = 0x00B4B4B4;

// Converts UTF-8 bytes from the settings and host into a QString.
QString Text(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

MonitorWindow::MonitorWindow(MonitorWindowDesign& design, MonitorHost& host, AcquisitionWindow& acquisition,
                             std::uint32_t locked_comment_text)
    : host_(host), acquisition_(acquisition), design_(design), locked_comment_text_(locked_comment_text) {
    // Each connection uses the design as context object, so the handlers stop being called once
    // the design is destroyed.
    QObject::connect(design.Pic_Connect, &ui::PictureButton::clicked, &design, [this] { Pic_Connect_Click(); });
    QObject::connect(design.Pic_Disconnect, &ui::PictureButton::clicked, &design, [this] { Pic_Disconnect_Click(); });
    QObject::connect(design.Cmb_Serect_Device, &QComboBox::activated, &design, [this] { Cmb_Serect_Device_Click(); });
    QObject::connect(design.menu_file_close, &QAction::triggered, &design, &QWidget::close);
    QObject::connect(design.menu_common_setting, &QAction::triggered, &design,
                     [this] { host_.OpenSettings(MonitorHost::Settings::Common, *this); });
    QObject::connect(design.menu_opt_function1, &QAction::triggered, &design,
                     [this] { host_.OpenSettings(MonitorHost::Settings::Channel, *this); });
    QObject::connect(design.menu_help_version, &QAction::triggered, &design, [this] { host_.ShowVersion(); });

    RxFlag = 0;
    SetConnectEnabled(true);
    SetDisconnectEnabled(false);

    // Only the SharedPointers base of this window is overwritten; device and the CAN objects
    // become usable from here, so the lines below that read device must stay after it.
    static_cast<SharedPointers&>(*this) = PointersTo(host_.Shared());
    acquisition_.device = device;

    acquisition_.obj_Form = this;
    host_.SetDialogOwner(*this);

    {
        // Signals are blocked while the items go in; the first entry is then chosen explicitly by
        // SetDeviceListIndex, which runs the selection handler once itself.
        const QSignalBlocker quiet(design.Cmb_Serect_Device);
        for (const std::string& entry : host_.DeviceEntries()) design.Cmb_Serect_Device->addItem(Text(entry));
    }
    // With an empty list this does nothing. With the stored choice at 1, index 0 gives position 1,
    // which equals it, so no device is selected again.
    SetDeviceListIndex(0);
    ui::ShowText(design.TB_ODB_Hard_Version, Text(host_.StartupHardwareText()));

    // The box shows the comment saved with the settings, on the editable back colour.
    design.TB_LogComment->setText(Text(device->t_LogComment));
    ui::SetBackColor(design.TB_LogComment, kCommentBack);
    ui::RefuseUnstorableInput(design.TB_LogComment, Text(device->Application_title));
}

// The enabled state and the face always change together, so the picture shows whether a click will
// work.
void MonitorWindow::SetConnectEnabled(bool enabled) {
    design_.Pic_Connect->setEnabled(enabled);
    design_.Pic_Connect->setFace(
        host_.ButtonFace(enabled ? MonitorHost::Face::ConnectEnabled : MonitorHost::Face::ConnectDisabled));
}

void MonitorWindow::SetDisconnectEnabled(bool enabled) {
    design_.Pic_Disconnect->setEnabled(enabled);
    design_.Pic_Disconnect->setFace(
        host_.ButtonFace(enabled ? MonitorHost::Face::DisconnectEnabled : MonitorHost::Face::DisconnectDisabled));
}

// Locked: the colour given at construction on grey; unlocked: black on kCommentBack.
void MonitorWindow::SetCommentLocked(bool locked) {
    ui::SetLocked(design_.TB_LogComment, locked);
    ui::SetForeColor(design_.TB_LogComment, locked ? locked_comment_text_ : ui::kBlack);
    ui::SetBackColor(design_.TB_LogComment, locked ? ui::kGrey : kCommentBack);
}

void MonitorWindow::Pic_Connect_Click() {
    // Disabled at once, so a second click cannot ask for a second session. The session itself
    // runs from the event loop, not inside the mouse handling.
    connecting_ = true;
    SetConnectEnabled(false);
    // Queued, Connect starts only after the click's handling has returned to the event loop.
    QMetaObject::invokeMethod(
        &design_, [this] { Connect(); }, Qt::QueuedConnection);
}

void MonitorWindow::Connect() {
    // The session ended before this connect began: nothing starts.
    if (end_after_session_) {
        connecting_ = false;
        host_.EndProgram();
        return;
    }
    // Menus, device list and comment stay locked for the whole check and session, and the hook
    // runs only after that locking.
    design_.SetMenusShown(false);
    design_.Cmb_Serect_Device->setEnabled(false);
    SetCommentLocked(true);
    BeforeCommentCheck();

    // An accepted comment may be changed by SessionComment, and that result is what is stored and
    // used; a refused one starts no session and only shows the message.
    if (const std::optional<std::string> comment =
            SessionComment(design_.TB_LogComment->text().toStdString(), *device)) {
        RunSession(*comment);
    } else {
        win::MsgBox(RefusedCommentMessage(), win::vbCritical, Text(device->Application_title));
    }

    // The restore runs after a refused comment as well as after a session. connecting_ is cleared
    // last, and EndProgram is called only once the window is idle again.
    BeforeRestore();
    ui::ShowText(design_.TB_Protocol, QStringLiteral("---"));
    design_.TB_Status->setFocus();
    design_.SetMenusShown(true);
    design_.Cmb_Serect_Device->setEnabled(true);
    SetCommentLocked(false);
    SetDisconnectEnabled(false);
    SetConnectEnabled(true);
    connecting_ = false;
    if (end_after_session_) host_.EndProgram();
}

void MonitorWindow::RunSession(const std::string& comment) {
    // The accepted comment is written back into the settings before any session starts.
    device->t_LogComment = comment;
    if (log_format::SessionWantsSpreadsheet(*device)) objExcel = StartSessionSpreadsheet();
    ui::ShowText(design_.TB_Status, QStringLiteral("通信初期処理中"));
    design_.TB_Status->setFocus();
    SetDisconnectEnabled(true);

    // RxFlag 1 and the acquisition window's link back to this window are set just before each
    // open, and only for a known vendor. Any other value opens nothing: RxFlag stays 0, and the
    // status keeps its start-up text until the restore.
    const auto begin = [&] {
        RxFlag = 1;
        acquisition_.obj_Form = this;
    };
    switch (device->t_select_Vender) {
        case 1:
            begin();
            acquisition_.Open_CANUSB(objExcel, *CAN_u, *CAN_d);
            design_.TB_Status->clear();
            break;
        case 2: {
            begin();
            const int32_t status = acquisition_.Open_InterfaceCAN(objExcel, *IfCan_u, *IfCan_d);
            // Status is left empty on success; otherwise the interface's message for that code is
            // shown.
            ui::ShowText(design_.TB_Status, status == IfCan_u->IFCAN_ERROR_SUCCESS
                                                ? QString()
                                                : Text(IfCan_u->Get_Status_Message(status)));
            break;
        }
        case 3:
            begin();
            acquisition_.Open_KvaserCAN(objExcel, *kvCan_u, *kvCan_d);
            design_.TB_Status->clear();
            break;
        default: break;
    }
    AfterSession();

    // The session leaves the tick armed for its last log file: it is written now, while the
    // spreadsheet instance still lives, and before connect can be pressed again.
    acquisition_.RunPendingTick();
    QuitSessionSpreadsheet(objExcel);
}

void MonitorWindow::Pic_Disconnect_Click() {
    // RxFlag drops to 0 before the hook runs, so Disconnecting always sees it cleared.
    RxFlag = 0;
    Disconnecting();
    SetDisconnectEnabled(false);
}

void MonitorWindow::Cmb_Serect_Device_Click() {
    // The stored choice counts from 1: list index 2 is position 3, and if 3 is already stored
    // nothing is selected again.
    const int position = design_.Cmb_Serect_Device->currentIndex() + 1;
    // Both sides are compared as 16-bit values.
    if (static_cast<int16_t>(device->t_CmbBOX_device_SelectNo) == static_cast<int16_t>(position)) return;
    device->t_CmbBOX_device_SelectNo = position;
    Select_Device(*this, *device, *CAN_u, *CAN_d, *IfCan_u, *IfCan_d, *kvCan_u, *kvCan_d);
}

void MonitorWindow::SetDeviceListIndex(int index) {
    // Indexes outside the list are ignored, including every index while the list is empty.
    if (index < 0 || index >= design_.Cmb_Serect_Device->count()) return;
    {
        const QSignalBlocker quiet(design_.Cmb_Serect_Device);
        design_.Cmb_Serect_Device->setCurrentIndex(index);
    }
    Cmb_Serect_Device_Click();
}

// If called after the connect click but before the queued Connect has run, only the flag is set:
// Connect then sees it, starts nothing and ends the program. During a session RxFlag is 1, so the
// disconnect also runs and the program ends once RunSession returns.
bool MonitorWindow::EndAfterSession() {
    if (!connecting_) return false;
    end_after_session_ = true;
    if (RxFlag == 1) Pic_Disconnect_Click();
    return true;
}

bool MonitorWindow::QueryUnload() {
    // Also refused between the connect click and the session's start, which would otherwise
    // run on in a program that is being taken down.
    if (RxFlag == 1 || connecting_ || host_.AcquisitionTicking() || !design_.isEnabled()) return false;
    // Pending events are handled before the view timer of the acquisition window is stopped.
    win::DoEvents();
    acquisition_.TimerBackView.setEnabled(false);
    return true;
}

void MonitorWindow::CloseRequested(QCloseEvent* event) {
    if (!QueryUnload()) {
        // An ignored close keeps the window open and the program running.
        event->ignore();
        return;
    }
    event->accept();
    host_.EndProgram();
}

std::string MonitorWindow::HardwareText() const { return design_.TB_ODB_Hard_Version->text().toStdString(); }
void MonitorWindow::SetHardwareText(const std::string& text) { ui::ShowText(design_.TB_ODB_Hard_Version, Text(text)); }
void MonitorWindow::SetStatusText(const std::string& text) { ui::ShowText(design_.TB_Status, Text(text)); }
void MonitorWindow::SetProtocolText(const std::string& text) { ui::ShowText(design_.TB_Protocol, Text(text)); }
std::string MonitorWindow::DeviceListText() const { return design_.Cmb_Serect_Device->currentText().toStdString(); }
int MonitorWindow::DeviceListIndex() const { return design_.Cmb_Serect_Device->currentIndex(); }
QWidget& MonitorWindow::Window() { return design_; }

void MonitorWindow::TellSessionRefused(const std::string& text) {
    win::MsgBox(Text(text), win::vbCritical, Text(device->Application_title));
}

void MonitorWindow::TellLogNotSaved(const std::string& path, const std::string& reason) {
    // The path and the reason each go on their own line, joined by CR LF, under a fixed lead-in
    // and with an empty title; this box does not wait for the user.
    win::MsgBoxNoWait("ログファイルを保存できませんでした。\r\n" + Text(path) + "\r\n" + Text(reason),
                      win::vbExclamation, QString());
}
