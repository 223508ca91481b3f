/*
 * Exercises the common-settings dialog through the SettingsDialogTest fixture. Each test seeds the
 * shared device settings, shows a monitor window with ShowFirst and opens the dialog over it with
 * OpenCommon. It then drives the controls and checks what OK, Cancel, Escape or close wrote back
 * to device. Fixture members such as windows, selections, setups, help_ and common_ record the
 * windows, device selections and dialogs the code created. RunDeferredDeletes lets a closed dialog
 * actually go before the next loop pass opens another.
 */
#include "monitor/form_common_setting.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "monitor/help_texts.h"
#include "platform/ui/color.h"
#include "platform/ui/picture_button.h"
#include "tests/monitor/settings_dialog_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using dialogtest::FakeMonitor;
using CommonSettingTest = dialogtest::SettingsDialogTest;

// Returns the first checked button of a nine-option group, or nullptr when none is, so a test can
// tell "nothing selected" apart from "wrong option selected".
QRadioButton* Checked(const std::array<QRadioButton*, 9>& options) {
    for (QRadioButton* option : options) {
        if (option->isChecked()) return option;
    }
    return nullptr;
}

// Everything is seeded before the dialog opens, because the dialog fills its controls only then;
// ShowFirst(21) makes view 21 current, and since the views are ordered {4, 8, 15, 21, 30, 50, 6}
// that selects RB_ViewCh[3].
TEST_F(CommonSettingTest, OpensFilledFromTheSettingsOverADisabledOwner) {
    device.t_bitRate = 8;
    device.t_silent_mode = 1;
    device.ExcelInstallCheck = 1;
    device.t_LogSaveFormat = 1;
    // Codes map onto buttons differently: t_bitRate 8 and t_LogSaveFilePath_mode 2 pick the button
    // at the same index, while t_Excel_Format 2 picks index 1 and t_LogSaveFormat 1 picks index 0.
    device.t_Excel_Format = 2;
    device.t_LogSaveFilePath_mode = 2;
    device.t_LogSaveFilePath = "/data/logs";
    device.t_LogSave_subFolder = 1;
    device.t_LogSampling = 1500;
    FakeMonitor& panel = ShowFirst(21);
    FormCommonSetting& d = OpenCommon(panel);

    // The owner stays disabled for as long as the dialog is open; the exit tests below check that
    // it is re-enabled.
    EXPECT_FALSE(panel.isEnabled());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Brivane Ver1.13　　- 共通設定 -"));
    EXPECT_EQ(Checked(d.RB_BitRate), d.RB_BitRate[8]);
    EXPECT_EQ(d.RB_BitRate[8]->text(), "125k bps");
    EXPECT_TRUE(d.RB_Silent_Mode[1]->isChecked());
    EXPECT_TRUE(d.RB_ViewCh[3]->isChecked());
    EXPECT_EQ(d.TB_Excel_Status->text(), " OK");
    // Colors are compared as BGR integers through ui::ToBgr, so the expected value must be written
    // in that byte order.
    EXPECT_EQ(ui::ToBgr(d.TB_Excel_Status->palette().color(QPalette::Text)), 0x000BA000u);
    EXPECT_TRUE(d.CB_LogFile_Enable->isChecked());
    EXPECT_TRUE(d.RB_LogSV_Format[0]->isChecked());
    EXPECT_TRUE(d.RB_LogSV_Format[0]->isEnabled());
    EXPECT_TRUE(d.RB_Excel_Format[1]->isChecked());
    EXPECT_TRUE(d.RB_LogSaveFilePath[2]->isChecked());
    EXPECT_EQ(d.TB_LogSaveFilePath->text(), "/data/logs");
    EXPECT_TRUE(d.CB_LogSave_subFolder->isChecked());
    EXPECT_EQ(d.TB_Sampling->text(), "1500");
    EXPECT_EQ(d.TB_LogSaveFilePath->toolTip(), QStringLiteral("保存先のフォルダをドラッグ＆ドロップしてください"));
    EXPECT_EQ(ui::ToBgr(d.RB_BitRate[7]->palette().color(QPalette::WindowText)), 0x00C000C0u);
    EXPECT_FALSE(d.Img_Log_save_folder->pixmap().isNull());
}

// Bit rate 9 lies past the nine buttons (0 to 8) and path mode 3 past the three, so neither group
// gets a checked button; silent mode 4 falls back to button 0 instead, and a sub-folder code of 2
// reads as unchecked.
TEST_F(CommonSettingTest, CodesOutsideTheirOptionsSelectNothingAndOkKeepsThem) {
    device.t_bitRate = 9;
    device.t_silent_mode = 4;
    device.t_LogSaveFilePath_mode = 3;
    device.t_LogSave_subFolder = 2;
    FakeMonitor& panel = ShowFirst(8);
    FormCommonSetting& d = OpenCommon(panel);
    EXPECT_EQ(Checked(d.RB_BitRate), nullptr);
    EXPECT_TRUE(d.RB_Silent_Mode[0]->isChecked());
    for (QRadioButton* option : d.RB_LogSaveFilePath) EXPECT_FALSE(option->isChecked());
    EXPECT_FALSE(d.CB_LogSave_subFolder->isChecked());

    // Groups with no checked button keep their stored code on OK (9 and 3 survive), while silent
    // mode and the sub-folder flag are rewritten from their controls as 0.
    d.Bt_OK->click();
    EXPECT_EQ(device.t_bitRate, 9);
    EXPECT_EQ(device.t_silent_mode, 0);
    EXPECT_EQ(device.t_LogSaveFilePath_mode, 3);
    EXPECT_EQ(device.t_LogSave_subFolder, 0);
}

// With no spreadsheet application the stored workbook format 1 is overridden: its button is
// disabled, the text button is checked, and OK stores 2.
TEST_F(CommonSettingTest, WithoutTheSpreadsheetApplicationTheLogIsText) {
    device.ExcelInstallCheck = 0;
    device.t_LogSaveFormat = 1;
    FakeMonitor& panel = ShowFirst(8);
    FormCommonSetting& d = OpenCommon(panel);
    EXPECT_EQ(d.TB_Excel_Status->text(), " NG");
    EXPECT_EQ(ui::ToBgr(d.TB_Excel_Status->palette().color(QPalette::Text)), 0x000000FFu);
    EXPECT_FALSE(d.RB_LogSV_Format[0]->isEnabled());
    EXPECT_TRUE(d.RB_LogSV_Format[1]->isChecked());
    d.Bt_OK->click();
    EXPECT_EQ(device.t_LogSaveFormat, 2);
}

// device persists across both passes, so each pass restores t_LogSave_Enable to 1 at its end,
// because the pass itself stores 0.
TEST_F(CommonSettingTest, LogSwitchEnablesTheLogOptionsButNeverTheWorkbookFormat) {
    for (const int excel : {1, 0}) {
        SCOPED_TRACE(excel);
        device.ExcelInstallCheck = excel;
        FakeMonitor& panel = ShowFirst(8);
        FormCommonSetting& d = OpenCommon(panel);
        QWidget* log_controls[] = {
            d.GB_LogSave_Format,     d.RB_LogSV_Format[1], d.GB_LogSave_path,      d.RB_LogSaveFilePath[0],
            d.RB_LogSaveFilePath[2], d.TB_LogSaveFilePath, d.CB_LogSave_subFolder, d.TB_Sampling};
        // The first click turns logging off and disables every dependent control; the
        // workbook-format group and the status box stay enabled either way.
        QTest::mouseClick(d.CB_LogFile_Enable, Qt::LeftButton);
        EXPECT_FALSE(d.CB_LogFile_Enable->isChecked());
        for (QWidget* control : log_controls) EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_FALSE(d.RB_LogSV_Format[0]->isEnabled());
        EXPECT_TRUE(d.GB_Excel_Format->isEnabled());
        EXPECT_TRUE(d.RB_Excel_Format[1]->isEnabled());
        EXPECT_TRUE(d.TB_Excel_Status->isEnabled());

        QTest::mouseClick(d.CB_LogFile_Enable, Qt::LeftButton);
        for (QWidget* control : log_controls) EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        // When logging comes back on, the workbook button is enabled only when the spreadsheet
        // application was found.
        EXPECT_EQ(d.RB_LogSV_Format[0]->isEnabled(), excel == 1);

        QTest::mouseClick(d.CB_LogFile_Enable, Qt::LeftButton);
        d.Bt_OK->click();
        EXPECT_EQ(device.t_LogSave_Enable, 0);
        device.t_LogSave_Enable = 1;
    }
}

// Only values from 50 to 3600000 are kept; anything else, including unparsable text, stores 300.
// Fractions are rounded first, with halves going to the even neighbour: 49.5 becomes 50 and is
// kept, 100.5 becomes 100, 101.5 becomes 102, and 0.5 becomes 0, which is rejected. "1.5E3" shows
// exponents parse, while "1,000" storing 300 shows separators are refused.
TEST_F(CommonSettingTest, SamplingPeriodIsTheValueOrThreeHundred) {
    const struct {
        const char* text;
        int32_t stored;
    } cases[] = {
        {"50", 50},      {"3600000", 3600000},   {"49", 300},   {"3600001", 300}, {"49.5", 50},          {"100.5", 100},
        {"101.5", 102},  {"3600000.5", 3600000}, {"0.5", 300},  {"", 300},        {"abc", 300},          {"3e2", 300},
        {"1.5E3", 1500}, {" 300 ", 300},         {"+300", 300}, {"1e10", 300},    {"2147483647.5", 300}, {"-50", 300},
        {"１００", 300}, {"1,000", 300},         {"777", 777},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The seed of 1234 differs from every expected result, so a stored value always comes from
        // the text and never from the old setting.
        device.t_LogSampling = 1234;
        FakeMonitor& panel = ShowFirst(8);
        FormCommonSetting& d = OpenCommon(panel);
        d.TB_Sampling->setText(QString::fromUtf8(c.text));
        d.Bt_OK->click();
        EXPECT_EQ(device.t_LogSampling, c.stored);
        testsupport::RunDeferredDeletes();
    }
}

// OK writes a button index plus one for the two format groups (index 1 becomes 2) and the plain
// index for bit rate and path mode; t_ViewCh stays 8 and setups stays 1, because the view did not
// change and no window was built.
TEST_F(CommonSettingTest, OkStoresEveryControl) {
    device.ExcelInstallCheck = 1;
    FakeMonitor& panel = ShowFirst(8);
    FormCommonSetting& d = OpenCommon(panel);
    d.RB_BitRate[7]->setChecked(true);
    d.RB_Silent_Mode[1]->setChecked(true);
    d.RB_LogSV_Format[1]->setChecked(true);
    d.RB_Excel_Format[1]->setChecked(true);
    d.RB_LogSaveFilePath[1]->setChecked(true);
    d.CB_LogSave_subFolder->setChecked(true);
    d.TB_Sampling->setText("250");
    d.Bt_OK->click();

    EXPECT_EQ(device.t_bitRate, 7);
    EXPECT_EQ(device.t_silent_mode, 1);
    EXPECT_EQ(device.t_ViewCh, 8);
    EXPECT_EQ(device.t_LogSave_Enable, 1);
    EXPECT_EQ(device.t_LogSaveFormat, 2);
    EXPECT_EQ(device.t_Excel_Format, 2);
    EXPECT_EQ(device.t_LogSaveFilePath_mode, 1);
    EXPECT_EQ(device.t_LogSaveFilePath, "/nonexistent/program");
    EXPECT_EQ(device.t_LogSave_subFolder, 1);
    EXPECT_EQ(device.t_LogSampling, 250);
    EXPECT_TRUE(panel.isEnabled());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(setups, 1);
}

// Each exit follows the same edits (bit rate, view, a dropped folder, sampling, log switch), and
// all of them must leave the fixture defaults untouched, hide the help window, re-enable the owner
// and let the dialog be deleted.
TEST_F(CommonSettingTest, EveryOtherExitStoresNothingHidesHelpAndEnablesTheOwner) {
    const std::function<void(FormCommonSetting&)> exits[] = {
        [](FormCommonSetting& d) { d.Bt_Cancell->click(); },
        [](FormCommonSetting& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](FormCommonSetting& d) { d.close(); },
    };
    // One folder serves every pass, because the drop is needed only to change the shown path.
    const testsupport::TempFolder dir;
    for (const auto& exit : exits) {
        FakeMonitor& panel = ShowFirst(8);
        FormCommonSetting& d = OpenCommon(panel);
        QTest::mouseClick(d.Img_Help_Setting, Qt::LeftButton);
        // ASSERT rather than EXPECT, because help_ is dereferenced below.
        ASSERT_TRUE(help_ && help_->isVisible());
        d.RB_BitRate[0]->setChecked(true);
        d.RB_ViewCh[5]->setChecked(true);
        EXPECT_TRUE(testsupport::DropPaths(d.TB_LogSaveFilePath, {dir.Path().string()}));
        d.TB_Sampling->setText("60");
        QTest::mouseClick(d.CB_LogFile_Enable, Qt::LeftButton);
        exit(d);

        EXPECT_EQ(device.t_bitRate, 2);
        EXPECT_EQ(device.t_ViewCh, 8);
        EXPECT_EQ(device.t_LogSave_Enable, 1);
        EXPECT_EQ(device.t_LogSampling, 300);
        EXPECT_EQ(device.t_LogSaveFilePath, "/nonexistent/program");
        EXPECT_FALSE(help_->isVisible());
        EXPECT_TRUE(panel.isEnabled());
        EXPECT_TRUE(panel.isVisible());
        testsupport::RunDeferredDeletes();
        // common_ turns null only once the deferred delete has run, which proves that closing the
        // dialog also destroys it.
        EXPECT_TRUE(common_.isNull());
    }
}

TEST_F(CommonSettingTest, HelpShowsTheCommonSettingsText) {
    FakeMonitor& panel = ShowFirst(8);
    FormCommonSetting& d = OpenCommon(panel);
    // The help window does not exist until the help image is first clicked.
    EXPECT_TRUE(help_.isNull());
    QTest::mouseClick(d.Img_Help_Setting, Qt::LeftButton);
    ASSERT_FALSE(help_.isNull());
    EXPECT_TRUE(help_->isVisible());
    // The resource text uses CRLF line breaks, so it is converted to LF before being compared with
    // the plain-text view.
    EXPECT_EQ(help_->TB_View->toPlainText(),
              resources::LoadResString(resources::kCommonSettingsHelpId)->replace("\r\n", "\n"));
    // OK hides the help window as well as closing the dialog.
    d.Bt_OK->click();
    EXPECT_FALSE(help_->isVisible());
}

TEST_F(CommonSettingTest, DroppedFolderGivesItselfAndAFileItsFolder) {
    const testsupport::TempFolder dir;
    const std::string root = dir.Path().string();
    ASSERT_TRUE(std::filesystem::create_directories(dir.Path("logs/run1")));
    // A real file is needed so that the drop sees an existing regular file and takes its parent
    // folder.
    std::ofstream(root + "/logs/a.csv") << "x";
    FakeMonitor& panel = ShowFirst(8);
    FormCommonSetting& d = OpenCommon(panel);

    EXPECT_TRUE(testsupport::DropPaths(d.TB_LogSaveFilePath, {root + "/logs/run1"}));
    EXPECT_EQ(d.TB_LogSaveFilePath->text().toStdString(), root + "/logs/run1");
    // Dropping a file onto the folder image sets its containing folder, so root/logs/a.csv gives
    // root/logs.
    EXPECT_TRUE(testsupport::DropPaths(d.Img_Log_save_folder, {root + "/logs/a.csv"}));
    EXPECT_EQ(d.TB_LogSaveFilePath->text().toStdString(), root + "/logs");
    // Plain text is refused on the image; of two dropped paths only the first is used, with its
    // trailing slash removed.
    EXPECT_FALSE(testsupport::DropText(d.Img_Log_save_folder_path, "/elsewhere"));
    EXPECT_TRUE(testsupport::DropPaths(d.Img_Log_save_folder_path, {root + "/logs/run1/", root}));
    EXPECT_EQ(d.TB_LogSaveFilePath->text().toStdString(), root + "/logs/run1");
    // A drop changes neither the path-mode buttons nor the stored path; only OK stores it.
    EXPECT_FALSE(d.RB_LogSaveFilePath[2]->isChecked());
    EXPECT_EQ(device.t_LogSaveFilePath, "/nonexistent/program");

    // Stored whatever the folder mode.
    d.Bt_OK->click();
    EXPECT_EQ(device.t_LogSaveFilePath, root + "/logs/run1");
    EXPECT_EQ(device.t_LogSaveFilePath_mode, 0);
}

// A folder whose name the settings file cannot keep is refused with a box; the folder the dialog
// showed goes back as it was, its bytes included (a program folder need not be UTF-8).
TEST_F(CommonSettingTest, AFolderTheSettingsCannotKeepIsRefusedAndTheShownOneKeepsItsBytes) {
    const testsupport::TempFolder dir;
    ASSERT_TRUE(std::filesystem::create_directories(dir.Path("jörg/Messungen")));
    // The shown folder contains a lone byte that is not valid UTF-8, so the final check proves it
    // is stored back byte for byte rather than re-encoded.
    device.t_LogSaveFilePath = "/opt/h\xE9me/brivane";
    testsupport::MessageBoxes boxes;
    FakeMonitor& panel = ShowFirst(8);
    FormCommonSetting& d = OpenCommon(panel);

    // The drop event is accepted, yet the folder is refused with exactly one critical box that
    // names the first character outside Shift_JIS and its code point.
    EXPECT_TRUE(testsupport::DropPaths(d.TB_LogSaveFilePath, {dir.Path("jörg/Messungen").string()}));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].prompt,
              QStringLiteral("「ö」（U+00F6）は保存できない文字です。\r\n"
                             "設定はShift_JISで保存するため、Shift_JISにない文字は使用できません。"));
    EXPECT_EQ(boxes.calls[0].style, win::vbCritical);
    EXPECT_EQ(boxes.calls[0].title, QStringLiteral("Brivane Ver1.13"));
    d.Bt_OK->click();
    EXPECT_EQ(device.t_LogSaveFilePath, "/opt/h\xE9me/brivane");
}

// With logging off the drop is rejected and the path text keeps the fixture default.
TEST_F(CommonSettingTest, NoDropWhileLoggingIsOff) {
    device.t_LogSave_Enable = 0;
    FakeMonitor& panel = ShowFirst(8);
    FormCommonSetting& d = OpenCommon(panel);
    EXPECT_FALSE(testsupport::DropPaths(d.TB_LogSaveFilePath, {"/"}));
    EXPECT_EQ(d.TB_LogSaveFilePath->text(), "/nonexistent/program");
}

// The view switch between every pair of views: the old window is hidden and stays loaded, the
// new one is shown, owns the dialogs and takes the shared objects and the device position; a
// channel panel's shown channels start at its font size.
TEST_F(CommonSettingTest, ViewSwitchBetweenEveryPairOfViews) {
    // The order matches RB_ViewCh, so to_index picks the button. Each pass resets the windows,
    // selections, device number, every font size (to 30) and channel 1's analysis flag and
    // comment, so their effect on the new window can be seen.
    const int views[] = {4, 8, 15, 21, 30, 50, 6};
    for (const int from : views) {
        for (int to_index = 0; to_index < 7; ++to_index) {
            const int to = views[to_index];
            if (to == from) continue;
            SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
            windows.clear();
            selections.clear();
            device.t_CmbBOX_device_SelectNo = 0;
            std::ranges::fill(device.ch_Font_size.Elements(), 30);
            device.ch_analysis(1) = 1;
            device.ch_comment(1) = "two";
            FakeMonitor& old_window = ShowFirst(from);
            // List index 2 must carry over to the new window: it shows "device 3", and
            // t_CmbBOX_device_SelectNo becomes 3, the index plus one.
            old_window.SetDeviceListIndex(2);
            FormCommonSetting& d = OpenCommon(old_window);
            d.RB_ViewCh[to_index]->setChecked(true);
            d.Bt_OK->click();

            ASSERT_EQ(windows.count(to), 1u);
            FakeMonitor& new_window = *windows[to];
            EXPECT_EQ(device.t_ViewCh, to);
            EXPECT_FALSE(old_window.isVisible());
            EXPECT_FALSE(old_window.isEnabled());
            EXPECT_TRUE(new_window.isVisible());
            EXPECT_TRUE(new_window.isEnabled());
            EXPECT_EQ(d.obj_Form, &new_window);
            EXPECT_EQ(new_window.device, &device);
            EXPECT_EQ(new_window.CAN_d, &CAN_d);
            EXPECT_EQ(new_window.IfCan_u, &IfCan_u);
            EXPECT_EQ(new_window.devices->currentIndex(), 2);
            EXPECT_EQ(new_window.HardwareText(), "device 3");
            EXPECT_EQ(device.t_CmbBOX_device_SelectNo, 3);
            // View 6 changes no font size, so all 50 stay 30; any other view sets the first `to`
            // channels to DefaultFontSize(to) and leaves the rest at 30.
            const int size = to == 6 ? 30 : FormCommonSetting::DefaultFontSize(to);
            const int shown = to == 6 ? 0 : to;
            for (int i = 0; i < 50; ++i) {
                EXPECT_EQ(device.ch_Font_size(static_cast<int16_t>(i)), i < shown ? size : 30) << i;
            }
            if (to != 6) {
                // Cells take their font size, caption, statistics visibility and back color from
                // the channel settings, so cell 1 shows "two" with statistics and cell 0 shows
                // none.
                EXPECT_EQ(new_window.cells[1].font_size, size);
                EXPECT_EQ(new_window.cells[1].caption, "two");
                EXPECT_EQ(new_window.cells[1].statistics_visible, true);
                EXPECT_EQ(new_window.cells[0].statistics_visible, false);
                EXPECT_EQ(new_window.cells[0].back_color, device.ch_BackColor(0));
            }
            testsupport::RunDeferredDeletes();
        }
    }
}

// The earlier window comes back as it was, but with the device that was chosen meanwhile: its
// list position and that device's information, also when the device selection has nothing to do.
TEST_F(CommonSettingTest, SwitchingBackShowsTheEarlierWindowWithoutANewSetUp) {
    // Switching from view 8 to view 50 sets all 50 channels to 16; switching back to 8 reuses the
    // first window (setups stays 2) and sets only its first 8 channels to 26.
    FakeMonitor& eight = ShowFirst(8);
    EXPECT_EQ(eight.HardwareText(), "device 1");
    OpenCommon(eight).RB_ViewCh[5]->setChecked(true);
    common_->Bt_OK->click();
    testsupport::RunDeferredDeletes();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(device.ch_Font_size(static_cast<int16_t>(i)), 16);

    FakeMonitor& fifty = *windows[50];
    // The device chosen in the view-50 window (index 3) is passed back, so the earlier window
    // shows "device 4".
    fifty.SetDeviceListIndex(3);
    OpenCommon(fifty).RB_ViewCh[1]->setChecked(true);
    common_->Bt_OK->click();
    EXPECT_EQ(setups, 2);
    EXPECT_TRUE(eight.isVisible());
    EXPECT_TRUE(eight.isEnabled());
    EXPECT_FALSE(fifty.isVisible());
    EXPECT_EQ(eight.HardwareText(), "device 4");
    EXPECT_EQ(eight.devices->currentIndex(), 3);
    EXPECT_EQ(device.t_CmbBOX_device_SelectNo, 4);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(device.ch_Font_size(static_cast<int16_t>(i)), i < 8 ? 26 : 16);
}

// The new window first selects device 1 and then restores the earlier choice, index 2 plus one,
// giving selections {1, 3}.
TEST_F(CommonSettingTest, FirstShowingSelectsTheFirstDeviceThenTheEarlierOneAgain) {
    FakeMonitor& eight = ShowFirst(8);
    eight.SetDeviceListIndex(2);
    selections.clear();
    OpenCommon(eight).RB_ViewCh[6]->setChecked(true);
    common_->Bt_OK->click();
    EXPECT_EQ(selections, (std::vector<int>{1, 3}));
    EXPECT_EQ(device.t_CmbBOX_device_SelectNo, 3);
}

// Choosing the view already shown builds no window and writes no font size, not even to the cell
// whose font size is 40.
TEST_F(CommonSettingTest, SameViewChangesNoWindowAndNoFontSize) {
    device.ch_Font_size(0) = 40;
    FakeMonitor& panel = ShowFirst(8);
    OpenCommon(panel).Bt_OK->click();
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(device.ch_Font_size(0), 40);
    EXPECT_EQ(panel.cells[0].font_writes, 0);
}

// missing_view makes the fixture provide no window for view 6; OK still stores the other settings
// (bit rate 0) but keeps view 8 and the owner shown and enabled.
TEST_F(CommonSettingTest, ViewWithoutAWindowKeepsTheOwnerAndTheStoredView) {
    missing_view = 6;
    FakeMonitor& panel = ShowFirst(8);
    FormCommonSetting& d = OpenCommon(panel);
    d.RB_ViewCh[6]->setChecked(true);
    d.RB_BitRate[0]->setChecked(true);
    d.Bt_OK->click();
    EXPECT_EQ(device.t_ViewCh, 8);
    EXPECT_EQ(device.t_bitRate, 0);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(panel.isEnabled());
}

}  // namespace
