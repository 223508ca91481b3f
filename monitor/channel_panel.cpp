#include "monitor/channel_panel.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

#include "acquisition/form_bg.h"
#include "can/device_selection.h"
#include "monitor/session_comment.h"
#include "monitor/session_spreadsheet.h"
#include "platform/spreadsheet/excel.h"
#include "platform/ui/color.h"
#include "platform/ui/controls.h"
#include "platform/ui/picture_button.h"
#include "platform/win/events.h"
#include "platform/win/message_box.h"
#include "settings/elm327_info.h"

namespace {
constexpr std::uint32_t kGrey = 0x00808080;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kCommentBack = 0x00B4B4B4;

const QString kNoValue = QStringLiteral("---");

QString Text(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

ChannelPanel::ChannelPanel(const panel::Layout& layout, MonitorHost& host) : ChannelPanelDesign(layout), host_(host) {
    connect(Pic_Connect, &ui::PictureButton::clicked, this, &ChannelPanel::Pic_Connect_Click);
    connect(Pic_Disconnect, &ui::PictureButton::clicked, this, &ChannelPanel::Pic_Disconnect_Click);
    connect(Cmb_Serect_Device, &QComboBox::activated, this, &ChannelPanel::Cmb_Serect_Device_Click);
    connect(menu_file_close, &QAction::triggered, this, &QWidget::close);
    connect(menu_help_version, &QAction::triggered, this, [this] { host_.ShowVersion(); });
    init_Form();
}

ChannelPanel::~ChannelPanel() = default;

void ChannelPanel::init_Form() {
    RxFlag = 0;
    SetConnectEnabled(true);
    SetDisconnectEnabled(false);

    const MonitorHost::SharedObjects shared = host_.Shared();
    device = &shared.device;
    FormBG& acquisition = host_.AcquisitionWindow();
    acquisition.device = device;
    CAN_d = &shared.CAN_d;
    CAN_u = &shared.CAN_u;
    IfCan_d = &shared.IfCan_d;
    IfCan_u = &shared.IfCan_u;
    kvCan_d = &shared.kvCan_d;
    kvCan_u = &shared.kvCan_u;

    acquisition.obj_Form = this;
    host_.SetDialogOwner(*this);

    setWindowTitle(Text(device->Application_title));

    {
        const QSignalBlocker quiet(Cmb_Serect_Device);
        for (const std::string& entry : host_.DeviceEntries()) Cmb_Serect_Device->addItem(Text(entry));
    }
    SetDeviceListIndex(0);
    TB_ODB_Hard_Version->setText(Text(host_.StartupHardwareText()));

    TB_LogComment->setText(Text(device->t_LogComment));
    ui::SetBackColor(TB_LogComment, kCommentBack);
    init_View();
}

int ChannelPanel::ShownChannels() const { return std::clamp(device->t_ViewCh, 0, Layout().channels); }

void ChannelPanel::init_View() {
    for (int i = 0; i < ShownChannels(); ++i) {
        TB_View_Txt[i]->setText(Text(device->ch_comment(i)));
        SetValueFont(i, device->ch_Font_size(i), device->ch_FontColor(i));
        SetCellBackColor(i, device->ch_BackColor(i));
        for (QLabel* label : {Lb_View_ch[i], Lb_View_ch_MAX[i], Lb_View_ch_MIN[i], Lb_View_ch_Avg[i]})
            label->setText(kNoValue);
        if (device->ch_analysis(i) == 1 || device->ch_analysis(i) == 0)
            SetStatisticsVisible(i, device->ch_analysis(i) == 1);
    }
}

void ChannelPanel::SetConnectEnabled(bool enabled) {
    Pic_Connect->setEnabled(enabled);
    Pic_Connect->setFace(
        host_.ButtonFace(enabled ? MonitorHost::Face::ConnectEnabled : MonitorHost::Face::ConnectDisabled));
}

void ChannelPanel::SetDisconnectEnabled(bool enabled) {
    Pic_Disconnect->setEnabled(enabled);
    Pic_Disconnect->setFace(
        host_.ButtonFace(enabled ? MonitorHost::Face::DisconnectEnabled : MonitorHost::Face::DisconnectDisabled));
}

void ChannelPanel::SetCommentLocked(bool locked) {
    ui::SetLocked(TB_LogComment, locked);
    ui::SetForeColor(TB_LogComment, locked ? kWhite : kBlack);
    ui::SetBackColor(TB_LogComment, locked ? kGrey : kCommentBack);
}

void ChannelPanel::Pic_Connect_Click() {
    // Disabled at once, so a second click cannot ask for a second session. The session itself
    // runs from the event loop, not inside the mouse handling.
    connecting_ = true;
    SetConnectEnabled(false);
    QMetaObject::invokeMethod(this, &ChannelPanel::Connect, Qt::QueuedConnection);
}

void ChannelPanel::Connect() {
    SetMenusShown(false);
    Cmb_Serect_Device->setEnabled(false);
    SetCommentLocked(true);
    init_View();

    if (const std::optional<std::string> comment = SessionComment(TB_LogComment->text().toStdString(), *device)) {
        RunSession(*comment);
    } else {
        win::MsgBox(RefusedCommentMessage(), win::vbCritical, Text(device->Application_title));
    }

    TB_Protocol->setText(kNoValue);
    TB_Status->setFocus();
    SetMenusShown(true);
    Cmb_Serect_Device->setEnabled(true);
    SetCommentLocked(false);
    SetDisconnectEnabled(false);
    SetConnectEnabled(true);
    connecting_ = false;
}

void ChannelPanel::RunSession(const std::string& comment) {
    device->t_LogComment = comment;
    if (SpreadsheetLoggingApplies(*device)) objExcel = StartSessionSpreadsheet();
    TB_Status->setText(QStringLiteral("通信初期処理中"));
    TB_Status->setFocus();
    SetDisconnectEnabled(true);

    FormBG& acquisition = host_.AcquisitionWindow();
    const auto begin = [&] {
        RxFlag = 1;
        acquisition.obj_Form = this;
    };
    switch (device->t_select_Vender) {
        case 1:
            begin();
            acquisition.Open_CANUSB(objExcel, *CAN_u, *CAN_d);
            TB_Status->clear();
            break;
        case 2: {
            begin();
            const int32_t status = acquisition.Open_InterfaceCAN(objExcel, *IfCan_u, *IfCan_d);
            TB_Status->setText(status == IfCan_u->IFCAN_ERROR_SUCCESS ? QString()
                                                                      : Text(IfCan_u->Get_Status_Message(status)));
            break;
        }
        case 3:
            begin();
            acquisition.Open_KvaserCAN(objExcel, *kvCan_u, *kvCan_d);
            TB_Status->clear();
            break;
        default:
            break;
    }
    for (int i = 0; i < ShownChannels(); ++i) SetReceiveLamp(i, kBlack);

    // The session leaves the tick armed for its last log file: it is written now, while the
    // spreadsheet instance still lives, and before connect can be pressed again.
    acquisition.RunPendingTick();
    QuitSessionSpreadsheet(objExcel);
}

void ChannelPanel::Pic_Disconnect_Click() {
    RxFlag = 0;
    SetDisconnectEnabled(false);
}

void ChannelPanel::Cmb_Serect_Device_Click() {
    const int position = Cmb_Serect_Device->currentIndex() + 1;
    if (static_cast<int16_t>(device->t_CmbBOX_device_SelectNo) == static_cast<int16_t>(position)) return;
    device->t_CmbBOX_device_SelectNo = position;
    Select_Device(*this, *device, *CAN_u, *CAN_d, *IfCan_u, *IfCan_d, *kvCan_u, *kvCan_d);
}

void ChannelPanel::SetDeviceListIndex(int index) {
    if (index < 0 || index >= Cmb_Serect_Device->count()) return;
    {
        const QSignalBlocker quiet(Cmb_Serect_Device);
        Cmb_Serect_Device->setCurrentIndex(index);
    }
    Cmb_Serect_Device_Click();
}

std::string ChannelPanel::DeviceListText() const { return Cmb_Serect_Device->currentText().toStdString(); }

bool ChannelPanel::QueryUnload() {
    // Also refused between the connect click and the session's start, which would otherwise
    // run on in a program that is being taken down.
    if (RxFlag == 1 || connecting_ || host_.AcquisitionTicking() || !isEnabled()) return false;
    win::DoEvents();
    host_.AcquisitionWindow().TimerBackView.setEnabled(false);
    return true;
}

void ChannelPanel::closeEvent(QCloseEvent* event) {
    if (!QueryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    host_.EndProgram();
}

std::string ChannelPanel::HardwareText() const { return TB_ODB_Hard_Version->text().toStdString(); }
void ChannelPanel::SetHardwareText(const std::string& text) { TB_ODB_Hard_Version->setText(Text(text)); }
void ChannelPanel::SetStatusText(const std::string& text) { TB_Status->setText(Text(text)); }
void ChannelPanel::SetProtocolText(const std::string& text) { TB_Protocol->setText(Text(text)); }

int ChannelPanel::ChannelCount() const { return Layout().channels; }

void ChannelPanel::SetValueCaption(int i, const std::string& caption) { Lb_View_ch[i]->setText(Text(caption)); }

void ChannelPanel::SetValueFont(int i, int32_t fontSize, int32_t foreColor) {
    SetValueFontSize(i, fontSize);
    ui::SetForeColor(Lb_View_ch[i], static_cast<std::uint32_t>(foreColor));
}

void ChannelPanel::SetMaximumCaption(int i, const std::string& caption) { Lb_View_ch_MAX[i]->setText(Text(caption)); }
void ChannelPanel::SetMinimumCaption(int i, const std::string& caption) { Lb_View_ch_MIN[i]->setText(Text(caption)); }
void ChannelPanel::SetAverageCaption(int i, const std::string& caption) { Lb_View_ch_Avg[i]->setText(Text(caption)); }

void ChannelPanel::SetStatisticsVisible(int i, bool visible) {
    for (QLabel* label : {Lb_View_ch_MAX[i], Lb_View_ch_MIN[i], Lb_View_ch_Avg[i]}) label->setVisible(visible);
}

void ChannelPanel::SetCellBackColor(int i, int32_t color) {
    ui::SetBackColor(Lb_View_BackColor[i], static_cast<std::uint32_t>(color));
}

void ChannelPanel::SetChannelCaption(int i, const std::string& text) { TB_View_Txt[i]->setText(Text(text)); }

void ChannelPanel::SetReceiveLamp(int i, int32_t color) {
    // The tick sets every lamp 33 times a second: only a change touches the palette.
    QWidget* lamp = Pic_ReceiveLED[i];
    const QColor wanted = ui::ToQColor(static_cast<std::uint32_t>(color));
    if (lamp->palette().color(QPalette::Window) != wanted) ui::SetBackColor(lamp, static_cast<std::uint32_t>(color));
}
