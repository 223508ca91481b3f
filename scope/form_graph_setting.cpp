/*
 * Edits the oscilloscope model through a dialog. The constructor builds one tab per channel, a
 * Conf tab, the time-base fields under the tabs and the Reset, OK and Cancel buttons, then
 * read_setting copies the model into every control. Edits stay in the controls until OK, where
 * Bt_OK_Click reads each field back within its range, stores the radio codes, converts the time
 * per division to ms, redraws through the callback and closes. The model keeps the time per
 * division in ms; the unit list only changes how it is shown, and time_div_unit_shown_ names the
 * unit the text is in.
 */
#include "scope/form_graph_setting.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

#include "common/dialog_field.h"
#include "common/number_text.h"
#include "common/rounding.h"
#include "platform/ui/caption_fit.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/colors.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/geometry.h"
#include "platform/win/message_box.h"
#include "settings/elm327_info.h"
#include "settings/oscilloscope.h"

namespace {

// Places on the tabs are designed from the tab control's top-left corner; its pages start below
// the tabs and inside the 2-pixel frame around them.
constexpr int kPageLeft = 30;
// Subtracting these turns a designed place into one on the page: the channel frame designed at 90,
// 435 sits at 60, 60.
constexpr int kPageTop = 375;

// The time per division is kept in ms and shown in ms (integer), sec (3 decimals) or min (4 decimals),
// each between 1 ms and one day.
constexpr double kUnitMs[] = {1.0, 1000.0, 60000.0};
constexpr int kUnitDecimals[] = {0, 3, 4};
constexpr double kUnitMin[] = {1.0, 0.001, 0.00016};
// The largest entries are each one day: 86,400,000 ms, 86,400 sec and 1,440 min.
constexpr double kUnitMax[] = {86400000.0, 86400.0, 1440.0};

// Divides when converting into a larger unit and multiplies when converting into a smaller one,
// then rounds half-even to the target unit's decimals. For example, 1234 ms to min is 1234 / 60000
// = 0.020566…, shown as 0.0206; 2.5 sec to ms is 2500.
double ConvertTimeDiv(double value, int from, int to) {
    if (from == to) return value;
    const double converted = to > from ? value / (kUnitMs[to] / kUnitMs[from]) : value * (kUnitMs[from] / kUnitMs[to]);
    return common::RoundDecimalsHalfEven(converted, kUnitDecimals[to]);
}

QString Decimal(int32_t value) { return QString::number(value); }
QString Number(double value) { return QString::fromStdString(common::NumberText(value)); }
std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

// A radio-button group on the model's codes: the code's option, or the design state for other codes.
void ShowCode(QButtonGroup* group, int32_t code) {
    // button() gives null when no option carries that id, so an unknown code leaves the group as
    // it is. That is the design default when the dialog opens, or the last selection when
    // read_setting runs again after a reset.
    if (group->button(code) != nullptr) ui::SelectOption(*group, code);
}

// The selected option's code, or the member unchanged when none is selected.
void StoreCode(const QButtonGroup* group, int32_t& member) {
    // checkedId() is -1 when nothing is checked, so the codes stored here are the ids given to
    // AddOption, all 0 or more.
    if (group->checkedId() >= 0) member = group->checkedId();
}

}  // namespace

FormGraphSetting::FormGraphSetting(QWidget& owner, scope::Oscilloscope& OscilloDB, const ELM327_Info& device,
                                   std::function<void()> draw_Graph_zero)
    : ui::OwnedDialog(owner, Placement::CentreOnOwner),
      OscilloDB_(OscilloDB),
      device_(device),
      draw_Graph_zero_(std::move(draw_Graph_zero)) {
    setObjectName("FormGraphSetting");
    // The tab control fills the top 4095 twips; the time-base fields and the buttons lie below it.
    ui::SetClientSizeTwips(this, 6210, 5295, ui::Border::Fixed);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    ui::PlaceTwips(SSTab1, 0, 0, 6210, 4095);
    // Tabs are added in order, so tab index i is channel i + 1 and the Conf tab comes seventh.
    for (int i = 0; i < kChannels; ++i) BuildChannelTab(i);
    BuildConfTab();
    BuildTimeBase();

    Bt_Reset = ui::AddButton(this, "Bt_Reset", "Reset", 60, 4890, 750, 345);
    Bt_OK = ui::AddButton(this, "Bt_OK", "OK", 2715, 4785, 1605, 420);
    Bt_Cancell = ui::AddButton(this, "Bt_Cancell", "Cancel", 4545, 4785, 1605, 420);
    connect(Bt_Reset, &QPushButton::clicked, this, &FormGraphSetting::Bt_Reset_Click);
    connect(Bt_OK, &QPushButton::clicked, this, &FormGraphSetting::Bt_OK_Click);
    // Cancel closes without touching the model; only Bt_OK_Click and Bt_Reset_Click write to it.
    connect(Bt_Cancell, &QPushButton::clicked, this, &QDialog::reject);
    ui::KeepOptionsApart(this);

    read_setting();
}

void FormGraphSetting::BuildChannelTab(int i) {
    const QString n = QString::number(i);
    auto* page = new QWidget;
    SSTab1->addTab(page, QStringLiteral("Ch %1").arg(i + 1));

    auto* picture = new QWidget(page);
    picture->setObjectName("Picture1_" + n);
    ui::PlaceTwips(picture, 90 - kPageLeft, 435 - kPageTop, 5955, 3480);
    // The frame's caption is ten ideographic spaces, a blank caption under the on switch placed
    // below.
    QGroupBox* frame = FrameFunction[i] = ui::AddFrame(page, "FrameFunction_" + n, QString(10, QChar(0x3000)),
                                                       90 - kPageLeft, 435 - kPageTop, 5955, 3480);
    ui::SetBackColor(frame, ui::kWhite);

    // The on switch sits on the frame's top edge, where the frame's caption would be.
    CB_ch_Enable[i] = ui::AddCheckBox(page, "CB_ch_Enable_" + n, QStringLiteral("Ch %1 On").arg(i + 1),
                                      90 + 150 - kPageLeft, 435 - kPageTop - 30);
    ui::SetBackColor(CB_ch_Enable[i], ui::kWhite);

    ui::AddLabel(frame, "Line", 255, 765);
    Bt_LineColor[i] = new ui::ColorButton(frame, "Color");
    Bt_LineColor[i]->setObjectName("Bt_LineColor_" + n);
    ui::PlaceTwips(Bt_LineColor[i], 720, 705, 855, 255);
    // Capturing i makes each colour button open the picker for its own channel.
    connect(Bt_LineColor[i], &QPushButton::clicked, this, [this, i] { Bt_LineColor_Click(i); });

    ui::AddLabel(frame, "GND", 2115, 780);
    TB_GND_div[i] = ui::AddTextBox(frame, "TB_GND_div_" + n, 2550, 735, 435, 255);
    TB_GND_div[i]->setAlignment(Qt::AlignCenter);
    ui::AddLabel(frame, "div", 3405, 780);

    TB_Volt_div[i] = ui::AddTextBox(frame, "TB_Volt_div_" + n, 750, 1080, 765, 270);
    QLabel* volt_div = ui::AddLabel(frame, "volt / div", 1590, 1125);
    ui::SetBackColor(volt_div, 0x00C0FFFF);

    auto* value_type = new QWidget(frame);
    ui::PlaceTwips(value_type, 4785, 240, 855, 840);
    ui::SetBackColor(value_type, ui::kWhite);
    // The button ids are the model's codes: STD 0, MIN 1, MAX 2. The groups belong to the dialog,
    // not to the page.
    groups_[i].value_type = new QButtonGroup(this);
    RB_ch_value_type_std[i] =
        ui::AddOption(value_type, groups_[i].value_type, 0, "RB_ch_value_type_std_" + n, "STD", 60, 30);
    RB_ch_value_type_min[i] =
        ui::AddOption(value_type, groups_[i].value_type, 1, "RB_ch_value_type_min_" + n, "MIN", 60, 300);
    RB_ch_value_type_max[i] =
        ui::AddOption(value_type, groups_[i].value_type, 2, "RB_ch_value_type_max_" + n, "MAX", 60, 570);
    // Checking the first option gives the state that ShowCode keeps when the model holds a code no
    // option carries; the trigger mode and trigger type groups do the same below.
    RB_ch_value_type_std[i]->setChecked(true);

    CB_Trigger[i] = ui::AddCheckBox(frame, "CB_Trigger_" + n, "Trigger On", 180, 1665);

    auto* trigger_mode = new QWidget(frame);
    ui::PlaceTwips(trigger_mode, 270, 1980, 2370, 345);
    // Trigger mode codes are Auto 0 and Single 1; the single count box sits inside the same strip.
    groups_[i].trigger_mode = new QButtonGroup(this);
    RB_ch_Triggermode_A[i] =
        ui::AddOption(trigger_mode, groups_[i].trigger_mode, 0, "RB_ch_Triggermode_A_" + n, "Auto", 60, 60);
    RB_ch_Triggermode_S[i] =
        ui::AddOption(trigger_mode, groups_[i].trigger_mode, 1, "RB_ch_Triggermode_S_" + n, "Single", 900, 60);
    RB_ch_Triggermode_A[i]->setChecked(true);
    TB_Single_Count[i] = ui::AddTextBox(trigger_mode, "TB_Single_Count_" + n, 1860, 50, 405, 240);

    ui::AddLabel(frame, "Delay", 2895, 2055);
    TB_Delay_time[i] = ui::AddTextBox(frame, "TB_Delay_time_" + n, 3375, 2010, 765, 255);
    ui::AddLabel(frame, "ms", 4200, 2055);

    TB_Trigger_Value[i] = ui::AddTextBox(frame, "TB_Trigger_Value_" + n, 345, 2385, 765, 300);
    ui::AddLabel(frame, "volt", 1170, 2430);

    auto* trigger_type = new QWidget(frame);
    ui::PlaceTwips(trigger_type, 2805, 2340, 2505, 375);
    // Trigger type codes are up 0, down 1 and both 2.
    groups_[i].trigger_type = new QButtonGroup(this);
    RB_TriggerType_up[i] =
        ui::AddOption(trigger_type, groups_[i].trigger_type, 0, "RB_TriggerType_up_" + n, "↑", 60, 60);
    RB_TriggerType_down[i] =
        ui::AddOption(trigger_type, groups_[i].trigger_type, 1, "RB_TriggerType_down_" + n, "↓", 720, 60);
    RB_TriggerType_both[i] =
        ui::AddOption(trigger_type, groups_[i].trigger_type, 2, "RB_TriggerType_both_" + n, "Both", 1380, 60);
    RB_TriggerType_up[i]->setChecked(true);

    ui::AddLabel(frame, "Hysteresis", 180, 2730);
    TB_Threshold_Value[i] = ui::AddTextBox(frame, "TB_Threshold_Value_" + n, 345, 2925, 765, 300);
    ui::AddLabel(frame, "volt", 1170, 2970);

    // Every channel's box stands in its frame at the same place, channel 1's too: raised over the
    // frame it would lie on the trigger-type options, and under the frame it could not be reached.
    CB_Ch_Snapshot[i] = ui::AddCheckBox(frame, "CB_Ch_Snapshot_" + n, "Snapshot", 2925, 2865);
}

void FormGraphSetting::BuildConfTab() {
    auto* page = new QWidget;
    SSTab1->addTab(page, "Conf");

    QGroupBox* folder = ui::AddFrame(page, "Frame_SnapFolder", QStringLiteral(" スナップショットの保存先 "),
                                     105 - kPageLeft, 375 - kPageTop, 4665, 1410);
    folder_mode_group_ = new QButtonGroup(this);
    // The folder mode is read from folder_mode_group_, and the folder itself from the choice's
    // box.
    const ui::FolderChoice choice =
        ui::AddFolderChoice(folder, folder_mode_group_, QString::fromStdString(device_.Application_title));
    RB_LogSaveFilePath = choice.options;
    Img_Log_save_folder_path = choice.strip;
    Img_Log_save_folder = choice.picture;
    TB_LogSaveFilePath = choice.box;
    CB_LogSave_subFolder =
        ui::AddCheckBox(page, "CB_LogSave_subFolder", QStringLiteral("コメントをサブフォルダにして保存する"),
                        240 - kPageLeft, 1830 - kPageTop);

    QGroupBox* recorder =
        ui::AddFrame(page, "Frame_Recorder", QStringLiteral(" 録画機能 "), 90 - kPageLeft, 2325 - kPageTop, 6000, 1605);
    rec_mode_group_ = new QButtonGroup(this);
    // Each recorder option's array index is its code, though code 2 is created second so that it
    // sits beside code 0 on the first row.
    RB_Rec_mode[0] = ui::AddOption(recorder, rec_mode_group_, 0, "RB_Rec_mode_0", QStringLiteral("無効"), 105, 270);
    RB_Rec_mode[2] = ui::AddOption(recorder, rec_mode_group_, 2, "RB_Rec_mode_2",
                                   QStringLiteral("Panorama Snapshot を有効にする"), 975, 270);
    RB_Rec_mode[1] =
        ui::AddOption(recorder, rec_mode_group_, 1, "RB_Rec_mode_1", QStringLiteral("録画機能を有効にする"), 105, 555);
    ui::AddLabel(recorder, QStringLiteral("録画機能は、開発中のβ版です。フリーズ等が発生する場合があります。"), 225,
                 855);
    ui::AddLabel(recorder, QStringLiteral("再生には VLC media player (https://www.videolan.org/)"), 225, 1095);
    ui::AddLabel(recorder, QStringLiteral("WindowsMediaPlayerでは再生できません。"), 225, 1335);
}

void FormGraphSetting::BuildTimeBase() {
    // These fields sit on the dialog itself, under the tab control, so they apply to every
    // channel.
    QLabel* trigger = ui::AddLabel(this, "Trigger", 405, 4215);
    QLabel* position = ui::AddLabel(this, "Position", 405, 4380);
    TB_Position_div = ui::AddTextBox(this, "TB_Position_div", 1050, 4260, 435, 255);
    TB_Position_div->setAlignment(Qt::AlignCenter);
    QLabel* time_div = ui::AddLabel(this, "Time/div", 3390, 4245);
    TB_time_div = ui::AddTextBox(this, "TB_time_div", 4140, 4185, 765, 300);
    Cmb_time_div_unit = new QComboBox(this);
    Cmb_time_div_unit->setObjectName("Cmb_time_div_unit");
    ui::PlaceTwips(Cmb_time_div_unit, 4965, 4185, 810, 300);
    // activated is emitted only on a user's choice, so setting the index in read_setting does not
    // convert the text.
    connect(Cmb_time_div_unit, &QComboBox::activated, this, &FormGraphSetting::Cmb_time_div_unit_Click);
    for (QLabel* caption : {trigger, position, time_div}) ui::FitCaption(caption);
}

// Only channels 1 .. min(t_ch_MAX, 6) are filled, channel n into index n - 1. With a t_ch_MAX of
// 4, tabs Ch 5 and Ch 6 keep what they showed.
void FormGraphSetting::read_setting() {
    const scope::Oscilloscope& osc = OscilloDB_;
    setWindowTitle(QString::fromStdString(device_.Application_title) + " - Oscillo Configuration - ");
    const int channels = std::min(osc.t_ch_MAX, kChannels);
    for (int n = 1; n <= channels; ++n) {
        const int i = n - 1;
        ui::SetCheckValue(CB_ch_Enable[i], osc.sch_ch_Enable(n));
        TB_Volt_div[i]->setText(Number(osc.sch_Volt_div(n)));
        TB_Trigger_Value[i]->setText(Number(osc.sch_Trigger_Value(n)));
        TB_Threshold_Value[i]->setText(Number(osc.sch_Threshold_Value(n)));
        Bt_LineColor[i]->setBackColor(osc.sch_LineColor(n));
        TB_GND_div[i]->setText(Decimal(osc.sch_GND_div(n)));
        ui::SetCheckValue(CB_Trigger[i], osc.sch_Trigger(n));
        ShowCode(groups_[i].trigger_mode, osc.sch_Triggermode(n));
        TB_Single_Count[i]->setText(Decimal(osc.sch_Single_Count(n)));
        TB_Delay_time[i]->setText(Decimal(osc.sch_Delay_time(n)));
        ShowCode(groups_[i].trigger_type, osc.sch_TriggerType(n));
        ui::SetCheckValue(CB_Ch_Snapshot[i], osc.sch_Ch_Snapshot(n));
        ShowCode(groups_[i].value_type, osc.sch_value_type(n));
    }
    TB_Position_div->setText(Decimal(osc.sch_Position_div));

    // A unit code that a damaged settings file left outside ms, sec and min shows ms.
    const int unit = osc.sch_time_div_unit >= 0 && osc.sch_time_div_unit <= 2 ? osc.sch_time_div_unit : 0;
    {
        // The list is cleared before it is refilled, so a second read after Reset does not add the
        // units twice; signals stay blocked meanwhile.
        const QSignalBlocker blocker(Cmb_time_div_unit);
        Cmb_time_div_unit->clear();
        Cmb_time_div_unit->addItem("ms", 0);
        Cmb_time_div_unit->addItem("sec", 1);
        Cmb_time_div_unit->addItem("min", 2);
        Cmb_time_div_unit->setCurrentIndex(unit);
    }
    // From here on, the box is read in this unit, and a unit change converts from it.
    time_div_unit_shown_ = unit;
    // In ms the stored integer is shown as is; in sec a stored 1500 shows as 1.5.
    TB_time_div->setText(unit == 0 ? Decimal(osc.sch_time_div) : Number(ConvertTimeDiv(osc.sch_time_div, 0, unit)));

    ShowCode(rec_mode_group_, osc.t_Recorder);
    ShowCode(folder_mode_group_, osc.t_LogSaveFilePath_mode);
    TB_LogSaveFilePath->setFolder(osc.t_LogSaveFilePath);
    // Any other stored value leaves the check box as it was.
    if (osc.t_LogSave_subFolder == 0 || osc.t_LogSave_subFolder == 1) {
        ui::SetCheckValue(CB_LogSave_subFolder, osc.t_LogSave_subFolder);
    }
}

// The fallback is the stored ms value expressed in the wanted unit. For example, a stored 1500
// read in sec falls back to 1.5 when the box holds no valid time between kUnitMin and kUnitMax for
// sec.
double FormGraphSetting::TimeDivIn(int unit) const {
    const double stored = ConvertTimeDiv(OscilloDB_.sch_time_div, 0, unit);
    return common::DoubleField(Text(TB_time_div), stored, false, kUnitMin[unit], kUnitMax[unit]);
}

// The text is read in the unit it was shown in, falling back to the stored value, and then
// converted: 2 in sec becomes 0.0333 in min. The model stays unchanged until OK.
void FormGraphSetting::Cmb_time_div_unit_Click() {
    const int m = Cmb_time_div_unit->currentData().toInt();
    TB_time_div->setText(Number(ConvertTimeDiv(TimeDivIn(time_div_unit_shown_), time_div_unit_shown_, m)));
    time_div_unit_shown_ = m;
}

void FormGraphSetting::Bt_LineColor_Click(int index) {
    // When the picker yields no colour, the button keeps its own; a picked colour reaches the
    // model only on OK, through backColor().
    if (const auto color = ui::PickColor(this)) Bt_LineColor[index]->setBackColor(*color);
}

// Channels are written back over the same range that read_setting filled. Each text field goes
// through LongField or DoubleField with its limits, and all but GND fall back to the model's
// current value. GND falls back to 0 within 0 .. 7; the delay is limited to 0 .. 3600000 ms and
// the single count to 1 .. 9999.
void FormGraphSetting::Bt_OK_Click() {
    scope::Oscilloscope& osc = OscilloDB_;
    const int channels = std::min(osc.t_ch_MAX, kChannels);
    for (int n = 1; n <= channels; ++n) {
        const int i = n - 1;
        osc.sch_ch_Enable(n) = ui::CheckValue(CB_ch_Enable[i]);
        osc.sch_LineColor(n) = Bt_LineColor[i]->backColor();
        osc.sch_GND_div(n) = common::LongField(Text(TB_GND_div[i]), 0, 0, 7);
        osc.sch_Volt_div(n) = common::DoubleField(Text(TB_Volt_div[i]), osc.sch_Volt_div(n), true, -99999, 99999);
        osc.sch_Trigger(n) = ui::CheckValue(CB_Trigger[i]);
        StoreCode(groups_[i].trigger_mode, osc.sch_Triggermode(n));
        osc.sch_Single_Count(n) = common::LongField(Text(TB_Single_Count[i]), osc.sch_Single_Count(n), 1, 9999);
        osc.sch_Delay_time(n) = common::LongField(Text(TB_Delay_time[i]), osc.sch_Delay_time(n), 0, 3600000);
        osc.sch_Trigger_Value(n) =
            common::DoubleField(Text(TB_Trigger_Value[i]), osc.sch_Trigger_Value(n), false, -99999, 99999);
        osc.sch_Threshold_Value(n) =
            common::DoubleField(Text(TB_Threshold_Value[i]), osc.sch_Threshold_Value(n), false, -99999, 99999);
        StoreCode(groups_[i].trigger_type, osc.sch_TriggerType(n));
        osc.sch_Ch_Snapshot(n) = ui::CheckValue(CB_Ch_Snapshot[i]);
        StoreCode(groups_[i].value_type, osc.sch_value_type(n));
    }
    // The trigger position is kept in 0 .. 17, falling back to its stored value.
    osc.sch_Position_div = common::LongField(Text(TB_Position_div), osc.sch_Position_div, 0, 17);

    // Only a unit in 0 .. 2 is stored, and only when the entry read in that unit reaches its
    // minimum; otherwise the time and the unit both keep their stored values.
    const int u = Cmb_time_div_unit->currentData().toInt();
    if (u >= 0 && u <= 2) {
        const double r = TimeDivIn(u);
        if (r >= kUnitMin[u]) {
            // The ms value is rounded half-even and saturated to int32: 2.5 min becomes 150000 ms,
            // and 1.5 sec becomes 1500.
            osc.sch_time_div = common::ToInt32HalfEvenSaturated(ConvertTimeDiv(r, u, 0));
            osc.sch_time_div_unit = u;
        }
    }

    StoreCode(rec_mode_group_, osc.t_Recorder);
    StoreCode(folder_mode_group_, osc.t_LogSaveFilePath_mode);
    osc.t_LogSaveFilePath = TB_LogSaveFilePath->folder();
    osc.t_LogSave_subFolder = ui::CheckValue(CB_LogSave_subFolder);
    // The redraw follows every write to the model, so the oscilloscope background is drawn from
    // the new settings before the dialog closes.
    draw_Graph_zero_();
    accept();
}

// Anything but OK leaves everything as it was. After OK, the model takes its defaults at once and
// the controls are refilled; a later Cancel does not undo this, and the background is not redrawn
// here.
void FormGraphSetting::Bt_Reset_Click() {
    const QString title = QString::fromStdString(device_.Application_title);
    const int answer = win::MsgBox(QStringLiteral("オシロの設定を初期化します。\r\nよろしいですか？"),
                                   win::vbOKCancel | win::vbExclamation, title);
    if (answer != win::vbOK) return;
    OscilloDB_.Param_ALL_Default();
    read_setting();
    win::MsgBox(QStringLiteral("初期化を完了しました\r\n"), win::vbOKCancel, title);
}
