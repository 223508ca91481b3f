/*
 * Builds and runs the channel settings dialog for fifty channel definitions, one framed row of
 * controls per channel on the tab that TabOfChannel picks. read_setting copies the settings object
 * into the controls. Bt_OK_Click parses, range-checks and stores every field back, then
 * ApplyToOwner restyles the owner's visible channel cells and redraws the oscilloscope background
 * before the dialog is accepted. The conversion button ids are the stored conversion values in
 * both directions.
 */
#include "monitor/form_option1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>

#include "acquisition/channel_cells.h"
#include "acquisition/form_view.h"
#include "common/dialog_field.h"
#include "common/number_text.h"
#include "common/text.h"
#include "monitor/channel_look.h"
#include "monitor/form_help.h"
#include "platform/ui/caption_fit.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/row_tabs.h"
#include "platform/ui/storable_text.h"
#include "settings/elm327_info.h"

namespace {

// Places on the tabs are designed from the top of the tab control, whose two rows of tabs end here.
constexpr int kTabsTop = 600;
// Ten tabs at five to a row give two rows; five is also the number of channel frames on each tab.
constexpr int kTabsPerRow = 5;
// Top of each of the five channel frames on a tab, in twips from the dialog's top; BuildChannel
// subtracts kTabsTop, so the first frame sits 75 twips into its page.
constexpr int kFrameTops[] = {675, 2100, 3525, 4950, 6375};
constexpr int kCommentCharacters = 50;

// Largest 11-bit standard identifier and largest 29-bit extended identifier; they bound both the
// shown text and the parsed input.
constexpr int32_t kStandardIdMax = 0x7FF;
constexpr int32_t kExtendedIdMax = 0x1FFFFFFF;

QString FromUtf8(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string Text(const QLineEdit* box) { return box->text().toStdString(); }

// An identifier in its format's hexadecimal digits, or 700 + i (decimal) when the format cannot
// show it.
QString IdentifierText(int32_t id, bool extended, int i) {
    const int32_t max = extended ? kExtendedIdMax : kStandardIdMax;
    // Zero, negative and too-large values all take the fallback, so channel index 3 with no valid
    // identifier shows 703.
    if (id < 1 || id > max) return QString::number(700 + i);
    // Zero-padded upper-case hex of the format's width: 0x1A standard gives 01A, and the same
    // value extended gives 0000001A.
    return QStringLiteral("%1").arg(id, extended ? 8 : 3, 16, QChar('0')).toUpper();
}

// A stored value outside 0..max shows as 0; a start byte of 9 shows 0.
QString DecimalIn(int32_t value, int32_t max) { return QString::number(value >= 0 && value <= max ? value : 0); }

QLabel* AddFormulaLabel(QWidget* frame, const QString& text, int left, int top, double points) {
    QLabel* label = ui::AddLabel(frame, text, left, top);
    QFont font = label->font();
    font.setPointSizeF(points);
    label->setFont(font);
    label->adjustSize();
    return label;
}

}  // namespace

FormOption1::FormOption1(FormView& owner, Links links)
    : ui::OwnedDialog(owner.Window(), Placement::CentreOnScreen), obj_Form(&owner), links_(std::move(links)) {
    setObjectName("FormOption1");
    ui::SetClientSizeTwips(this, 13005, 8445, ui::Border::Sizable);

    // The tab strip's row height is half of kTabsTop, so its two rows fill the 600 twips that the
    // frame placements leave above them.
    SSTab1 = new ui::RowTabs(kTabsPerRow, ui::TwipsToPixels(kTabsTop / 2), this);
    SSTab1->setObjectName("SSTab1");
    ui::PlaceTwips(SSTab1, 0, 0, 13020, 7850);
    std::array<QWidget*, 10> pages{};
    for (int k = 0; k < 10; ++k) {
        pages[k] = new QWidget;
        // Top-row tabs 0..4 start at channels 1, 11, 21, 31, 41 and bottom-row tabs 5..9 at 6, 16,
        // 26, 36, 46, so tab 5 reads Ch6 ～ Ch10.
        const int first = k < 5 ? 10 * k + 1 : 10 * (k - 5) + 6;
        SSTab1->addTab(pages[k], QStringLiteral("Ch%1 ～ Ch%2").arg(first).arg(first + 4));
    }
    for (int i = 0; i < kChannels; ++i) BuildChannel(pages[TabOfChannel(i)], i);

    Bt_OK = ui::AddButton(this, "Bt_OK", "OK", 4680, 7920, 1695, 420);
    Bt_Cancell = ui::AddButton(this, "Bt_Cancell", QStringLiteral("キャンセル"), 6600, 7920, 1680, 420);
    Img_Help_Setting = ui::AddPictureButton(this, "Img_Help_Setting", 202, 480, 7920, 285, 285);
    connect(Bt_OK, &QPushButton::clicked, this, &FormOption1::Bt_OK_Click);
    connect(Bt_Cancell, &QPushButton::clicked, this, &QDialog::reject);
    connect(Img_Help_Setting, &ui::PictureButton::clicked, this,
            [this] { HelpWizard::Show_Help(2, links_.help.load); });
    ui::KeepOptionsApart(this);
}

int FormOption1::TabOfChannel(int i) {
    // Blocks of five alternate between the rows: index 7 is in block 1 and goes to tab 5 (Ch6 ～
    // Ch10), while index 23 is in block 4 and goes to tab 2.
    const int block = i / 5;
    return block % 2 == 0 ? block / 2 : block / 2 + 5;
}

void FormOption1::BuildChannel(QWidget* page, int i) {
    const QString n = QString::number(i);
    const int number = i + 1;
    // The frame's slot on its tab is i % 5; index 7 uses slot 2 and so sits at 3525 - 600 = 2925
    // twips down its page.
    QGroupBox* frame = FrameCanSet[i] = ui::AddFrame(page, "FrameCanSet_" + n, QStringLiteral("Ch%1　　 ").arg(number),
                                                     105, kFrameTops[i % 5] - kTabsTop, 12660, 1350);

    CB_ch_on[i] = ui::AddCheckBox(frame, "CB_ch_on_" + n, QString(), number < 10 ? 495 : 585, 0, 210, 240);
    QLabel* const ex = ui::AddLabel(frame, "EX", 120, 240);
    CB_Extend[i] = ui::AddCheckBox(frame, "CB_Extend_" + n, QString(), 140, 400);

    auto number_box = [&](const char* name, int left, int top, int width, int height, const QString& tip) {
        QLineEdit* box = ui::AddTextBox(frame, QString::fromLatin1(name) + "_" + n, left, top, width, height);
        ui::SetHalfWidthInput(box);
        ui::SetToolTip(box, tip);
        return box;
    };
    QLabel* const can_id = ui::AddLabel(frame, "CAN ID", 900, 180);
    TB_CAN_ID[i] = number_box("TB_CAN_ID", 480, 330, 1260, 285, QStringLiteral("16進数 1～7FF 半角入力"));
    QLabel* const byte = ui::AddLabel(frame, "Byte", 1870, 165);
    TB_StartByte[i] = number_box("TB_StartByte", 1850, 330, 375, 285, QStringLiteral("10進数 1～8  半角入力"));
    QLabel* const bit = ui::AddLabel(frame, "Bit", 2380, 165);
    TB_StartBit[i] = number_box("TB_StartBit", 2300, 330, 375, 285, QStringLiteral("10進数 1～8  半角入力"));
    QLabel* const length = ui::AddLabel(frame, "Length", 2710, 165);
    TB_Length[i] = number_box("TB_Length", 2750, 330, 375, 285, QStringLiteral("10進数 1～64  半角入力"));

    // With the two boxes they read as the formula f(x) = x × factor + offset.
    AddFormulaLabel(frame, QStringLiteral("ｆ"), 3210, 285, 14.25);
    AddFormulaLabel(frame, QStringLiteral("(χ)"), 3315, 390, 9);
    AddFormulaLabel(frame, QStringLiteral("＝"), 3615, 360, 9);
    AddFormulaLabel(frame, QStringLiteral("χ"), 3795, 285, 12);
    AddFormulaLabel(frame, QStringLiteral("×"), 4020, 360, 9);
    TB_multiply[i] = number_box("TB_multiply", 4230, 285, 915, 285, QStringLiteral("10進数 半角入力"));
    AddFormulaLabel(frame, QStringLiteral("＋"), 5130, 315, 12);
    TB_addition[i] = number_box("TB_addition", 5385, 285, 915, 285, QStringLiteral("10進数 半角入力"));

    QLabel* const comment = ui::AddLabel(frame, QStringLiteral("コメント"), 150, 735);
    TB_Comment[i] = ui::AddTextBox(frame, "TB_Comment_" + n, 710, 660, 2220, 285);
    ui::RefuseUnstorableInput(TB_Comment[i], FromUtf8(obj_Form->device->Application_title));

    // Button ids 0, 1 and 2 are the stored conversion values; read_setting selects by id and
    // Bt_OK_Click stores checkedId.
    conversion_[i] = new QButtonGroup(this);
    RB_Conversion_a[i] =
        ui::AddOption(frame, conversion_[i], 0, "RB_Conversion_a_" + n, QStringLiteral("補正なし"), 3105, 675);
    RB_Conversion_b[i] =
        ui::AddOption(frame, conversion_[i], 1, "RB_Conversion_b_" + n, QStringLiteral("先頭符号"), 4110, 690);
    RB_Conversion_c[i] =
        ui::AddOption(frame, conversion_[i], 2, "RB_Conversion_c_" + n, QStringLiteral("２の補数"), 5145, 690);
    RB_Conversion_a[i]->setChecked(true);

    CB_round_On[i] = ui::AddCheckBox(frame, "CB_round_On_" + n, QString(), 120, 1065);
    ui::AddLabel(frame, QStringLiteral("小数点丸め"), 350, 1060);
    TB_round_value[i] = number_box("TB_round_value", 1290, 1005, 345, 270, QStringLiteral("10進数 1～10  半角入力"));
    ui::AddLabel(frame, QStringLiteral("桁目"), 1650, 1065);
    ui::AddLabel(frame, QStringLiteral("フォント"), 2195, 1065);
    TB_Font_size[i] = number_box("TB_Font_size", 2795, 1005, 345, 270, QStringLiteral("10進数 8～64  半角入力"));

    Bt_FontColor_Dialog[i] = new ui::ColorButton(frame);
    Bt_FontColor_Dialog[i]->setObjectName("Bt_FontColor_Dialog_" + n);
    ui::PlaceTwips(Bt_FontColor_Dialog[i], 3200, 1005, 330, 270);
    QLabel* back_label = ui::AddLabel(frame, QStringLiteral("背景色"), 3725, 1065, 540, 210);
    back_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Bt_BackColor_Dialog[i] = new ui::ColorButton(frame);
    Bt_BackColor_Dialog[i]->setObjectName("Bt_BackColor_Dialog_" + n);
    ui::PlaceTwips(Bt_BackColor_Dialog[i], 4310, 1005, 330, 270);
    for (ui::ColorButton* button : {Bt_FontColor_Dialog[i], Bt_BackColor_Dialog[i]}) {
        // The lambda captures the button, so one slot serves both colour buttons of every channel.
        connect(button, &QPushButton::clicked, this, [this, button] { ChooseColor(button); });
    }

    CB_analysis[i] = ui::AddCheckBox(frame, "CB_analysis_" + n, QStringLiteral("分析"), 8520, 1000, 690, 240);

    // The substitute font is taller and wider than the designed one: these captions would run
    // under the boxes beside and below them.
    for (QLabel* caption : {ex, can_id, byte, bit, length, comment}) ui::FitCaption(caption);
}

void FormOption1::read_setting() {
    const ELM327_Info& device = *obj_Form->device;
    setWindowTitle(FromUtf8(device.Application_title) + QStringLiteral("　　- Ch設定 -"));
    for (int i = 0; i < kChannels; ++i) {
        const auto c = static_cast<int16_t>(i);
        ui::SetCheckValue(CB_ch_on[i], device.ch_Enable(c));
        // Only a stored 1 counts as extended; any other value shows the identifier in the standard
        // format.
        const bool extended = device.ch_CanExtend(c) == 1;
        CB_Extend[i]->setChecked(extended);
        TB_CAN_ID[i]->setText(IdentifierText(device.ch_CanID(c), extended, i));
        TB_StartByte[i]->setText(DecimalIn(device.ch_StartByte(c), 8));
        TB_StartBit[i]->setText(DecimalIn(device.ch_StartBit(c), 8));
        TB_Length[i]->setText(DecimalIn(device.ch_DataLength(c), 64));
        TB_multiply[i]->setText(FromUtf8(common::NumberText(device.ch_multiply(c))));
        TB_addition[i]->setText(FromUtf8(common::NumberText(device.ch_addition(c))));
        // button returns nullptr for an id outside 0..2, which is how an unknown stored value is
        // detected.
        if (conversion_[i]->button(device.ch_Conversion(c)) != nullptr) {
            ui::SelectOption(*conversion_[i], device.ch_Conversion(c));
        } else {
            // A conversion this program does not know switches the channel off.
            ui::SelectOption(*conversion_[i], 0);
            CB_ch_on[i]->setChecked(false);
        }
        TB_Comment[i]->setText(FromUtf8(device.ch_comment(c)));
        ui::SetCheckValue(CB_round_On[i], device.ch_round_On(c));
        // Round value and font size are shown as stored, without the range checks the other fields
        // get.
        TB_round_value[i]->setText(QString::number(device.ch_round_value(c)));
        TB_Font_size[i]->setText(QString::number(device.ch_Font_size(c)));
        Bt_FontColor_Dialog[i]->setBackColor(static_cast<uint32_t>(device.ch_FontColor(c)));
        Bt_BackColor_Dialog[i]->setBackColor(static_cast<uint32_t>(device.ch_BackColor(c)));
        ui::SetCheckValue(CB_analysis[i], device.ch_analysis(c));
    }
}

void FormOption1::showEvent(QShowEvent* event) {
    ui::OwnedDialog::showEvent(event);
    // The controls are filled only on the first show; later shows keep what the controls hold.
    if (filled_) return;
    filled_ = true;
    read_setting();
}

void FormOption1::resizeEvent(QResizeEvent* event) {
    ui::OwnedDialog::resizeEvent(event);
    // A user resize discards unsaved edits by reloading from the settings; an event with an
    // unchanged size, or one before the first fill, does nothing.
    if (filled_ && event->spontaneous() && event->size() != event->oldSize()) read_setting();
}

void FormOption1::closing() { HideHelp(links_.help); }

void FormOption1::ChooseColor(ui::ColorButton* button) {
    // A cancelled picker gives no value, leaving the button's colour as it was.
    if (const auto color = ui::PickColor(this)) button->setBackColor(*color);
}

void FormOption1::Bt_OK_Click() {
    ELM327_Info& device = *obj_Form->device;
    for (int i = 0; i < kChannels; ++i) {
        const auto c = static_cast<int16_t>(i);
        device.ch_Enable(c) = ui::CheckValue(CB_ch_on[i]);
        device.ch_CanExtend(c) = ui::CheckValue(CB_Extend[i]);
        // The identifier range follows the extended flag stored on the line above, so this order
        // matters: extended allows up to 0x1FFFFFFF, standard up to 0x7FF.
        const int32_t id_max = device.ch_CanExtend(c) == 1 ? kExtendedIdMax : kStandardIdMax;
        // 0x700 + i is the fallback and 1..id_max the accepted range, in the same argument order
        // as the decimal fields below.
        device.ch_CanID(c) = common::HexField(Text(TB_CAN_ID[i]), 0x700 + i, 1, id_max);
        device.ch_StartByte(c) = common::LongField(Text(TB_StartByte[i]), 1, 1, 8);
        device.ch_StartBit(c) = common::LongField(Text(TB_StartBit[i]), 1, 1, 8);
        // Bits from the start position to the end of an 8-byte frame, bit 1 counting all 8 of its
        // byte: byte 1 bit 1 gives 56 + 8 = 64, and byte 3 bit 5 gives 40 + 4 = 44.
        const int32_t bits_left = 8 * (8 - device.ch_StartByte(c)) + (9 - device.ch_StartBit(c));
        // The length is cut to those bits so a field never runs past byte 8; a length of 20 at
        // byte 8 bit 1 is stored as 8.
        device.ch_DataLength(c) = std::min(common::LongField(Text(TB_Length[i]), 1, 1, 64), bits_left);
        device.ch_multiply(c) = common::DoubleField(Text(TB_multiply[i]), 1.0);
        device.ch_addition(c) = common::DoubleField(Text(TB_addition[i]), 0.0);
        // checkedId is -1 when no option is checked, which is stored as 0.
        device.ch_Conversion(c) = std::max(conversion_[i]->checkedId(), 0);
        // Blanks are trimmed before the cut, so they do not use up the 50 characters.
        device.ch_comment(c) = common::LeftCharacters(common::TrimBlanks(Text(TB_Comment[i])), kCommentCharacters);
        device.ch_round_On(c) = ui::CheckValue(CB_round_On[i]);
        device.ch_round_value(c) = common::LongField(Text(TB_round_value[i]), 1, 1, 10);
        device.ch_Font_size(c) = common::LongField(Text(TB_Font_size[i]), 26, 8, 64);
        device.ch_FontColor(c) = static_cast<int32_t>(Bt_FontColor_Dialog[i]->backColor());
        device.ch_BackColor(c) = static_cast<int32_t>(Bt_BackColor_Dialog[i]->backColor());
        device.ch_analysis(c) = ui::CheckValue(CB_analysis[i]);
    }
    // The look is applied before accept, so the owner's panel already shows it when the dialog
    // closes.
    ApplyToOwner();
    accept();
}

void FormOption1::ApplyToOwner() {
    const ELM327_Info& device = *obj_Form->device;
    // View 6 is the oscilloscope, which has no channel cells to restyle.
    if (ChannelCells* cells = obj_Form->Cells(); cells != nullptr && device.t_ViewCh != 6) {
        // Only the channels the view shows are restyled: an 8-channel view restyles indexes 0..7
        // even when the panel holds more cells.
        const int shown = std::min(device.t_ViewCh, cells->ChannelCount());
        for (int i = 0; i < shown; ++i) ApplyChannelLook(*cells, device, i);
    }
    // find_scope_window never loads the window, so an unloaded or hidden oscilloscope gets no
    // redraw.
    QWidget* scope = links_.find_scope_window ? links_.find_scope_window() : nullptr;
    if (scope != nullptr && scope->isVisible()) links_.draw_scope_background();
}
