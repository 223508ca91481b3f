#include "monitor/channel_panel_design.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/look.h"
#include "platform/ui/picture_button.h"

namespace {

constexpr std::uint32_t kWindowBack = 0x00404040;
constexpr std::uint32_t kGrey = 0x00808080;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kCommentDesignBack = 0x00C0C0C0;
constexpr std::uint32_t kMaximumColour = 0x008080FF;
constexpr std::uint32_t kMinimumColour = 0x00FFC0C0;
constexpr std::uint32_t kAverageColour = 0x0080FF80;
// The classic controls take font sizes up to this many points.
constexpr int kLargestFontPoints = 2160;

const QString kProtocolTip =
    QStringLiteral("【通信モード】　通信速度の設定は、[ツール(T)] - [共通設定(S)] で変更できます");
const QString kNoValue = QStringLiteral("---");

QString IndexedName(const char* name, int i) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i); }

void Place(QWidget* control, const panel::Box& box) { ui::PlaceTwips(control, box.left, box.top, box.width, box.height); }

// A control's own font at a size in points; 0 keeps the window's font.
void SetPoints(QWidget* control, double points) {
    if (points <= 0) return;
    QFont font(ui::kProportionalGothic);
    font.setPointSizeF(points);
    control->setFont(font);
}

// A text box of the panel's information line: no border, locked, white on grey.
QLineEdit* InfoBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setFrame(false);
    ui::SetLocked(box, true);
    ui::SetBackColor(box, kGrey);
    ui::SetForeColor(box, kWhite);
    return box;
}


}  // namespace

ChannelPanelDesign::ChannelPanelDesign(const panel::Layout& layout)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      layout_(layout),
      client_(new QWidget(this)) {
    setObjectName(QLatin1String(layout.name.data(), static_cast<qsizetype>(layout.name.size())));
    ui::SetBackColor(this, kWindowBack);
    ui::CenterWhenFirstShown(this, nullptr);
    client_->setObjectName(QStringLiteral("ClientArea"));
    BuildMenus();
    BuildSingleControls();
    BuildCells();
    BuildCaptionLabels();

    // The menu bar keeps its height when its menus are hidden, so nothing on the client area moves.
    const int menu_height = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, ui::TwipsToPixels(layout.client_width), menu_height);
    ui::SetClientSizeTwips(client_, layout.client_width, layout.client_height, ui::Border::Fixed);
    client_->move(0, menu_height);
    setFixedSize(client_->width(), menu_height + client_->height());
}

void ChannelPanelDesign::BuildMenus() {
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    MenuBar->setNativeMenuBar(false);

    menu_file = MenuBar->addMenu(QStringLiteral("ファイル(&F)"));
    menu_file_import = menu_file->addAction(QStringLiteral("設定をインポート(&i)"));
    menu_file_export = menu_file->addMenu(QStringLiteral("設定をエクスポート"));
    menu_file_export_csv = menu_file_export->addAction(QStringLiteral("csv形式(&C)"));
    menu_file_export_excel = menu_file_export->addAction(QStringLiteral("Excel形式(&E)"));
    menu_file_close = menu_file->addAction(QStringLiteral("終了(&X)"));
    menu_file_import->setVisible(false);
    menu_file_export->menuAction()->setVisible(false);

    menu_tool = MenuBar->addMenu(QStringLiteral("ツール(&T)"));
    menu_common_setting = menu_tool->addAction(QStringLiteral("共通設定(&S)"));
    menu_opt_function1 = menu_tool->addAction(QStringLiteral("Ch設定"));

    menu_help = MenuBar->addMenu(QStringLiteral("ヘルプ(&H)"));
    menu_help_version = menu_help->addAction(QStringLiteral("バージョン情報(&A)"));

    menu_file->setObjectName(QStringLiteral("menu_file"));
    menu_file_import->setObjectName(QStringLiteral("menu_file_import"));
    menu_file_export->setObjectName(QStringLiteral("menu_file_export"));
    menu_file_export_csv->setObjectName(QStringLiteral("menu_file_export_csv"));
    menu_file_export_excel->setObjectName(QStringLiteral("menu_file_export_excel"));
    menu_file_close->setObjectName(QStringLiteral("menu_file_close"));
    menu_tool->setObjectName(QStringLiteral("menu_tool"));
    menu_common_setting->setObjectName(QStringLiteral("menu_common_setting"));
    menu_opt_function1->setObjectName(QStringLiteral("menu_opt_function1"));
    menu_help->setObjectName(QStringLiteral("menu_help"));
    menu_help_version->setObjectName(QStringLiteral("menu_help_version"));
}

void ChannelPanelDesign::SetMenusShown(bool shown) {
    for (QMenu* menu : {menu_file, menu_tool, menu_help}) {
        menu->menuAction()->setVisible(shown);
        menu->menuAction()->setEnabled(shown);
    }
}

void ChannelPanelDesign::BuildSingleControls() {
    Pic_Connect = new ui::PictureButton(client_);
    Pic_Connect->setObjectName(QStringLiteral("Pic_Connect"));
    Place(Pic_Connect, layout_.connect);
    Pic_Disconnect = new ui::PictureButton(client_);
    Pic_Disconnect->setObjectName(QStringLiteral("Pic_Disconnect"));
    Place(Pic_Disconnect, layout_.disconnect);

    Cmb_Serect_Device = new QComboBox(client_);
    Cmb_Serect_Device->setObjectName(QStringLiteral("Cmb_Serect_Device"));
    Cmb_Serect_Device->setEditable(false);
    ui::SetBackColor(Cmb_Serect_Device, kGrey);
    ui::SetForeColor(Cmb_Serect_Device, kWhite);
    Place(Cmb_Serect_Device, layout_.device_list);

    TB_ODB_Hard_Version = InfoBox(client_, "TB_ODB_Hard_Version", QStringLiteral("Nothing"));
    Place(TB_ODB_Hard_Version, layout_.hardware);
    TB_Status = InfoBox(client_, "TB_Status", QString());
    Place(TB_Status, layout_.status);
    TB_Protocol = InfoBox(client_, "TB_Protocol", kNoValue);
    ui::SetToolTip(TB_Protocol, kProtocolTip);
    Place(TB_Protocol, layout_.protocol);

    TB_LogComment = new QLineEdit(client_);
    TB_LogComment->setObjectName(QStringLiteral("TB_LogComment"));
    ui::SetMaxLength(TB_LogComment, 50);
    ui::SetBackColor(TB_LogComment, kCommentDesignBack);
    ui::SetForeColor(TB_LogComment, kBlack);
    Place(TB_LogComment, layout_.comment);
}

void ChannelPanelDesign::BuildCells() {
    const int count = layout_.channels;
    // Created bottom to top: the cells first, the transparent labels over them, the lamps last.
    for (int i = 0; i < count; ++i) {
        auto* cell = new QLabel(client_);
        cell->setObjectName(IndexedName("Lb_View_BackColor", i));
        ui::SetBackColor(cell, kGrey);
        Place(cell, layout_.Cell(i));
        Lb_View_BackColor.push_back(cell);
    }
    struct TextLabel {
        std::vector<QLabel*>& controls;
        const char* name;
        const panel::CellControl& place;
        std::uint32_t colour;
        Qt::Alignment alignment;
    };
    const TextLabel labels[] = {
        {Lb_View_ch, "Lb_View_ch", layout_.value, kWhite, Qt::AlignRight},
        {Lb_View_ch_MAX, "Lb_View_ch_MAX", layout_.maximum, kMaximumColour, Qt::AlignRight},
        {Lb_View_ch_MIN, "Lb_View_ch_MIN", layout_.minimum, kMinimumColour, Qt::AlignRight},
        {Lb_View_ch_Avg, "Lb_View_ch_Avg", layout_.average, kAverageColour, Qt::AlignLeft},
    };
    for (int i = 0; i < count; ++i) {
        for (const TextLabel& kind : labels) {
            auto* label = new QLabel(kNoValue, client_);
            label->setObjectName(IndexedName(kind.name, i));
            label->setAlignment(kind.alignment | Qt::AlignTop);
            ui::SetForeColor(label, kind.colour);
            SetPoints(label, kind.place.points);
            Place(label, layout_.Place(kind.place, i));
            kind.controls.push_back(label);
        }
    }
    for (int i = 0; i < count; ++i) {
        auto* caption = new QLineEdit(QStringLiteral("Ch"), client_);
        caption->setObjectName(IndexedName("TB_View_Txt", i));
        ui::SetBackColor(caption, kGrey);
        ui::SetForeColor(caption, kWhite);
        SetPoints(caption, layout_.caption.points);
        Place(caption, layout_.Place(layout_.caption, i));
        TB_View_Txt.push_back(caption);

        auto* lamp = new QWidget(client_);
        lamp->setObjectName(IndexedName("Pic_ReceiveLED", i));
        ui::SetBackColor(lamp, kBlack);
        Place(lamp, layout_.Place(layout_.lamp, i));
        Pic_ReceiveLED.push_back(lamp);
    }
}

void ChannelPanelDesign::BuildCaptionLabels() {
    if (layout_.labels == nullptr) return;
    const panel::CaptionLabels& places = *layout_.labels;
    const std::pair<QString, panel::Box> labels[] = {
        {QStringLiteral("通信速度"), places.speed},      {QStringLiteral("機器No."), places.device},
        {QStringLiteral("機器情報"), places.info},       {QStringLiteral("ステータス"), places.status},
        {QStringLiteral("コメント"), places.comment},
    };
    for (const auto& [text, box] : labels) {
        auto* label = new QLabel(text, client_);
        label->setObjectName(IndexedName("Label1", static_cast<int>(Label1.size())));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ui::SetBackColor(label, kWindowBack);
        ui::SetForeColor(label, kWhite);
        Place(label, box);
        // The substitute font runs a little wider than the designed one: a caption keeps its end.
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
        Label1.push_back(label);
    }
    ui::SetToolTip(Label1.front(), kProtocolTip);
}

void ChannelPanelDesign::SetValueFontSize(int i, int points) {
    const bool usable = points >= 1 && points <= kLargestFontPoints;
    SetPoints(Lb_View_ch[i], usable ? points : layout_.value.points);
}
