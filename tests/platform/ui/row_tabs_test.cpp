/*
 * Tests RowTabs, a tab control that lays its tabs out in rows of equal width with the current page
 * below them. The fixture builds a ten-tab control for each test and waits until its window is
 * active, because the clicks and the focus checks need a shown, active window. The tests check
 * three things. Choosing a tab never moves any tab's rectangle. Only the current page is visible.
 * Some keys step through the tabs in index order, and some do not.
 */
#include "platform/ui/row_tabs.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <vector>

namespace {

// Ten tabs in two rows of five on a control of 500 × 300 pixels, rows 20 pixels high; each page
// holds a text box.
class RowTabsTest : public ::testing::Test {
protected:
    RowTabsTest() {
        window.resize(500, 300);
        tabs.setGeometry(0, 0, 500, 300);
        for (int k = 0; k < 10; ++k) {
            auto* page = new QWidget;
            boxes.push_back(new QLineEdit(page));
            tabs.addTab(page, QStringLiteral("tab %1").arg(k));
        }
        window.show();
        window.activateWindow();
        // If activation fails, the focus assertions in the key test cannot hold.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Collects every tab's rectangle in index order, so layouts before and after a choice can be
    // compared whole.
    std::vector<QRect> Rects() const {
        std::vector<QRect> rects;
        for (int k = 0; k < tabs.count(); ++k) rects.push_back(tabs.tabRect(k));
        return rects;
    }

    void Click(int k) { QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(k).center()); }

    // Checks both the current index and that the chosen page is the only one visible.
    void ExpectShown(int k) {
        EXPECT_EQ(tabs.currentIndex(), k);
        for (int other = 0; other < tabs.count(); ++other) {
            EXPECT_EQ(tabs.widget(other)->isVisible(), other == k) << other;
        }
    }

    QWidget window;
    // Five tabs to a row, rows 20 pixels high, as the fixture's comment gives.
    ui::RowTabs tabs{5, 20, &window};
    std::vector<QLineEdit*> boxes;
};

TEST_F(RowTabsTest, TwoRowsOfEqualTabsInTabOrderThatStayWhereTheyAreWhenChosen) {
    ExpectShown(0);
    const std::vector<QRect> rows = Rects();
    // 500 pixels shared by 5 tabs gives tabs 100 wide. Tab 7, for example, sits at x = 7 % 5 × 100
    // = 200 and y = 7 / 5 × 20 = 20.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(rows[k], QRect(k % 5 * 100, k / 5 * 20, 100, 20)) << k;
    // Two rows of 20 pixels put the page's top-left corner at y = 40.
    EXPECT_EQ(tabs.widget(0)->mapTo(&tabs, QPoint(0, 0)), QPoint(0, 40));

    for (const int k : {7, 2, 9, 0, 5}) {
        SCOPED_TRACE(k);
        Click(k);
        ExpectShown(k);
        EXPECT_EQ(Rects(), rows);
    }
    // A right click on tab 3 and a left click at (250, 100), inside the page and not on any tab,
    // both leave tab 5 chosen.
    QTest::mouseClick(&tabs, Qt::RightButton, {}, tabs.tabRect(3).center());
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, QPoint(250, 100));
    ExpectShown(5);
}

TEST_F(RowTabsTest, KeysChooseTabsInTabOrder) {
    struct Case {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool on_page;  // pressed in the page's text box rather than on the tabs
        int to;
    };
    // Ctrl+Tab and Ctrl+PageDown wrap from 9 to 0, and Ctrl+Shift+Tab and Ctrl+PageUp step back.
    // The arrow keys step one tab without wrapping, and only while the tabs have focus, not the
    // page's text box. Down leaves tab 3 chosen.
    const Case cases[] = {
        {4, Qt::Key_Tab, Qt::ControlModifier, false, 5},
        {9, Qt::Key_Tab, Qt::ControlModifier, false, 0},
        {0, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, false, 9},
        {5, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, false, 4},
        {9, Qt::Key_PageDown, Qt::ControlModifier, false, 0},
        {5, Qt::Key_PageUp, Qt::ControlModifier, false, 4},
        {2, Qt::Key_Tab, Qt::ControlModifier, true, 3},
        {4, Qt::Key_Right, Qt::NoModifier, false, 5},
        {5, Qt::Key_Left, Qt::NoModifier, false, 4},
        {9, Qt::Key_Right, Qt::NoModifier, false, 9},
        {0, Qt::Key_Left, Qt::NoModifier, false, 0},
        {3, Qt::Key_Right, Qt::NoModifier, true, 3},
        {3, Qt::Key_Down, Qt::NoModifier, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + (c.on_page ? " on the page" : ""));
        tabs.setCurrentIndex(c.from);
        // With on_page set, the key goes to the text box of the starting page, so Ctrl+Tab must
        // switch tabs even from inside a page.
        QWidget* target = c.on_page ? static_cast<QWidget*>(boxes[c.from]) : &tabs;
        target->setFocus();
        // The case stops here if focus did not land where intended, because otherwise the key
        // would go somewhere else.
        ASSERT_TRUE(target->hasFocus());
        QTest::keyClick(target, c.key, c.modifiers);
        ExpectShown(c.to);
    }
}

}  // namespace
