/*
 * Checks the fixed design of the oscilloscope window that FormGraphDesign builds: a client area of
 * set size that cannot be resized, maximized or minimized, a dark background, each named control
 * at its rectangle, the label captions and colours, the read-only display boxes, the button
 * pictures, and the three menus with their visible entries. Each test builds its own window. Only
 * the menu test shows it, because hiding the menus is checked against where the graph sits in the
 * window.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/picture_button.h"
#include "platform/ui/pictures.h"
#include "scope/form_graph_design.h"
#include "scope/screen_view.h"
#include "tests/monitor/window_test.h"

namespace {

using scope::FormGraphDesign;

TEST(FormGraphDesignTest, ControlsStandAtTheirDesignedPlaces) {
    const FormGraphDesign window;
    // The client area is measured instead of the whole window, so frame and menu bar heights do
    // not enter the expected size.
    EXPECT_EQ(window.ClientArea()->size(), QSize(622, 399));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0x20, 0x20, 0x20));
    // Each entry pairs a child's object name with its expected x, y, width and height on the
    // client area.
    windowtest::ExpectPlaces(*window.ClientArea(), {{"Pic_Connect", {8, 8, 58, 27}},
                                                    {"Pic_Disconnect", {8, 40, 59, 27}},
                                                    {"Label1_3", {88, 8, 57, 14}},
                                                    {"TB_Status", {152, 8, 162, 13}},
                                                    {"Cmb_Serect_Device", {384, 5, 209, 20}},
                                                    {"TB_ODB_Hard_Version", {142, 32, 306, 13}},
                                                    {"Label1_0", {480, 32, 57, 14}},
                                                    {"TB_Protocol", {480, 48, 77, 13}},
                                                    {"Label1_4", {90, 51, 37, 14}},
                                                    {"TB_LogComment", {133, 48, 316, 16}},
                                                    {"PIC_Graph", {2, 72, 524, 320}},
                                                    {"PIC_ScreenCopy", {544, 88, 55, 37}},
                                                    {"PIC_Snapshot", {544, 152, 55, 37}}});
    // The labels sized to their texts keep their designed top-left corner.
    EXPECT_EQ(window.Label1[1]->pos(), QPoint(336, 8));
    EXPECT_EQ(window.Label1[2]->pos(), QPoint(88, 33));
    // All five labels are checked: the right edge of the inked text may not pass the label's
    // width, so a caption drawn in a wider substitute font still shows whole.
    for (const QLabel* label : window.Label1)
        EXPECT_LE(label->fontMetrics().tightBoundingRect(label->text()).right(), label->width())
            << label->objectName().toStdString() << " cuts its text";
}

TEST(FormGraphDesignTest, TextsFacesAndTooltips) {
    const FormGraphDesign window;
    // The captions are listed in index order, so Label1[i] must carry captions[i].
    const QStringList captions{"通信速度", "機器No.", "機器情報", "ステータス", "コメント"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(window.Label1[i]->text(), captions[i]);
        EXPECT_EQ(window.Label1[i]->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
    // The same tooltip string is expected on the first label and on the protocol box.
    const QString tip = "【通信モード】　通信速度の設定は、[ツール(T)] - [共通設定(S)] で変更できます";
    EXPECT_EQ(window.Label1[0]->toolTip(), tip);
    EXPECT_EQ(window.TB_Protocol->toolTip(), tip);
    EXPECT_EQ(window.TB_Protocol->text(), "---");
    EXPECT_EQ(window.TB_ODB_Hard_Version->text(), "Nothing");
    // The three display boxes share one look: read-only, no frame, grey base.
    for (const QLineEdit* box : {window.TB_Status, window.TB_ODB_Hard_Version, window.TB_Protocol}) {
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_FALSE(box->hasFrame());
        EXPECT_EQ(box->palette().color(QPalette::Base), QColor(0x80, 0x80, 0x80));
    }
    EXPECT_EQ(window.Cmb_Serect_Device->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    // Each button face must equal the picture loaded from the resources under the given number.
    EXPECT_EQ(window.PIC_ScreenCopy->face(), ui::LoadResPicture(210));
    EXPECT_EQ(window.PIC_Snapshot->face(), ui::LoadResPicture(212));
}

TEST(FormGraphDesignTest, MenusWithTheirEntries) {
    FormGraphDesign window;
    const std::pair<QMenu*, QStringList> menus[] = {
        {window.menu_file, {"終了(&X)"}},
        {window.menu_tool, {"共通設定(&S)", "Ch設定", "オシロスコープ設定"}},
        {window.menu_help, {"バージョン情報(&A)"}},
    };
    QStringList titles;
    // Only visible actions are collected, so hidden entries in a menu do not count; the visible
    // texts must match in order.
    for (const auto& [menu, entries] : menus) {
        titles << menu->title();
        QStringList shown;
        for (const QAction* action : menu->actions())
            if (action->isVisible()) shown << action->text();
        EXPECT_EQ(shown, entries) << menu->title().toStdString();
    }
    EXPECT_EQ(titles, QStringList({"ファイル(&F)", "ツール(&T)", "ヘルプ(&H)"}));

    // The graph's offset in the window is taken before the window is shown, so the check after
    // hiding the menus fails if removing them moves the client area.
    const QPoint screen_place = window.PIC_Graph->mapTo(&window, QPoint());
    window.show();
    // Hiding must reach each menu's own title action, which ends up both invisible and disabled.
    window.SetMenusShown(false);
    for (const auto& [menu, entries] : menus) {
        EXPECT_FALSE(menu->menuAction()->isVisible());
        EXPECT_FALSE(menu->menuAction()->isEnabled());
    }
    EXPECT_EQ(window.PIC_Graph->mapTo(&window, QPoint()), screen_place);
}

}  // namespace
