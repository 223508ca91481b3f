/*
 * Builds and runs the common settings dialog for bit rate, monitor view, silent mode and the log
 * file options. The controls are built once in the constructor; the first show fills them from the
 * owning window's device settings, and OK writes them back, switching the monitor window when the
 * view changed. The button groups use the stored codes as their ids, so each setting is read with
 * SelectOption and written with checkedId. After a view switch the dialog and its later openings
 * belong to the new window.
 */
#include "monitor/form_common_setting.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <algorithm>
#include <optional>

#include "acquisition/channel_cells.h"
#include "acquisition/form_view.h"
#include "common/dialog_field.h"
#include "monitor/channel_look.h"
#include "monitor/form_help.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/look.h"
#include "platform/ui/picture_button.h"
#include "settings/elm327_info.h"
#include "settings/log_format.h"

namespace {

constexpr uint32_t kBlue = 0x00FF0000;
constexpr uint32_t kPurple = 0x00C000C0;
constexpr uint32_t kRed = 0x000000C0;
constexpr uint32_t kStatusOk = 0x000BA000;
constexpr uint32_t kStatusNg = 0x000000FF;
// The view id of the oscilloscope option; SwitchView applies no channel looks for it.
constexpr int32_t kOscilloscope = 6;

QFont Font(const QString& family, double points) {
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

QLabel* SmallNote(QWidget* parent, const QString& text, int left, int top, uint32_t color) {
    QLabel* label = ui::AddLabel(parent, text, left, top);
    label->setFont(Font(ui::kProportionalGothic, 8.25));
    ui::SetForeColor(label, color);
    // adjustSize sizes the note to its text at the smaller font.
    label->adjustSize();
    return label;
}

}  // namespace

FormCommonSetting::FormCommonSetting(FormView& owner, Links links)
    : ui::OwnedDialog(owner.Window(), Placement::CentreOnScreen), obj_Form(&owner), links_(std::move(links)) {
    setObjectName("FormCommonSetting");
    // Sizes are in twips, with a border the user cannot drag.
    ui::SetClientSizeTwips(this, 7725, 5625, ui::Border::Fixed);
    BuildBusAndView();
    BuildLog();

    Bt_OK = ui::AddButton(this, "Bt_OK", "OK", 4080, 5040, 1605, 420);
    Bt_Cancell = ui::AddButton(this, "Bt_Cancell", QStringLiteral("キャンセル"), 6000, 5040, 1605, 420);
    Img_Help_Setting = ui::AddPictureButton(this, "Img_Help_Setting", 202, 7320, 150, 285, 285);
    connect(Bt_OK, &QPushButton::clicked, this, &FormCommonSetting::Bt_OK_Click);
    connect(Bt_Cancell, &QPushButton::clicked, this, &QDialog::reject);
    // The help button opens help page 1 with the help links the dialog was given.
    connect(Img_Help_Setting, &ui::PictureButton::clicked, this,
            [this] { HelpWizard::Show_Help(1, links_.help.load); });
    // Runs after every option exists, so it covers all of them.
    ui::KeepOptionsApart(this);
}

// Gives the value font size for a view: 21 and 30 give 20, and 50 or any other value gives 16.
int32_t FormCommonSetting::DefaultFontSize(int32_t view) {
    switch (view) {
        case 4: return 36;
        case 8:
        case 15: return 26;
        case 21:
        case 30: return 20;
        default: return 16;
    }
}

void FormCommonSetting::BuildBusAndView() {
    Frame2 = ui::AddFrame(this, "Frame2", QStringLiteral("通信速度"), 105, 105, 3570, 1770);
    bit_rate_ = new QButtonGroup(this);
    struct Rate {
        int index;
        const char* text;
        int left, top;
        uint32_t color;
    };
    // The first number of each option is its stored bit-rate code, not its place on the screen:
    // 125k has code 8 but stands between 250k and 100k. RB_BitRate is therefore indexed by code.
    const Rate rates[] = {
        {0, "1M bps", 135, 315, 0},    {1, "800k bps", 135, 615, kBlue},  {2, "500k bps", 135, 930, 0},
        {3, "250k bps", 135, 1245, 0}, {8, "125k bps", 1305, 315, 0},     {4, "100k bps", 1305, 615, 0},
        {5, "50k bps", 1305, 930, 0},  {6, "20k bps", 1305, 1245, kBlue}, {7, "10k bps", 2450, 315, kPurple},
    };
    for (const Rate& rate : rates) {
        QRadioButton* option = RB_BitRate[rate.index] =
            ui::AddOption(Frame2, bit_rate_, rate.index, QStringLiteral("RB_BitRate_%1").arg(rate.index), rate.text,
                          rate.left, rate.top);
        // A colour of 0 keeps the default text colour.
        if (rate.color != 0) ui::SetForeColor(option, rate.color);
    }
    Label6 = SmallNote(Frame2, QStringLiteral("青・・・CANUSBのみ"), 130, 1550, kBlue);
    Label9 = SmallNote(Frame2, QStringLiteral("紫・・・CANUSB、Kvaser"), 1700, 1550, kPurple);

    Frame7 = ui::AddFrame(this, "Frame7", QStringLiteral("表示ｃｈ"), 3840, 105, 2820, 1290);
    view_ = new QButtonGroup(this);
    const int lefts[] = {150, 1020, 1860, 150, 1020, 1860};
    const int tops[] = {270, 270, 255, 570, 585, 570};
    for (int k = 0; k < 6; ++k) {
        // The ids are the view values, so the stored t_ViewCh selects its option directly and
        // checkedId gives the value to store.
        RB_ViewCh[k] = ui::AddOption(Frame7, view_, kViews[k], QStringLiteral("RB_ViewCh_%1").arg(k),
                                     QStringLiteral("%1ch").arg(kViews[k]), lefts[k], tops[k]);
    }
    RB_ViewCh[6] = ui::AddOption(Frame7, view_, kOscilloscope, "RB_ViewCh_6", QStringLiteral("オシロスコープ表示"), 150,
                                 880, 2025, 240);

    Frame1 = ui::AddFrame(this, "Frame1", QStringLiteral("サイレントモード"), 3840, 1530, 2820, 690);
    silent_ = new QButtonGroup(this);
    RB_Silent_Mode[0] = ui::AddOption(Frame1, silent_, 0, "RB_Silent_Mode_0", QStringLiteral("ACKを返す"), 240, 270);
    RB_Silent_Mode[1] = ui::AddOption(Frame1, silent_, 1, "RB_Silent_Mode_1", QStringLiteral("サイレント"), 1500, 255);
    // This default stays when the stored mode is neither 0 nor 1, since read_setting selects only
    // those values.
    RB_Silent_Mode[0]->setChecked(true);
    Label7 = SmallNote(Frame1, QStringLiteral("Interface、Kvaser 対応"), 480, 480, kRed);
}

void FormCommonSetting::BuildLog() {
    // The blank title of twelve full-width spaces leaves room for the check box that is laid over
    // it.
    Frame4 = ui::AddFrame(this, "Frame4", QString(12, QChar(0x3000)), 105, 2235, 7545, 2480);
    // The check box lies over the frame's top edge and serves as its title.
    CB_LogFile_Enable =
        ui::AddCheckBox(this, "CB_LogFile_Enable", QStringLiteral("ログファイルを保存する"), 280, 2235, 2220, 225);
    // clicked fires only on the user's action, so the setChecked calls inside
    // Set_LogControls_Enabled do not call it again.
    connect(CB_LogFile_Enable, &QCheckBox::clicked, this,
            [this](bool checked) { Set_LogControls_Enabled(checked ? 1 : 0); });

    GB_LogSave_Format =
        ui::AddFrame(Frame4, "GB_LogSave_Format", QStringLiteral("ログファイルの形式"), 60, 285, 2730, 855);
    log_format_ = new QButtonGroup(this);
    // The options' ids are the stored codes, which OK stores.
    RB_LogSV_Format[0] = ui::AddOption(GB_LogSave_Format, log_format_, log_format::kWorkbook, "RB_LogSV_Format_0",
                                       QStringLiteral("Excel形式で保存 (.xls)"), 60, 255);
    RB_LogSV_Format[1] = ui::AddOption(GB_LogSave_Format, log_format_, log_format::kCsv, "RB_LogSV_Format_1",
                                       QStringLiteral("テキスト形式で保存 （.csv）"), 60, 525);
    // These defaults remain when the stored codes are not selected by read_setting.
    RB_LogSV_Format[0]->setChecked(true);

    GB_Excel_Format = ui::AddFrame(Frame4, "GB_Excel_Format", QStringLiteral("Excelフォーマット"), 60, 1185, 2130, 785);
    excel_format_ = new QButtonGroup(this);
    RB_Excel_Format[0] = ui::AddOption(GB_Excel_Format, excel_format_, log_format::kXls, "RB_Excel_Format_0",
                                       QStringLiteral("xls形式"), 60, 255);
    RB_Excel_Format[1] = ui::AddOption(GB_Excel_Format, excel_format_, log_format::kXlsx, "RB_Excel_Format_1",
                                       QStringLiteral("xlsx形式 （2007以降）"), 60, 525);
    RB_Excel_Format[0]->setChecked(true);

    GB_LogSave_path =
        ui::AddFrame(Frame4, "GB_LogSave_path", QStringLiteral("ログファイルの保存先"), 2820, 270, 4665, 1410);
    folder_mode_ = new QButtonGroup(this);
    // One call builds the three folder options, the picture strip, the picture and the folder box.
    const ui::FolderChoice folder =
        ui::AddFolderChoice(GB_LogSave_path, folder_mode_, QString::fromStdString(obj_Form->device->Application_title));
    RB_LogSaveFilePath = folder.options;
    Img_Log_save_folder_path = folder.strip;
    Img_Log_save_folder = folder.picture;
    TB_LogSaveFilePath = folder.box;

    ui::AddLabel(Frame4, QStringLiteral("Excelインストール ・・・"), 2400, 1780);
    TB_Excel_Status = ui::AddTextBox(Frame4, "TB_Excel_Status", 4170, 1765, 435, 210);
    // The status box only displays OK or NG, and the user cannot type in it.
    ui::SetLocked(TB_Excel_Status, true);
    TB_Excel_Status->setFrame(false);
    TB_Excel_Status->setFont(Font(ui::kFixedGothic, 9.75));
    ui::SetBackColor(TB_Excel_Status, 0x00FFFFFF);

    QLabel* sampling = ui::AddLabel(Frame4, QStringLiteral("サンプリング"), 240, 2160, 960, 210);
    sampling->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TB_Sampling = ui::AddTextBox(Frame4, "TB_Sampling", 1290, 2115, 1350, 270);
    TB_Sampling->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::SetHalfWidthInput(TB_Sampling);
    // The design text, replaced by the stored sampling time on the first show.
    TB_Sampling->setText("100");
    ui::AddLabel(Frame4, "ms", 2685, 2160);
    CB_LogSave_subFolder = ui::AddCheckBox(
        Frame4, "CB_LogSave_subFolder", QStringLiteral("コメントをサブフォルダにして保存する"), 3495, 2115, 3255, 225);
}

void FormCommonSetting::showEvent(QShowEvent* event) {
    ui::OwnedDialog::showEvent(event);
    // The settings are read only on the first show; later shows keep whatever the controls hold.
    if (filled_) return;
    filled_ = true;
    read_setting();
}

void FormCommonSetting::read_setting() {
    const ELM327_Info& device = *obj_Form->device;
    setWindowTitle(QString::fromStdString(device.Application_title) + QStringLiteral("　　- 共通設定 -"));
    ui::SelectOption(*bit_rate_, device.t_bitRate);
    // Only 0 and 1 are selected; any other stored value leaves the ACK option checked.
    if (device.t_silent_mode == 0 || device.t_silent_mode == 1) ui::SelectOption(*silent_, device.t_silent_mode);
    ui::SelectOption(*view_, device.t_ViewCh);

    // When no spreadsheet is found and ExcelInstallCheck is not 0, the status stays empty and the
    // workbook option is left as it is.
    if (log_format::SpreadsheetFound(device)) {
        ui::ShowText(TB_Excel_Status, " OK");
        ui::SetForeColor(TB_Excel_Status, kStatusOk);
        RB_LogSV_Format[0]->setEnabled(true);
    } else if (device.ExcelInstallCheck == 0) {
        ui::ShowText(TB_Excel_Status, " NG");
        ui::SetForeColor(TB_Excel_Status, kStatusNg);
        RB_LogSV_Format[0]->setEnabled(false);
    }
    // Stored values other than 0 and 1 are ignored, leaving the log controls as they were built.
    Set_LogControls_Enabled(device.t_LogSave_Enable);

    // When no format is offered, the workbook option checked at build time stays.
    if (const std::optional<int32_t> offered = log_format::OfferedLogSaveFormat(device))
        ui::SelectOption(*log_format_, *offered);
    if (device.t_Excel_Format == log_format::kXls || device.t_Excel_Format == log_format::kXlsx)
        ui::SelectOption(*excel_format_, device.t_Excel_Format);
    ui::SelectOption(*folder_mode_, device.t_LogSaveFilePath_mode);
    TB_LogSaveFilePath->setFolder(device.t_LogSaveFilePath);
    if (device.t_LogSave_subFolder == 0 || device.t_LogSave_subFolder == 1) {
        ui::SetCheckValue(CB_LogSave_subFolder, device.t_LogSave_subFolder);
    }
    TB_Sampling->setText(QString::number(device.t_LogSampling));
}

void FormCommonSetting::Set_LogControls_Enabled(int32_t state) {
    if (state != 0 && state != 1) return;
    const bool enabled = state == 1;
    CB_LogFile_Enable->setChecked(enabled);
    GB_LogSave_Format->setEnabled(enabled);
    GB_LogSave_path->setEnabled(enabled);
    // The workbook option needs a found spreadsheet as well as logging switched on.
    RB_LogSV_Format[0]->setEnabled(enabled && log_format::SpreadsheetFound(*obj_Form->device));
    for (QWidget* control : {static_cast<QWidget*>(RB_LogSV_Format[1]), static_cast<QWidget*>(RB_LogSaveFilePath[0]),
                             static_cast<QWidget*>(RB_LogSaveFilePath[1]), static_cast<QWidget*>(RB_LogSaveFilePath[2]),
                             static_cast<QWidget*>(TB_LogSaveFilePath), static_cast<QWidget*>(CB_LogSave_subFolder),
                             static_cast<QWidget*>(TB_Sampling)}) {
        control->setEnabled(enabled);
    }
}

void FormCommonSetting::Bt_OK_Click() {
    ELM327_Info& device = *obj_Form->device;
    // checkedId is -1 when no option is checked, and then the stored value is kept.
    if (bit_rate_->checkedId() >= 0) device.t_bitRate = bit_rate_->checkedId();
    if (silent_->checkedId() >= 0) device.t_silent_mode = silent_->checkedId();
    const int32_t view = view_->checkedId();
    // A switch happens only on a real change, and a failed one restores the previous view so the
    // stored view matches the window shown.
    if (view >= 0 && view != device.t_ViewCh) {
        const int32_t previous = device.t_ViewCh;
        device.t_ViewCh = view;
        if (!SwitchView(view)) device.t_ViewCh = previous;
    }
    device.t_LogSave_Enable = ui::CheckValue(CB_LogFile_Enable);
    if (log_format_->checkedId() >= 0) device.t_LogSaveFormat = log_format_->checkedId();
    if (excel_format_->checkedId() >= 0) device.t_Excel_Format = excel_format_->checkedId();
    if (folder_mode_->checkedId() >= 0) device.t_LogSaveFilePath_mode = folder_mode_->checkedId();
    device.t_LogSaveFilePath = TB_LogSaveFilePath->folder();
    device.t_LogSave_subFolder = ui::CheckValue(CB_LogSave_subFolder);
    // The sampling time is kept within 50 to 3600000 ms; a text that cannot be read, such as
    // "abc", gives 300.
    device.t_LogSampling = common::LongField(TB_Sampling->text().toStdString(), 300, 50, 3600000);
    accept();
}

bool FormCommonSetting::SwitchView(int32_t view) {
    FormView& old_window = *obj_Form;
    // The device list position is taken before the old window is hidden, so the new window can
    // select the same device.
    const int position = old_window.DeviceListIndex();

    old_window.Window().hide();
    // show_view gives null when there is no window for that view.
    FormView* shown = links_.show_view(view);
    if (shown == nullptr) {
        // No window for that view: the old one stays in use rather than leaving none shown.
        old_window.Window().show();
        return false;
    }
    // Every monitor window points at the program's one set of shared objects from its set-up on,
    // so the new window has the old one's settings and vendor objects already.
    FormView& new_window = *shown;

    // The dialogs opened from now on belong to the new window, whose menus open them over it.
    obj_Form = &new_window;
    setOwnerWindow(new_window.Window());
    // The device information goes with the position: a window shown again may still show the
    // text of the device it had, and choosing the position selects nothing when another window
    // selected that device already. A device selected now writes its own text over it.
    new_window.SetHardwareText(old_window.HardwareText());
    new_window.SetDeviceListIndex(position);

    ChannelCells* cells = new_window.Cells();
    // The oscilloscope view and windows without cells have no channel looks to set.
    if (view == kOscilloscope || cells == nullptr) return true;
    ELM327_Info& device = *new_window.device;
    // The count is capped at the window's cells, because a view value can be larger than the
    // panel's channels.
    const int shown_channels = std::min(view, cells->ChannelCount());
    for (int i = 0; i < shown_channels; ++i) {
        // Each shown channel's stored font size is reset to the new view's default, for example 26
        // for view 8, before its look is applied.
        device.ch_Font_size(static_cast<int16_t>(i)) = DefaultFontSize(view);
        ApplyChannelLook(*cells, device, i);
    }
    return true;
}

// Closing the dialog also hides any help it opened.
void FormCommonSetting::closing() { HideHelp(links_.help); }
