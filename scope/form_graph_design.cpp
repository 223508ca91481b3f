#include "scope/form_graph_design.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/controls.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/pictures.h"
#include "scope/screen_view.h"

namespace scope {
namespace {

constexpr std::uint32_t kWindowBack = 0x00202020;
constexpr std::uint32_t kGrey = 0x00808080;
constexpr std::uint32_t kListBack = 0x00C0C0C0;
constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr std::uint32_t kBlack = 0x00000000;
constexpr int kClientWidth = 9330;
constexpr int kClientHeight = 5985;
constexpr int kCommentCharacters = 50;
// Faces of the capture buttons as the window opens.
constexpr int kScreenCopyFace = 210;
constexpr int kSnapshotFace = 212;

const QString kProtocolTip =
    QStringLiteral("【通信モード】　通信速度の設定は、[ツール(T)] - [共通設定(S)] で変更できます");

// A text box of the status line: no border, locked, white on grey.
QLineEdit* InfoBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setFrame(false);
    ui::SetLocked(box, true);
    ui::SetBackColor(box, kGrey);
    ui::SetForeColor(box, kWhite);
    return box;
}

ui::PictureButton* CaptureButton(QWidget* parent, const char* name, int face) {
    auto* button = new ui::PictureButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFace(ui::LoadResPicture(face));
    return button;
}

}  // namespace

FormGraphDesign::FormGraphDesign()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      client_(new QWidget(this)) {
    setObjectName(QStringLiteral("FormGraph"));
    ui::SetBackColor(this, kWindowBack);
    // Its owner, the start-up window, is never shown: the screen's centre then.
    ui::CenterWhenFirstShown(this, nullptr);
    client_->setObjectName(QStringLiteral("ClientArea"));
    BuildMenus();
    BuildControls();
    BuildLabels();

    // The menu bar keeps its height when its menus are hidden, so nothing on the client area moves.
    const int menu_height = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, ui::TwipsToPixels(kClientWidth), menu_height);
    ui::SetClientSizeTwips(client_, kClientWidth, kClientHeight, ui::Border::Fixed);
    client_->move(0, menu_height);
    setFixedSize(client_->width(), menu_height + client_->height());
}

void FormGraphDesign::BuildMenus() {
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
    menu_opt_function2 = menu_tool->addAction(QStringLiteral("オシロスコープ設定"));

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
    menu_opt_function2->setObjectName(QStringLiteral("menu_opt_function2"));
    menu_help->setObjectName(QStringLiteral("menu_help"));
    menu_help_version->setObjectName(QStringLiteral("menu_help_version"));
}

void FormGraphDesign::SetMenusShown(bool shown) {
    for (QMenu* menu : {menu_file, menu_tool, menu_help}) {
        menu->menuAction()->setVisible(shown);
        menu->menuAction()->setEnabled(shown);
    }
}

void FormGraphDesign::BuildControls() {
    Pic_Connect = new ui::PictureButton(client_);
    Pic_Connect->setObjectName(QStringLiteral("Pic_Connect"));
    ui::PlaceTwips(Pic_Connect, 120, 120, 870, 405);
    Pic_Disconnect = new ui::PictureButton(client_);
    Pic_Disconnect->setObjectName(QStringLiteral("Pic_Disconnect"));
    ui::PlaceTwips(Pic_Disconnect, 120, 600, 885, 405);

    TB_Status = InfoBox(client_, "TB_Status", QString());
    ui::PlaceTwips(TB_Status, 2280, 120, 2430, 195);

    Cmb_Serect_Device = new QComboBox(client_);
    Cmb_Serect_Device->setObjectName(QStringLiteral("Cmb_Serect_Device"));
    Cmb_Serect_Device->setEditable(false);
    ui::SetBackColor(Cmb_Serect_Device, kListBack);
    ui::SetForeColor(Cmb_Serect_Device, kBlack);
    ui::PlaceTwips(Cmb_Serect_Device, 5760, 75, 3135, 300);

    TB_ODB_Hard_Version = InfoBox(client_, "TB_ODB_Hard_Version", QStringLiteral("Nothing"));
    ui::PlaceTwips(TB_ODB_Hard_Version, 2130, 480, 4590, 195);
    TB_Protocol = InfoBox(client_, "TB_Protocol", QStringLiteral("---"));
    ui::SetToolTip(TB_Protocol, kProtocolTip);
    ui::PlaceTwips(TB_Protocol, 7200, 720, 1155, 195);

    TB_LogComment = new QLineEdit(client_);
    TB_LogComment->setObjectName(QStringLiteral("TB_LogComment"));
    TB_LogComment->setMaxLength(kCommentCharacters);
    ui::SetForeColor(TB_LogComment, kBlack);
    ui::PlaceTwips(TB_LogComment, 1995, 720, 4740, 240);

    PIC_Graph = new ScreenView(client_);
    PIC_Graph->setObjectName(QStringLiteral("PIC_Graph"));
    ui::PlaceTwips(PIC_Graph, 30, 1080, 7860, 4800);

    PIC_ScreenCopy = CaptureButton(client_, "PIC_ScreenCopy", kScreenCopyFace);
    ui::PlaceTwips(PIC_ScreenCopy, 8160, 1320, 825, 555);
    PIC_Snapshot = CaptureButton(client_, "PIC_Snapshot", kSnapshotFace);
    ui::PlaceTwips(PIC_Snapshot, 8160, 2280, 825, 555);
}

void FormGraphDesign::BuildLabels() {
    struct Caption {
        QString text;
        int left, top, width, height;  // width 0: sized to the text
        Qt::Alignment alignment;
    };
    const Caption captions[] = {
        {QStringLiteral("通信速度"), 7200, 480, 855, 210, Qt::AlignRight},
        {QStringLiteral("機器No."), 5040, 120, 0, 0, Qt::AlignHCenter},
        {QStringLiteral("機器情報"), 1320, 495, 0, 0, Qt::AlignRight},
        {QStringLiteral("ステータス"), 1320, 120, 855, 210, Qt::AlignRight},
        {QStringLiteral("コメント"), 1350, 765, 555, 210, Qt::AlignLeft},
    };
    for (size_t i = 0; i < Label1.size(); ++i) {
        const Caption& caption = captions[i];
        auto* label = new QLabel(caption.text, client_);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        label->setAlignment(caption.alignment | Qt::AlignTop);
        ui::SetBackColor(label, kWindowBack);
        ui::SetForeColor(label, kWhite);
        if (caption.width > 0) {
            ui::PlaceTwips(label, caption.left, caption.top, caption.width, caption.height);
        } else {
            ui::PlaceTwips(label, caption.left, caption.top, 0, 0);
            label->adjustSize();
        }
        Label1[i] = label;
    }
    ui::SetToolTip(Label1[0], kProtocolTip);
}

}  // namespace scope
