/*
 * Runs the start-up as a fixed sequence over the shared objects: parameters reset, drivers
 * checked, settings loaded, terms asked for, devices searched and listed, the first one selected,
 * then the spreadsheet check. Progress is reported through the Form2 window. stopping_, set by
 * StopStartup, cuts the sequence short at its checks and silences Fatal. QueryUnload writes the
 * settings only after the terms have been accepted.
 */
#include "app/form1.h"

#include <QEventLoop>
#include <QSignalBlocker>

#include "app/button_faces.h"
#include "app/environment_checks.h"
#include "app/fatal_message.h"
#include "app/form2.h"
#include "can/device_selection.h"
#include "can/discovery.h"
#include "monitor/form_terms.h"
#include "platform/os/special_folders.h"
#include "platform/ui/controls.h"
#include "platform/win/events.h"
#include "settings/file_save_system.h"

namespace app {
namespace {

const QString kTermsRefused = QStringLiteral("使用許諾契約書に同意しない場合、アプリケーションは使用できません。");
const QString kNoDevice = QStringLiteral("デバイスが見つかりません。");
const QString kDeviceFailed = QStringLiteral("機器が正常に動作していません。");

}  // namespace

// The shared device information is built from the program folder, and the oscilloscope object is
// created before any control. The button faces are drawn once here, for the monitor windows to
// copy.
Form1::Form1(WindowRegistry& registry)
    : SharedObjects{ELM327_Info(os::ProgramFolder())},
      OscilloDB(std::make_unique<scope::Oscilloscope>()),
      registry_(registry) {
    setObjectName("Form1");
    Cmb_Serect_Device = new QComboBox(this);
    Cmb_Serect_Device->setObjectName("Cmb_Serect_Device");
    TB_ODB_Hard_Version = new QLineEdit("Nothing", this);
    TB_ODB_Hard_Version->setObjectName("TB_ODB_Hard_Version");
    TB_ODB_Hard_Version->setReadOnly(true);
    Pic_bt_On_E = ConnectFace(true);
    Pic_bt_On_D = ConnectFace(false);
    Pic_bt_OFF_E = DisconnectFace(true);
    Pic_bt_OFF_D = DisconnectFace(false);
}

Form1::~Form1() = default;

bool Form1::Startup_Init() {
    device.Param_ALL_Clear();
    CAN_d.Param_ALL_Clear();
    CAN_u.Param_ALL_Clear();
    IfCan_d.Param_ALL_Clear();
    IfCan_u.Param_ALL_Clear();
    kvCan_d.Param_ALL_Clear();
    kvCan_u.Param_ALL_Clear();
    OscilloDB->Param_ALL_Default();

    setWindowTitle(QString::fromStdString(device.Application_title));

    // A failed check has shown its own message; nothing has been loaded, so nothing is saved.
    const int32_t drivers = Common_Function::Check_Driver_Install(device);
    // Check_Driver_Install never answers zero: it answers -1 after showing its message, so this
    // test catches only failure.
    if (drivers <= 0) return false;

    // A file that does not load leaves the defaults in place.
    FileSaveSystem::Load_config(device);
    FileSaveSystem::Load_os_conf(device, *OscilloDB);
    // A value of 0 means the terms were never asked for; any value other than 1 after the dialog
    // counts as a refusal.
    if (device.t_TERMS_OF_USE == 0) WaitForTerms();
    if (stopping_) return false;
    if (device.t_TERMS_OF_USE != 1) return Fatal(kTermsRefused);
    FileSaveSystem::Load_ch_set(device);

    SearchDevices(drivers);
    // At least one device from any of the three families is required to continue.
    if (CAN_d.CAN_USB_FindCount < 1 && IfCan_d.Interface_CAN_FindCount < 1 && kvCan_d.Kvaser_FindCount < 1)
        return Fatal(kNoDevice);
    FillDeviceList();

    // Choosing the first entry runs the list's click handler, which selects it once; the start-up
    // then selects it again and judges that answer.
    {
        // Blocked so that the index change fires no connected handler, leaving the direct call
        // below as the only run of the click handler.
        const QSignalBlocker blocker(Cmb_Serect_Device);
        Cmb_Serect_Device->setCurrentIndex(0);
    }
    // The handler selects only when position 1 differs from the stored number; the number is then
    // set to 1, so the stored selection matches the list before the judged call.
    Cmb_Serect_Device_Click();
    device.t_CmbBOX_device_SelectNo = 1;
    const int32_t selected = SelectDevice();
    ShowProgress(0.88);
    // Progress reaches 0.88 before the answer is judged, so the bar advances even when the
    // selection failed.
    if (selected < 0) return Fatal(kDeviceFailed);

    registry_.Find<QWidget>(WindowName::Form2)->hide();
    if (stopping_) return false;
    Common_Function::Check_Excel_Install(device);
    Common_Function::Show_View_Form(device, registry_);
    return true;
}

void Form1::QueryUnload() {
    // Before acceptance nothing is written, so a refused or interrupted start-up leaves the
    // settings files untouched.
    if (device.t_TERMS_OF_USE != 1) return;
    // The program ends however the writes go; each file is written whole or not at all.
    FileSaveSystem::Save_config(device);
    FileSaveSystem::Save_ch_set(device);
    FileSaveSystem::Save_os_conf(device, *OscilloDB);
}

std::string Form1::HardwareText() const { return TB_ODB_Hard_Version->text().toStdString(); }

void Form1::SetHardwareText(const std::string& text) {
    ui::ShowText(TB_ODB_Hard_Version, QString::fromStdString(text));
}

void Form1::StopStartup() {
    stopping_ = true;
    // Hiding the dialog ends WaitForTerms' nested loop; with stopping_ set, Startup_Init returns
    // before it judges the answer.
    if (auto* terms = registry_.Find<QWidget>(WindowName::Formterms)) terms->hide();
}

bool Form1::Fatal(const QString& reason) {
    // Once stopping, no box is shown, so an ending session is not held up by a modal message.
    if (!stopping_) ShowFatal(reason, device);
    return false;
}

// Shows the terms dialog and waits, processing events, until it is hidden: by OK, by Cancel or
// by its close box, which all end the wait; only OK can have stored the acceptance.
void Form1::WaitForTerms() {
    auto* terms = registry_.Load<Formterms>(WindowName::Formterms);
    terms->setWindowTitle(QString::fromStdString(device.Application_title));
    QEventLoop wait;
    connect(terms, &Formterms::hidden, &wait, &QEventLoop::quit);
    // Quitting on destruction too keeps the loop from waiting forever if the dialog is deleted
    // instead of hidden.
    connect(terms, &QObject::destroyed, &wait, &QEventLoop::quit);
    terms->show();
    // Checked so that a dialog already hidden does not start a wait whose quit signal has already
    // passed.
    if (terms->isVisible()) wait.exec();
    registry_.Unload(WindowName::Formterms);
}

void Form1::ShowProgress(double fraction) {
    registry_.Load<Form2>(WindowName::Form2)->SetProgress(fraction);
    win::DoEvents();
}

void Form1::SearchDevices(int32_t drivers) {
    auto* progress = registry_.Load<Form2>(WindowName::Form2);
    progress->Lb_msg->setText(QStringLiteral("デバイスの初期処理中"));
    progress->SetProgress(0.0);
    progress->show();
    ShowProgress(0.15);
    // Each family is searched only when its driver bit is set; progress still steps through 0.15,
    // 0.30, 0.40 and 0.45.
    if (drivers & Common_Function::kCanusbDriver) Find_CANUSB(device, CAN_d);
    ShowProgress(0.30);
    if (drivers & Common_Function::kInterfaceDriver) Find_InterfaceCAN(device, IfCan_u, IfCan_d);
    ShowProgress(0.40);
    if (drivers & Common_Function::kKvaserDriver) Find_KvaserCAN(device, kvCan_u, kvCan_d);
    progress->SetProgress(0.45);
    progress->Lb_msg->setText(QStringLiteral("検索結果の判断処理中"));
    win::DoEvents();
}

// The combined list: every CANUSB adapter, then every Interface port, then every Kvaser channel.
void Form1::FillDeviceList() {
    // Signals are blocked for each entry so that adding items never runs the selection handler;
    // DoEvents keeps the windows painting during long lists.
    const auto append = [this](const QString& entry) {
        win::DoEvents();
        const QSignalBlocker blocker(Cmb_Serect_Device);
        Cmb_Serect_Device->addItem(entry);
    };
    // The first two lists are read with 1-based indexes, while the third list's names are read
    // 0-based, hence i - 1.
    for (int16_t i = 1; i <= CAN_d.CAN_USB_FindCount; ++i)
        append("CANUSB " + QString::fromStdString(CAN_d.CAN_USB_FindSerialNo(i)));
    ShowProgress(0.60);
    for (int16_t i = 1; i <= IfCan_d.Interface_CAN_FindCount; ++i) {
        const std::string model =
            Interface_Model_Name(IfCan_d.IfCAN_info_ulDeviceID(i), IfCan_d.IfCAN_info_ulSubsystemID(i));
        append("Interface " + QString::fromStdString(model) +
               " port:" + QString::number(IfCan_d.Interface_CAN_FindNo(i)));
    }
    for (int16_t i = 1; i <= kvCan_d.Kvaser_FindCount; ++i)
        append(QString::fromStdString(kvCan_d.Kvaser_DevdName(static_cast<int16_t>(i - 1))));
    ShowProgress(0.75);
}

int32_t Form1::SelectDevice() { return Select_Device(*this, device, CAN_u, CAN_d, IfCan_u, IfCan_d, kvCan_u, kvCan_d); }

void Form1::Cmb_Serect_Device_Click() {
    // The combo index is 0-based and the stored selection number 1-based, so the first entry is
    // position 1.
    const int32_t position = Cmb_Serect_Device->currentIndex() + 1;
    // Choosing the entry already selected does not run the selection again.
    if (position == device.t_CmbBOX_device_SelectNo) return;
    device.t_CmbBOX_device_SelectNo = position;
    SelectDevice();
}

}  // namespace app
