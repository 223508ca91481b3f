/*
 * Builds the parts that every monitor window design has in common, and does nothing on user input.
 * The constructor sets the window flags and colour, then builds the menu bar and the connection
 * controls on a separate client widget. A derived design places those controls and calls
 * SetClientSizeTwips, which stacks the client area under the menu bar and fixes the window's size.
 * MonitorWindow then wires the controls and restyles some of them, for example the comment box's
 * colours.
 */
#include "monitor/monitor_window_design.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/colors.h"
#include "platform/ui/controls.h"
#include "platform/ui/fitted_line_edit.h"
#include "platform/ui/geometry.h"
#include "platform/ui/look.h"
#include "platform/ui/picture_button.h"

namespace {

// The comment box's design back colour, in 0x00BBGGRR form; MonitorWindow replaces it with its own
// when it loads.
constexpr std::uint32_t kCommentDesignBack = 0x00C0C0C0;
// The comment box takes at most 50 characters.
constexpr int kCommentCharacters = 50;

// A text box of the status line: no border, locked, white on grey; its text always shows whole.
QLineEdit* InfoBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new ui::FittedLineEdit(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setFrame(false);
    ui::SetLocked(box, true);
    ui::SetBackColor(box, ui::kGrey);
    ui::SetForeColor(box, ui::kWhite);
    return box;
}

}  // namespace

// Also used as the caption's tooltip text, as the header states.
const QString MonitorWindowDesign::kProtocolTip =
    QStringLiteral("【通信モード】　通信速度の設定は、[ツール(T)] - [共通設定(S)] で変更できます");

// CustomizeWindowHint turns off Qt's default title-bar buttons, so only the hints listed here
// apply. There is never a maximize button, and a minimize button appears only when look asks for
// it.
MonitorWindowDesign::MonitorWindowDesign(const Look& look)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint |
                           (look.minimize_button ? Qt::WindowMinimizeButtonHint : Qt::WindowType(0))),
      client_(new QWidget(this)) {
    setObjectName(look.name);
    ui::SetBackColor(this, look.window_back);
    // Its owner, the start-up window, is never shown: the screen's centre then.
    ui::CenterWhenFirstShown(this, nullptr);
    client_->setObjectName(QStringLiteral("ClientArea"));
    // The menus are built before the controls; both only create widgets, and nothing is placed
    // until the derived design does so.
    BuildMenus(look.oscilloscope_settings);
    BuildConnectionControls(look);
}

void MonitorWindowDesign::SetClientSizeTwips(int width, int height) {
    // The menu bar keeps its height when its menus are hidden, so nothing on the client area moves.
    const int menu_height = MenuBar->sizeHint().height();
    // The bar spans the client width converted from twips, and its height is its own size hint,
    // not a twips value.
    MenuBar->setGeometry(0, 0, ui::TwipsToPixels(width), menu_height);
    ui::SetClientSizeTwips(client_, width, height, ui::Border::Fixed);
    client_->move(0, menu_height);
    // The window gets the client width and the menu height plus the client height: a 20-pixel bar
    // over a 300-pixel client gives a window 320 pixels high.
    setFixedSize(client_->width(), menu_height + client_->height());
}

void MonitorWindowDesign::BuildMenus(bool oscilloscope_settings) {
    MenuBar = new QMenuBar(this);
    MenuBar->setObjectName(QStringLiteral("MenuBar"));
    // A non-native bar stays inside the window, so its height is part of the layout above.
    MenuBar->setNativeMenuBar(false);

    menu_file = MenuBar->addMenu(QStringLiteral("ファイル(&F)"));
    menu_file_import = menu_file->addAction(QStringLiteral("設定をインポート(&i)"));
    menu_file_export = menu_file->addMenu(QStringLiteral("設定をエクスポート"));
    menu_file_export_csv = menu_file_export->addAction(QStringLiteral("csv形式(&C)"));
    menu_file_export_excel = menu_file_export->addAction(QStringLiteral("Excel形式(&E)"));
    menu_file_close = menu_file->addAction(QStringLiteral("終了(&X)"));
    // Import and export exist on every window but start hidden.
    menu_file_import->setVisible(false);
    menu_file_export->menuAction()->setVisible(false);

    menu_tool = MenuBar->addMenu(QStringLiteral("ツール(&T)"));
    menu_common_setting = menu_tool->addAction(QStringLiteral("共通設定(&S)"));
    menu_opt_function1 = menu_tool->addAction(QStringLiteral("Ch設定"));
    // Without the flag, menu_opt_function2 stays nullptr, so any code using it must check it
    // first.
    if (oscilloscope_settings) {
        menu_opt_function2 = menu_tool->addAction(QStringLiteral("オシロスコープ設定"));
        menu_opt_function2->setObjectName(QStringLiteral("menu_opt_function2"));
    }

    menu_help = MenuBar->addMenu(QStringLiteral("ヘルプ(&H)"));
    menu_help_version = menu_help->addAction(QStringLiteral("バージョン情報(&A)"));

    // The object names match the member names, so each item can be found by name.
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
    ui::UseStandardMenuColours(MenuBar);
}

void MonitorWindowDesign::SetMenusShown(bool shown) {
    // Disabling as well as hiding keeps a menu's access key from opening it while the menus are
    // off during a session.
    for (QMenu* menu : {menu_file, menu_tool, menu_help}) {
        menu->menuAction()->setVisible(shown);
        menu->menuAction()->setEnabled(shown);
    }
}

void MonitorWindowDesign::BuildConnectionControls(const Look& look) {
    // The buttons get no face here; the monitor window sets their faces to match their enabled
    // state.
    Pic_Connect = new ui::PictureButton(client_);
    Pic_Connect->setObjectName(QStringLiteral("Pic_Connect"));
    Pic_Disconnect = new ui::PictureButton(client_);
    Pic_Disconnect->setObjectName(QStringLiteral("Pic_Disconnect"));

    Cmb_Serect_Device = new QComboBox(client_);
    Cmb_Serect_Device->setObjectName(QStringLiteral("Cmb_Serect_Device"));
    // The list only offers fixed entries and never takes typed text.
    Cmb_Serect_Device->setEditable(false);
    ui::SetBackColor(Cmb_Serect_Device, look.device_list_back);
    ui::SetForeColor(Cmb_Serect_Device, look.device_list_text);

    TB_ODB_Hard_Version = InfoBox(client_, "TB_ODB_Hard_Version", QStringLiteral("Nothing"));
    TB_Status = InfoBox(client_, "TB_Status", QString());
    // The protocol box starts as "---", the same text Connect puts back after each session.
    TB_Protocol = InfoBox(client_, "TB_Protocol", QStringLiteral("---"));
    ui::SetToolTip(TB_Protocol, kProtocolTip);

    TB_LogComment = new QLineEdit(client_);
    TB_LogComment->setObjectName(QStringLiteral("TB_LogComment"));
    // A fresh comment box is black on the design's back colour until MonitorWindow styles it.
    ui::SetMaxLength(TB_LogComment, kCommentCharacters);
    ui::SetBackColor(TB_LogComment, kCommentDesignBack);
    ui::SetForeColor(TB_LogComment, ui::kBlack);
}
