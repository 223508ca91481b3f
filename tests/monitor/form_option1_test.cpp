/*
 * Exercises the channel settings dialog FormOption1, opened by the fixture from a fake monitor
 * window. The tests cover the two-row layout of ten tabs over fifty channel frames. They check how
 * each box is filled from the device settings and how OK parses it back, with its range and
 * fallback. They also cover what OK and the other exits do to the owner, the help window and an
 * oscilloscope owner. The owner stays disabled while the dialog is open. The device outlives every
 * dialog, so each store shows up in the next dialog opened.
 */
#include "monitor/form_option1.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "monitor/help_texts.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/frame.h"
#include "platform/ui/geometry.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/row_tabs.h"
#include "tests/monitor/settings_dialog_fixture.h"

namespace {

using dialogtest::FakeMonitor;

class ChannelSettingTest : public dialogtest::SettingsDialogTest {
protected:
    // Opens the dialog over a fresh 8-channel panel, types text into a box of channel i and stores it.
    void TypeAndStore(const QString& box_name, int i, const QString& text,
                      const std::function<void(FormOption1&)>& more = {}) {
        // Dropping the earlier fake windows lets ShowFirst build a fresh panel. The device still
        // keeps what earlier cases stored, so each case sets every field its result depends on.
        windows.clear();
        FakeMonitor& panel = ShowFirst(8);
        FormOption1& d = OpenOption(panel);
        auto* box = d.findChild<QLineEdit*>(box_name + "_" + QString::number(i));
        ASSERT_NE(box, nullptr) << box_name.toStdString();
        // more runs before the text is typed, so it can set the fields the stored value depends
        // on, such as the extended box or the start byte and bit.
        if (more) more(d);
        box->setText(text);
        d.Bt_OK->click();
        // Running deferred deletes destroys the closed dialog before the next case opens a new
        // one.
        testsupport::RunDeferredDeletes();
    }
};

TEST_F(ChannelSettingTest, TenTabsOfFiveChannelsOpeningOnTheFirst) {
    FakeMonitor& panel = ShowFirst(8);
    FormOption1& d = OpenOption(panel);
    // The owner is disabled for as long as the dialog is open. Every exit tested below enables it
    // again.
    EXPECT_FALSE(panel.isEnabled());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Brivane Ver1.13　　- Ch設定 -"));
    ASSERT_EQ(d.SSTab1->count(), 10);
    EXPECT_EQ(d.SSTab1->currentIndex(), 0);
    // Tab k below 5 holds channels 10k+1 to 10k+5, and tab k from 5 up holds 10(k-5)+6 to
    // 10(k-5)+10. For example, tab 1 is Ch11 to Ch15 and tab 5 is Ch6 to Ch10.
    const char* captions[] = {"Ch1 ～ Ch5",  "Ch11 ～ Ch15", "Ch21 ～ Ch25", "Ch31 ～ Ch35", "Ch41 ～ Ch45",
                              "Ch6 ～ Ch10", "Ch16 ～ Ch20", "Ch26 ～ Ch30", "Ch36 ～ Ch40", "Ch46 ～ Ch50"};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(d.SSTab1->tabText(k), QString::fromUtf8(captions[k]));
    for (int i = 0; i < FormOption1::kChannels; ++i) {
        const int number = i + 1;
        const int k = FormOption1::TabOfChannel(i);
        // The first channel number on tab k, worked the same way. For index 12 (Ch13),
        // TabOfChannel must give tab 1, whose first channel is 11, and 13 lies within 11 to 15.
        const int first = k < 5 ? 10 * k + 1 : 10 * (k - 5) + 6;
        EXPECT_GE(number, first);
        EXPECT_LE(number, first + 4);
        EXPECT_TRUE(d.SSTab1->widget(k)->isAncestorOf(d.FrameCanSet[i])) << number;
        EXPECT_EQ(d.FrameCanSet[i]->title(), QStringLiteral("Ch%1　　 ").arg(number));
    }
    EXPECT_EQ(d.TB_CAN_ID[0]->toolTip(), QStringLiteral("16進数 1～7FF 半角入力"));
    EXPECT_EQ(d.TB_StartBit[0]->toolTip(), QStringLiteral("10進数 1～8  半角入力"));
    EXPECT_EQ(d.TB_Font_size[49]->toolTip(), QStringLiteral("10進数 8～64  半角入力"));
    // Only one number box is sampled for the input method being off.
    EXPECT_FALSE(d.TB_multiply[3]->testAttribute(Qt::WA_InputMethodEnabled));
}

// The ten tabs stand in two rows of five equal tabs, tabs 0 to 4 above 5 to 9, in the same
// columns; the rows end where the designed places on the tabs count from, and they stay where
// they are whichever tab is chosen.
TEST_F(ChannelSettingTest, TabsStandInTwoRowsThatKeepTheirPlaces) {
    FormOption1& d = OpenOption(ShowFirst(8));
    std::vector<QRect> rows;
    for (int k = 0; k < 10; ++k) rows.push_back(d.SSTab1->tabRect(k));
    // Each tab is an integer fifth of the tab widget's width, and tab k starts k%5 widths from the
    // left. Tabs 0 and 5 therefore share column 0.
    const int width = d.SSTab1->width() / 5;
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rows[k].left(), k % 5 * width);
        EXPECT_EQ(rows[k].width(), width);
        EXPECT_EQ(rows[k].top(), k < 5 ? 0 : rows[0].bottom() + 1);
    }
    // The second row ends exactly at 600 twips converted to pixels. The frames' designed twip
    // positions are measured from that point.
    EXPECT_EQ(rows[5].bottom() + 1, ui::TwipsToPixels(600));
    // Frame 0's top-left, in tab-widget coordinates, is its designed place of 105 by 675 twips.
    EXPECT_EQ(d.FrameCanSet[0]->mapTo(d.SSTab1, QPoint(0, 0)), ui::TwipsRect(105, 675, 0, 0).topLeft());

    // Tabs are chosen in mixed order from both rows. After each click, only the chosen tab's
    // frames may be visible, and no tab rectangle may move.
    for (const int k : {7, 3, 5}) {
        SCOPED_TRACE(k);
        QTest::mouseClick(d.SSTab1, Qt::LeftButton, {}, rows[k].center());
        EXPECT_EQ(d.SSTab1->currentIndex(), k);
        for (int i = 0; i < FormOption1::kChannels; ++i) {
            EXPECT_EQ(d.FrameCanSet[i]->isVisible(), FormOption1::TabOfChannel(i) == k) << i;
        }
        for (int other = 0; other < 10; ++other) EXPECT_EQ(d.SSTab1->tabRect(other), rows[other]);
    }
}

// Every label of a channel frame lies inside the frame's border, clear of its edges. The
// captions of the boxes stand where designed or moved left or up just clear of the controls.
TEST_F(ChannelSettingTest, LabelsStandClearOfTheFrameBorders) {
    FormOption1& d = OpenOption(ShowFirst(8));
    const std::pair<const char*, QPoint> designed[] = {
        {"EX", {120, 240}},   {"CAN ID", {900, 180}},  {"Byte", {1870, 165}},
        {"Bit", {2380, 165}}, {"Length", {2710, 165}}, {"コメント", {150, 735}},
    };
    for (const int i : {0, 9, 49}) {
        SCOPED_TRACE(i);
        const auto* frame = qobject_cast<const ui::Frame*>(d.FrameCanSet[i]);
        ASSERT_NE(frame, nullptr);
        // inside is the border rectangle shrunk by 2 pixels on every side. A label touching that
        // margin counts as touching the border.
        const QRect inside = frame->BorderRect().adjusted(2, 2, -2, -2);
        // The border is drawn where the frame says it runs.
        const QImage drawn = d.FrameCanSet[i]->grab().toImage();
        // inside.top() - 2 is the border's own top line. The pixel three quarters across it must
        // be the palette's Dark colour, so BorderRect matches what is drawn.
        EXPECT_EQ(drawn.pixel(drawn.width() * 3 / 4, inside.top() - 2), frame->palette().color(QPalette::Dark).rgb());
        const QList<QLabel*> labels = frame->findChildren<QLabel*>();
        ASSERT_FALSE(labels.empty());
        for (const QLabel* label : labels) {
            // The rectangle takes the size hint at the label's position as well as its geometry. A
            // label whose text wants more room than it was given is then measured by its full
            // text.
            const QRect text = label->geometry() | QRect(label->pos(), label->sizeHint());
            EXPECT_TRUE(inside.contains(text)) << label->text().toStdString();
        }
        for (const auto& [caption, twips] : designed) {
            SCOPED_TRACE(caption);
            const auto found = std::find_if(labels.begin(), labels.end(), [caption = caption](const QLabel* l) {
                return l->text() == QString::fromUtf8(caption);
            });
            ASSERT_NE(found, labels.end());
            const QRect place = (*found)->geometry();
            const QPoint design = ui::TwipsRect(twips.x(), twips.y(), 0, 0).topLeft();
            // A caption may sit exactly at its design or be moved on one axis only. The XOR
            // rejects a caption moved both left and up.
            EXPECT_TRUE(place.topLeft() == design || (place.x() < design.x()) != (place.y() < design.y()));
            EXPECT_LE(place.x(), design.x());
            EXPECT_LE(place.y(), design.y());
            // Only the frame's direct non-label children are checked, so each caption must stay
            // clear of the controls themselves.
            for (const QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (qobject_cast<const QLabel*>(control) != nullptr) continue;
                EXPECT_FALSE(control->geometry().intersects(place)) << control->objectName().toStdString();
            }
        }
    }
}

TEST_F(ChannelSettingTest, DefaultsShowTheDefaultIdentifiersAndStoreThemOnOk) {
    FakeMonitor& panel = ShowFirst(8);
    FormOption1& d = OpenOption(panel);
    // The default identifiers run 700, 709, 710, 749 for indexes 0, 9, 10 and 49. OK then reads
    // them as hex, storing 0x710 for index 10.
    EXPECT_EQ(d.TB_CAN_ID[0]->text(), "700");
    EXPECT_EQ(d.TB_CAN_ID[9]->text(), "709");
    EXPECT_EQ(d.TB_CAN_ID[10]->text(), "710");
    EXPECT_EQ(d.TB_CAN_ID[49]->text(), "749");
    EXPECT_EQ(d.TB_StartByte[0]->text(), "0");
    EXPECT_EQ(d.TB_StartBit[0]->text(), "0");
    EXPECT_EQ(d.TB_Length[0]->text(), "0");
    EXPECT_EQ(d.TB_multiply[0]->text(), "1");
    EXPECT_EQ(d.TB_addition[0]->text(), "0");
    EXPECT_EQ(d.TB_Comment[4]->text(), "Ch5");
    EXPECT_EQ(d.TB_Font_size[0]->text(), "26");
    EXPECT_EQ(d.Bt_FontColor_Dialog[0]->backColor(), static_cast<uint32_t>(device.ch_FontColor(0)));
    EXPECT_TRUE(d.RB_Conversion_a[0]->isChecked());

    d.Bt_OK->click();
    EXPECT_EQ(device.ch_CanID(0), 0x700);
    EXPECT_EQ(device.ch_CanID(10), 0x710);
    EXPECT_EQ(device.ch_CanID(49), 0x749);
    // The default boxes show 0, which is out of range for start byte, bit and length. OK stores
    // the fallback 1 for each, as the number-field cases with "0" also show.
    EXPECT_EQ(device.ch_StartByte(0), 1);
    EXPECT_EQ(device.ch_StartBit(0), 1);
    EXPECT_EQ(device.ch_DataLength(0), 1);
    EXPECT_EQ(device.ch_comment(4), "Ch5");
    EXPECT_EQ(device.ch_Font_size(0), 26);
    // OK enables the owner again, as every exit does.
    EXPECT_TRUE(panel.isEnabled());
}

TEST_F(ChannelSettingTest, IdentifiersShowInTheirFormat) {
    device.ch_CanExtend(0) = 1;
    device.ch_CanID(0) = 0x123;
    // Index 1 shows "012": standard identifiers are padded to three hex digits, while the extended
    // index 0 gets eight ("00000123").
    device.ch_CanID(1) = 0x12;
    device.ch_CanID(2) = 0x800;
    device.ch_CanExtend(3) = 1;
    device.ch_CanID(3) = 0x20000000;
    device.ch_CanID(4) = -1;
    device.ch_CanExtend(5) = 2;
    device.ch_CanID(5) = 0x7FF;
    FormOption1& d = OpenOption(ShowFirst(8));
    EXPECT_EQ(d.TB_CAN_ID[0]->text(), "00000123");
    EXPECT_TRUE(d.CB_Extend[0]->isChecked());
    EXPECT_EQ(d.TB_CAN_ID[1]->text(), "012");
    // Values outside the channel's format show the same text as a default identifier: 0x800
    // without extension, 0x20000000 with it, and -1. A CanExtend of 2 shows the box unchecked and
    // keeps 0x7FF.
    EXPECT_EQ(d.TB_CAN_ID[2]->text(), "702");
    EXPECT_EQ(d.TB_CAN_ID[3]->text(), "703");
    EXPECT_EQ(d.TB_CAN_ID[4]->text(), "704");
    EXPECT_EQ(d.TB_CAN_ID[5]->text(), "7FF");
    EXPECT_FALSE(d.CB_Extend[5]->isChecked());
}

TEST_F(ChannelSettingTest, IdentifierIsHexadecimalInTheCheckedFormatsRange) {
    // Each case pairs typed text and the extended box with what OK stores for index 10. Text is
    // trimmed and read as bare hex, and the valid range is 1 to 7FF standard or 1 to 1FFFFFFF
    // extended. Leading zeros are allowed past the width ("0000001FF" is 0x1FF); "0000000800"
    // still fails by value. Every rejected entry stores 0x70A, not the 0x710 that index 10's
    // default box shows.
    const struct {
        const char* text;
        bool extended;
        int32_t stored;
    } cases[] = {
        {"7FF", false, 0x7FF},
        {"1", false, 1},
        {"7e0", false, 0x7E0},
        {" 1A ", false, 0x1A},
        {"800", false, 0x70A},
        {"0", false, 0x70A},
        {"", false, 0x70A},
        {"G1", false, 0x70A},
        {"0x10", false, 0x70A},
        {"-1", false, 0x70A},
        {"800", true, 0x800},
        {"FFFF", true, 0xFFFF},
        {"1FFFFFFF", true, 0x1FFFFFFF},
        {"20000000", true, 0x70A},
        {"FFFFFFFF", true, 0x70A},
        {"100000000", true, 0x70A},
        {"000001FF", false, 0x1FF},
        {"1.5", false, 0x70A},
        {"0000001FF", false, 0x1FF},
        {"001FFFFFFF", true, 0x1FFFFFFF},
        {"0000000800", false, 0x70A},
        {"1FFFFFFFF", true, 0x70A},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.extended ? " extended" : " standard"));
        TypeAndStore("TB_CAN_ID", 10, c.text, [&](FormOption1& d) { d.CB_Extend[10]->setChecked(c.extended); });
        EXPECT_EQ(device.ch_CanID(10), c.stored);
        // The stored extended flag follows the box even when the identifier fell back.
        EXPECT_EQ(device.ch_CanExtend(10), c.extended ? 1 : 0);
    }
}

// Every decimal number field: the text typed and what OK stores, its value or its fallback.
TEST_F(ChannelSettingTest, NumberFieldsStoreTheValueOrTheirFallback) {
    // member returns a double, so integer and floating fields share one table and one comparison.
    struct Case {
        const char* box;
        const char* text;
        std::function<double(const ELM327_Info&)> member;
        double stored;
    };
    auto byte = [](const ELM327_Info& d) { return d.ch_StartByte(2); };
    auto bit = [](const ELM327_Info& d) { return d.ch_StartBit(2); };
    auto factor = [](const ELM327_Info& d) { return d.ch_multiply(2); };
    auto offset = [](const ELM327_Info& d) { return d.ch_addition(2); };
    auto digit = [](const ELM327_Info& d) { return d.ch_round_value(2); };
    auto font = [](const ELM327_Info& d) { return d.ch_Font_size(2); };
    // Halves round to even before the range check: 8.5 gives 8, 7.5 gives 8, 4.5 gives 4. "0.5"
    // rounds to 0, below 1, and falls back to 1. 4294967301 is 2^32+5; it falls back to 1 instead
    // of wrapping to an in-range 5. Exponent forms such as "5e0" are read.
    const Case cases[] = {
        {"TB_StartByte", "1", byte, 1},
        {"TB_StartByte", "8", byte, 8},
        {"TB_StartByte", "9", byte, 1},
        {"TB_StartByte", "0", byte, 1},
        {"TB_StartByte", "8.5", byte, 8},
        {"TB_StartByte", "7.5", byte, 8},
        {"TB_StartByte", "4.5", byte, 4},
        {"TB_StartByte", "", byte, 1},
        {"TB_StartByte", "x", byte, 1},
        {"TB_StartByte", "5e0", byte, 5},
        {"TB_StartByte", "4294967301", byte, 1},
        {"TB_StartBit", "8", bit, 8},
        {"TB_StartBit", "9", bit, 1},
        {"TB_StartBit", "-3", bit, 1},
        {"TB_StartBit", "2.5", bit, 2},
        {"TB_StartBit", " 3 ", bit, 3},
        {"TB_StartBit", "0.5", bit, 1},
        {"TB_multiply", "0.1", factor, 0.1},
        {"TB_multiply", "-2.5e-3", factor, -0.0025},
        {"TB_multiply", "1e300", factor, 1e300},
        {"TB_multiply", "1e400", factor, 1},
        {"TB_multiply", "", factor, 1},
        {"TB_multiply", "abc", factor, 1},
        {"TB_multiply", "0", factor, 0},
        {"TB_multiply", "1,5", factor, 1},
        {"TB_addition", "-40", offset, -40},
        {"TB_addition", "", offset, 0},
        {"TB_addition", "nan", offset, 0},
        {"TB_addition", "49.5", offset, 49.5},
        {"TB_addition", "+.5", offset, 0.5},
        {"TB_round_value", "1", digit, 1},
        {"TB_round_value", "10", digit, 10},
        {"TB_round_value", "0", digit, 1},
        {"TB_round_value", "11", digit, 1},
        {"TB_round_value", "10.5", digit, 10},
        {"TB_round_value", "9.5", digit, 10},
        {"TB_round_value", "", digit, 1},
        {"TB_Font_size", "8", font, 8},
        {"TB_Font_size", "64", font, 64},
        {"TB_Font_size", "7", font, 26},
        {"TB_Font_size", "65", font, 26},
        {"TB_Font_size", "7.5", font, 8},
        {"TB_Font_size", "64.5", font, 64},
        {"TB_Font_size", "49.5", font, 50},
        {"TB_Font_size", "100.5", font, 26},
        {"TB_Font_size", "", font, 26},
        {"TB_Font_size", "big", font, 26},
        {"TB_Font_size", "3.2e1", font, 32},
        {"TB_Font_size", "1e10", font, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " <- \"" + c.text + "\"");
        TypeAndStore(c.box, 2, QString::fromUtf8(c.text));
        EXPECT_EQ(c.member(device), c.stored);
    }
}

// The length limit is the bits left from the start to the end of eight bytes: 64 - ((byte-1)*8 +
// (bit-1)). For byte 2 and bit 3 that is 64 - 10 = 54, so "64" is cut to 54.
TEST_F(ChannelSettingTest, LengthIsLimitedToTheBitsLeftFromTheStart) {
    const struct {
        const char* byte;
        const char* bit;
        const char* length;
        int32_t stored;
    } cases[] = {
        {"1", "1", "64", 64}, {"2", "3", "64", 54}, {"3", "5", "64", 44},   {"8", "1", "64", 8}, {"8", "8", "64", 1},
        {"3", "5", "10", 10}, {"1", "1", "65", 1},  {"1", "1", "0", 1},     {"1", "1", "", 1},   {"1", "1", "12.5", 12},
        {"9", "1", "64", 64}, {"8", "9", "64", 8},  {"1", "1", "63.5", 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.byte) + "/" + c.bit + "/" + c.length);
        TypeAndStore("TB_Length", 0, c.length, [&](FormOption1& d) {
            d.TB_StartByte[0]->setText(c.byte);
            d.TB_StartBit[0]->setText(c.bit);
        });
        EXPECT_EQ(device.ch_DataLength(0), c.stored);
    }
}

TEST_F(ChannelSettingTest, CommentIsTrimmedAndCutToFiftyCharacters) {
    // Sixty characters: thirty katakana then thirty 'b', so cutting to fifty keeps every katakana
    // and twenty 'b'.
    const QString sixty = QString(30, QChar(0x30C1)) + QString(30, QChar('b'));
    const struct {
        QString text;
        QString stored;
    } cases[] = {
        {"  " + sixty + "  ", sixty.left(50)},
        {"     ", ""},
        {QStringLiteral("　温度　"), QStringLiteral("　温度　")},
        {QString(50, QChar('x')), QString(50, QChar('x'))},
        {" " + QString(49, QChar('y')) + QStringLiteral("😀z "), QString(49, QChar('y')) + QStringLiteral("😀")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        TypeAndStore("TB_Comment", 7, c.text);
        EXPECT_EQ(QString::fromStdString(device.ch_comment(7)), c.stored);
    }
}

// The channel comments are kept in the settings file in code page 932: a character outside it is
// refused as it is typed, with a box that names it.
TEST_F(ChannelSettingTest, ACommentTakesOnlyWhatTheSettingsFileKeeps) {
    device.ch_comment(7) = "Temp";
    testsupport::MessageBoxes boxes;
    FakeMonitor& panel = ShowFirst(8);
    FormOption1& d = OpenOption(panel);
    QLineEdit* box = d.TB_Comment[7];
    // The cursor goes to the end without selecting, so the typed text is added after "Temp".
    box->end(false);
    testsupport::Type(box, QStringLiteral(" °µs〜"));
    QCoreApplication::processEvents();
    // Only µ is refused; the degree sign and the wave dash are kept. One message box names the
    // refused character and its code point.
    EXPECT_EQ(box->text(), QStringLiteral("Temp °s〜"));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_TRUE(boxes.calls[0].prompt.startsWith(QStringLiteral("「µ」（U+00B5）は保存できない文字です。")));
    EXPECT_EQ(boxes.calls[0].title, "Brivane Ver1.13");
    d.Bt_OK->click();
    EXPECT_EQ(device.ch_comment(7), "Temp °s〜");
}

TEST_F(ChannelSettingTest, UnknownConversionShowsTheChannelOffAndOkStoresItOff) {
    device.ch_Enable(0) = 1;
    // Conversion 3 is unknown, so channel 0 shows off with conversion a selected. OK then stores
    // it as off with conversion 0.
    device.ch_Conversion(0) = 3;
    device.ch_Enable(1) = 1;
    device.ch_Conversion(1) = 2;
    // A round flag of 2 and an analysis flag of 5 show unchecked, and OK stores both as 0.
    device.ch_round_On(1) = 2;
    device.ch_analysis(1) = 5;
    FormOption1& d = OpenOption(ShowFirst(8));
    EXPECT_FALSE(d.CB_ch_on[0]->isChecked());
    EXPECT_TRUE(d.RB_Conversion_a[0]->isChecked());
    EXPECT_TRUE(d.CB_ch_on[1]->isChecked());
    EXPECT_TRUE(d.RB_Conversion_c[1]->isChecked());
    EXPECT_FALSE(d.CB_round_On[1]->isChecked());
    EXPECT_FALSE(d.CB_analysis[1]->isChecked());
    d.Bt_OK->click();
    EXPECT_EQ(device.ch_Enable(0), 0);
    EXPECT_EQ(device.ch_Conversion(0), 0);
    EXPECT_EQ(device.ch_Enable(1), 1);
    EXPECT_EQ(device.ch_Conversion(1), 2);
    EXPECT_EQ(device.ch_round_On(1), 0);
    EXPECT_EQ(device.ch_analysis(1), 0);
}

TEST_F(ChannelSettingTest, ScalingComesBackThroughItsText) {
    device.ch_multiply(0) = 0.1;
    device.ch_multiply(1) = 0.12345678901234567;
    device.ch_addition(1) = -40;
    FormOption1& d = OpenOption(ShowFirst(8));
    EXPECT_EQ(d.TB_multiply[0]->text(), "0.1");
    // The factor is shown to 15 significant digits. OK parses that text back, so channel 1's
    // stored factor becomes the shortened value, while 0.1 comes back unchanged.
    EXPECT_EQ(d.TB_multiply[1]->text(), "0.123456789012346");
    d.Bt_OK->click();
    EXPECT_EQ(device.ch_multiply(0), 0.1);
    EXPECT_EQ(device.ch_multiply(1), 0.123456789012346);
    EXPECT_EQ(device.ch_addition(1), -40);
}

TEST_F(ChannelSettingTest, OkShowsTheNewLookOnTheOwnersChannelsAtOnce) {
    // The panel has four cells but the dialog covers fifty channels. Channels 4 and 5 are only
    // stored, while the first four cells take the new caption, font, colours and statistics at
    // once.
    FakeMonitor& panel = ShowFirst(4);
    FormOption1& d = OpenOption(panel);
    for (int i = 0; i < 6; ++i) {
        d.TB_Comment[i]->setText(QStringLiteral("c%1").arg(i));
        d.TB_Font_size[i]->setText("40");
        d.CB_analysis[i]->setChecked(i % 2 == 0);
    }
    d.Bt_OK->click();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(panel.cells[i].caption, "c" + std::to_string(i));
        EXPECT_EQ(panel.cells[i].font_size, 40);
        EXPECT_EQ(panel.cells[i].fore_color, device.ch_FontColor(static_cast<int16_t>(i)));
        EXPECT_EQ(panel.cells[i].back_color, device.ch_BackColor(static_cast<int16_t>(i)));
        EXPECT_EQ(panel.cells[i].statistics_visible, i % 2 == 0);
    }
    EXPECT_EQ(device.ch_comment(5), "c5");
    EXPECT_EQ(device.ch_Font_size(5), 40);
    // The owner is a panel, not the oscilloscope, so no background redraw is asked for.
    EXPECT_EQ(scope_redraws, 0);
    EXPECT_TRUE(panel.isEnabled());
}

TEST_F(ChannelSettingTest, OscilloscopeOwnerGetsItsBackgroundRedrawnOnlyWhenShown) {
    FakeMonitor& scope = ShowFirst(6);
    // option_ is the fixture's handle on the dialog just opened.
    OpenOption(scope).TB_Comment[0]->setText("legend");
    option_->Bt_OK->click();
    EXPECT_EQ(scope_redraws, 1);
    EXPECT_EQ(device.ch_comment(0), "legend");
    EXPECT_TRUE(scope.isEnabled());

    // Once the oscilloscope is hidden, OK stores without asking for another redraw, so the count
    // stays at 1.
    scope.hide();
    OpenOption(scope).Bt_OK->click();
    EXPECT_EQ(scope_redraws, 1);
}

TEST_F(ChannelSettingTest, PanelOwnerWithoutAnOscilloscopeLoadsNone) {
    FakeMonitor& panel = ShowFirst(8);
    OpenOption(panel).Bt_OK->click();
    // OK from a panel must not create window 6.
    EXPECT_EQ(windows.count(6), 0u);
    EXPECT_EQ(scope_redraws, 0);
    EXPECT_TRUE(panel.isEnabled());
}

TEST_F(ChannelSettingTest, ColourPickerChangesOnlyTheSwatchUntilOk) {
    testsupport::ColorPicks picks;
    device.ch_FontColor(3) = 0x00FFFFFF;
    device.ch_BackColor(3) = 0x00808080;
    {
        FormOption1& d = OpenOption(ShowFirst(8));
        d.Bt_FontColor_Dialog[3]->click();
        // The first pick is made before picks.next is set, and it leaves the font swatch at the
        // stored white.
        EXPECT_EQ(picks.shown, 1);
        EXPECT_EQ(d.Bt_FontColor_Dialog[3]->backColor(), 0x00FFFFFFu);
        picks.next = 0x00102030;
        d.Bt_BackColor_Dialog[3]->click();
        EXPECT_EQ(d.Bt_BackColor_Dialog[3]->backColor(), 0x00102030u);
        // Cancel drops the picked back colour, so the device keeps grey.
        d.Bt_Cancell->click();
        EXPECT_EQ(device.ch_BackColor(3), 0x00808080);
        testsupport::RunDeferredDeletes();
    }
    // The first dialog is gone after the deferred deletes, so a fresh one opens over the same
    // window 8. picks.next still holds the earlier colour, so the font pick takes it.
    FormOption1& d = OpenOption(*windows[8]);
    d.Bt_FontColor_Dialog[3]->click();
    d.Bt_OK->click();
    EXPECT_EQ(device.ch_FontColor(3), 0x00102030);
    EXPECT_EQ(device.ch_BackColor(3), 0x00808080);
}

TEST_F(ChannelSettingTest, EveryOtherExitStoresNothingHidesHelpAndEnablesTheOwner) {
    // Cancel, Escape and the close box must each behave the same way.
    const std::function<void(FormOption1&)> exits[] = {
        [](FormOption1& d) { d.Bt_Cancell->click(); },
        [](FormOption1& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](FormOption1& d) { d.close(); },
    };
    for (const auto& exit : exits) {
        windows.clear();
        FakeMonitor& panel = ShowFirst(8);
        FormOption1& d = OpenOption(panel);
        QTest::mouseClick(d.Img_Help_Setting, Qt::LeftButton);
        ASSERT_TRUE(help_ && help_->isVisible());
        // The help image shows the channel settings help text in the shared help window.
        EXPECT_EQ(help_->TB_View->toPlainText(),
                  resources::LoadResString(resources::kChannelSettingsHelpId)->replace("\r\n", "\n"));
        d.CB_ch_on[0]->setChecked(true);
        d.TB_CAN_ID[0]->setText("123");
        d.TB_Comment[0]->setText("x");
        exit(d);
        EXPECT_EQ(device.ch_Enable(0), 0);
        // The raw stored identifier stays 0, even though the box showed a default. Nothing typed
        // before the exit reaches the device or the panel's cells.
        EXPECT_EQ(device.ch_CanID(0), 0);
        EXPECT_EQ(device.ch_comment(0), "Ch1");
        EXPECT_EQ(panel.cells[0].font_writes, 0);
        EXPECT_FALSE(help_->isVisible());
        EXPECT_TRUE(panel.isEnabled());
        testsupport::RunDeferredDeletes();
        // The dialog deletes itself once its deferred delete runs, so the guarded handle turns
        // null.
        EXPECT_TRUE(option_.isNull());
    }
}

TEST_F(ChannelSettingTest, OnlyAResizeByTheUserRefillsTheControls) {
    FormOption1& d = OpenOption(ShowFirst(8));
    d.TB_Comment[0]->setText("edited");
    d.resize(d.width() + 40, d.height() + 20);
    d.adjustSize();
    // A resize, adjustSize or move made in code leaves the edited text in place.
    d.move(d.x() + 5, d.y());
    QCoreApplication::processEvents();
    EXPECT_EQ(d.TB_Comment[0]->text(), "edited");

    device.ch_comment(0) = "stored";
    // A resize through the QWindow goes the way a window-system resize does. It refills every box
    // from the device, replacing the edit with the stored comment.
    d.windowHandle()->resize(d.width() + 60, d.height() + 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.TB_Comment[0]->text(), "stored");
}

}  // namespace
