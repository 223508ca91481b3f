/*
 * Checks the help window's fixed layout and flags, and how HelpWizard::Show_Help turns a help
 * number into a resource text shown in a single reused window. Load stands in for the caller's
 * loader. It creates the window on first use and counts every request, so the tests can see how
 * often Show_Help asked for the window. Shown returns a resource text with CRLF turned into LF,
 * which is the form the text box hands back.
 */
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "monitor/form_help.h"
#include "monitor/help_texts.h"
#include "tests/monitor/window_test.h"

namespace {

using windowtest::Find;

class FormHelpTest : public windowtest::WindowTest {
protected:
    // Plays the window registry: loads the help window at its first use.
    FormHelp& Load() {
        // The count rises on every request, even when the window already exists. So loads counts
        // calls, not constructions: three shows of one window give 3.
        ++loads;
        if (!help) help = std::make_unique<FormHelp>(device);
        return *help;
    }
    void Show(int number) {
        HelpWizard::Show_Help(number, [this]() -> FormHelp& { return Load(); });
    }
    // toPlainText joins blocks with LF, so the resource's CRLF breaks must be converted before the
    // texts can compare equal.
    static QString Shown(int id) { return resources::LoadResString(id)->replace(QStringLiteral("\r\n"), "\n"); }

    std::unique_ptr<FormHelp> help;
    int loads = 0;
};

TEST_F(FormHelpTest, LoadBuildsTheDesignedWindow) {
    device.Application_title = "Title X";
    const FormHelp window(device);
    EXPECT_EQ(window.size(), QSize(434, 306));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    windowtest::ExpectPlaces(window, {{"TB_View", {5, 8, 423, 266}}, {"Bt_Close", {352, 280, 74, 23}}});
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Title X　　ヘルプ"));
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.TB_View->objectName(), "TB_View");
    EXPECT_TRUE(window.TB_View->isReadOnly());
    EXPECT_EQ(window.TB_View->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(window.TB_View->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(window.Bt_Close->text(), "OK");
}

TEST_F(FormHelpTest, ShowHelpShowsTheNumberedText) {
    Show(1);
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    // Number 1 shows resource 101 and number 2 shows resource 102. The block count pins the line
    // count, which catches a text split on the wrong line break.
    EXPECT_EQ(help->TB_View->toPlainText(), Shown(101));
    EXPECT_EQ(help->TB_View->blockCount(), 72);

    // The same window keeps its place and changes its text.
    help->move(40, 50);
    const FormHelp* first = help.get();
    Show(2);
    // The same pointer shows the loader handed back the existing window, so a second show reuses
    // it instead of building another.
    EXPECT_EQ(help.get(), first);
    EXPECT_EQ(help->pos(), QPoint(40, 50));
    EXPECT_TRUE(help->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(help->TB_View->toPlainText(), Shown(102));
    EXPECT_EQ(help->TB_View->blockCount(), 57);

    QTest::mouseClick(help->Bt_Close, Qt::LeftButton);
    EXPECT_FALSE(help->isVisible());
    Show(3);
    EXPECT_TRUE(help->isVisible());
    // Number 3 still shows and reopens the hidden window, but with empty text. loads is 3 because
    // each of the three shows asked for the window.
    EXPECT_EQ(help->TB_View->toPlainText(), QString());
    EXPECT_EQ(loads, 3);
}

TEST_F(FormHelpTest, OtherNumbersLoadNothing) {
    // 101 is a resource id, not a help number, so like 0, 4 and -1 it never reaches the loader.
    for (const int number : {0, 4, -1, 101}) Show(number);
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(help);
}

}  // namespace
