/*
 * Checks the terms-of-use dialog. It opens with refusal chosen and OK disabled, and OK is enabled
 * only while agreement is chosen. Only OK after agreeing stores the acceptance in the device. The
 * fixture shows the dialog before each test. Every way of closing it is counted through its hidden
 * signal.
 */
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include "monitor/form_terms.h"
#include "tests/monitor/window_test.h"

namespace {

class FormtermsTest : public windowtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        terms.show();
    }

    // RB_Enable and Bt_agree are two-element arrays: slot 0 is agree or OK, and slot 1 is refuse
    // or Cancel.
    QRadioButton* Agree() { return terms.RB_Enable[0]; }
    QRadioButton* Refuse() { return terms.RB_Enable[1]; }
    QPushButton* Ok() { return terms.Bt_agree[0]; }
    QPushButton* Cancel() { return terms.Bt_agree[1]; }

    Formterms terms{device};
    // The spy is built right after terms, so it counts every hidden signal the dialog emits during
    // a test.
    QSignalSpy hidden{&terms, &Formterms::hidden};
};

TEST_F(FormtermsTest, BuildsTheDesignedDialog) {
    EXPECT_EQ(terms.size(), QSize(446, 359));
    EXPECT_NE(terms.minimumSize(), terms.maximumSize()) << "the dialog is sizable";
    windowtest::ExpectPlaces(terms, {{"RT_terms_of_use", {4, 4, 437, 288}},
                                     {"RB_Enable_0", {20, 305, 100, 17}},
                                     {"RB_Enable_1", {20, 330, 99, 17}},
                                     {"Bt_agree_0", {212, 320, 101, 29}},
                                     {"Bt_agree_1", {339, 320, 101, 29}}});
    EXPECT_EQ(Agree()->text(), "同意します");
    EXPECT_EQ(Refuse()->text(), "同意しません");
    EXPECT_EQ(Ok()->text(), "OK");
    EXPECT_EQ(Cancel()->text(), "キャンセル");
    EXPECT_FALSE(Agree()->isChecked());
    EXPECT_TRUE(Refuse()->isChecked());
    EXPECT_FALSE(Ok()->isEnabled());
    EXPECT_TRUE(Cancel()->isEnabled());
    EXPECT_TRUE(terms.RT_terms_of_use->isReadOnly());
    EXPECT_TRUE(terms.RT_terms_of_use->toPlainText().contains("同意しない場合"));
    const QRect screen = terms.screen()->availableGeometry();
    // Integer centring can land a pixel off, so the frame's centre may be at most one pixel from
    // the centre of the screen's available area.
    EXPECT_LE((terms.frameGeometry().center() - screen.center()).manhattanLength(), 1);
}

TEST_F(FormtermsTest, OkIsEnabledExactlyWhileAgreeIsChosen) {
    QTest::mouseClick(Agree(), Qt::LeftButton);
    EXPECT_TRUE(Ok()->isEnabled());
    QTest::mouseClick(Refuse(), Qt::LeftButton);
    EXPECT_FALSE(Ok()->isEnabled());
    // A choice made without a click (the keyboard's arrows) counts the same.
    Agree()->setChecked(true);
    EXPECT_TRUE(Ok()->isEnabled());
    Refuse()->setChecked(true);
    EXPECT_FALSE(Agree()->isChecked());
    EXPECT_FALSE(Ok()->isEnabled());
    EXPECT_TRUE(terms.isVisible());
    // Switching the choice neither closes the dialog nor stores anything; only OK does.
    EXPECT_EQ(device.t_TERMS_OF_USE, 0);
}

TEST_F(FormtermsTest, OkAfterAgreeingStoresTheAcceptance) {
    QTest::mouseClick(Agree(), Qt::LeftButton);
    QTest::mouseClick(Ok(), Qt::LeftButton);
    EXPECT_EQ(device.t_TERMS_OF_USE, 1);
    EXPECT_FALSE(terms.isVisible());
    // OK hides the dialog and emits hidden once.
    EXPECT_EQ(hidden.count(), 1);
}

TEST_F(FormtermsTest, CancelAndTheCloseBoxStoreNothing) {
    QTest::mouseClick(Agree(), Qt::LeftButton);
    // Cancel stores nothing even after agreeing, but it hides the dialog and emits hidden just
    // like OK.
    QTest::mouseClick(Cancel(), Qt::LeftButton);
    EXPECT_EQ(device.t_TERMS_OF_USE, 0);
    EXPECT_FALSE(terms.isVisible());
    EXPECT_EQ(hidden.count(), 1);

    terms.show();
    // close returns true: the close box is accepted, stores nothing and emits hidden a second
    // time.
    EXPECT_TRUE(terms.close());
    EXPECT_EQ(device.t_TERMS_OF_USE, 0);
    EXPECT_FALSE(terms.isVisible());
    EXPECT_EQ(hidden.count(), 2);
}

}  // namespace
