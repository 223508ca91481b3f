// The channel panel's connect, disconnect, device choice and close, through real receive sessions
// on the driver stand-ins with a bus description and frame log of the test's own.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>

#include "acquisition/can_read_db.h"
#include "acquisition/excel_output_db.h"
#include "common/number_field.h"
#include "monitor/channel_panels.h"
#include "platform/os/diagnostics.h"
#include "platform/spreadsheet/excel.h"
#include "platform/ui/picture_button.h"
#include "platform/win/common_dialog.h"
#include "platform/win/message_box.h"
#include "tests/monitor/panel_host.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user_actions.h"
#include "tests/support/virtual_bus.h"
#include "valuelib/binding/mervic_binding.h"

namespace {

using Face = MonitorHost::Face;

// Identifier 0x123 every 40 ms, its first byte going 10, 13, 12, 20, 30, 25, 15, 40, 35, 5 and again.
std::string FrameLog() {
    std::string log;
    const int values[] = {10, 13, 12, 20, 30, 25, 15, 40, 35, 5};
    for (int n = 0; n < 60; ++n) {
        char line[80];
        std::snprintf(line, sizeof line, "(%d.%03d) can0 123#%02X00\n", n * 40 / 1000, n * 40 % 1000, values[n % 10]);
        log += line;
    }
    return log;
}

constexpr const char* kCanusbOnly = "[canusb]\nserial = SER00001\nversion = HW 1.0 SW 1.3\nlog = frames.log\n";

class ChannelPanelSession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mervic::Load(), mervic::LoadResult::Loaded);
        bus.File("frames.log", FrameLog());
        std::filesystem::create_directories(program / "desktop");
        folders.PointAt(program.string(), (program / "desktop").string(), BRIVANE_BIN_DIR "/drivers");
    }

    // A panel of 8 channels on the described bus; channel 1 reads the first byte of 0x123.
    std::unique_ptr<FormView_8ch> MakePanel(const std::string& description) {
        bus.Describe(description);
        host = std::make_unique<paneltest::PanelHost>(program.string());
        ELM327_Info& d = host->device;
        d.ExcelInstallCheck = 1;
        d.t_LogSampling = 50;
        ReadByteOf123(0, 1);
        host->SearchDevices();
        auto panel = std::make_unique<FormView_8ch>(*host);
        panel->show();
        return panel;
    }

    // Channel i + 1 reads the given data byte of 0x123 times the factor, with its statistics.
    void ReadByteOf123(int16_t i, int32_t byte, double factor = 1) {
        ELM327_Info& d = host->device;
        d.ch_Enable(i) = 1;
        d.ch_CanID(i) = 0x123;
        d.ch_StartByte(i) = byte;
        d.ch_StartBit(i) = 1;
        d.ch_DataLength(i) = 8;
        d.ch_multiply(i) = factor;
        d.ch_analysis(i) = 1;
    }

    // Clicks connect; once `received` holds (by default: channel 1 shows a value) `during` runs
    // and disconnect is clicked. Returns when the panel is idle again.
    void RunSession(ChannelPanel& panel, const std::function<void()>& during = {},
                    std::function<bool()> received = {}) {
        if (!received) received = [&] { return panel.Lb_View_ch[0]->text() != "---"; };
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, &panel, [&] {
            if (panel.RxFlag != 1 || !received()) return;
            watch.stop();
            if (during) during();
            QTest::mouseClick(panel.Pic_Disconnect, Qt::LeftButton);
        });
        watch.start();
        QTest::mouseClick(panel.Pic_Connect, Qt::LeftButton);
        EXPECT_FALSE(panel.Pic_Connect->isEnabled()) << "disabled at the click itself";
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel.Pic_Connect->isEnabled(); }, 20000));
        EXPECT_FALSE(watch.isActive()) << "the session ended before it received";
    }

    std::vector<std::filesystem::path> LogFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(program))
            if (entry.path().filename().string().starts_with("QZ")) files.push_back(entry.path());
        return files;
    }

    static QColor Back(const QWidget* control) { return control->palette().color(QPalette::Window); }
    static bool MenusShown(const ChannelPanel& panel) {
        for (const QMenu* menu : {panel.menu_file, panel.menu_tool, panel.menu_help})
            if (!menu->menuAction()->isVisible()) return false;
        return true;
    }
    static bool ShowsFace(const ui::PictureButton* button, Face face) {
        return button->face().pixel(0, 0) == paneltest::PanelHost::FaceColour(face).rgb();
    }

    testsupport::VirtualBus bus;
    const testsupport::TempFolder own_folder{"panel"};
    const std::filesystem::path program = own_folder.Path();
    std::unique_ptr<paneltest::PanelHost> host;
    testsupport::SpecialFolders folders;  // the test's own once the companion library is loaded
    testsupport::MessageBoxes boxes;
    testsupport::SpreadsheetServer server;
};

TEST_F(ChannelPanelSession, SetUpTakesTheStartUpStateAndSelectsTheFirstDevice) {
    auto panel = MakePanel(std::string(kCanusbOnly) + "[kvaser]\nchannel = 0\nname = KV channel 0\n");
    ELM327_Info& d = host->device;
    EXPECT_EQ(panel->windowTitle(), "Brivane Ver1.13");
    EXPECT_EQ(panel->device, &d);
    EXPECT_EQ(host->acquisition->device, &d);
    EXPECT_EQ(host->acquisition->obj_Form, static_cast<FormView*>(panel.get()));
    EXPECT_EQ(host->dialog_owner, static_cast<FormView*>(panel.get()));
    EXPECT_EQ(panel->Cmb_Serect_Device->count(), 2);
    EXPECT_EQ(panel->Cmb_Serect_Device->currentIndex(), 0);
    EXPECT_EQ(d.t_CmbBOX_device_SelectNo, 1);
    EXPECT_EQ(d.t_select_Vender, 1);
    EXPECT_EQ(bus.Calls("canusb_VersionInfo").size(), 1u) << "the first entry was selected once";
    // The start-up window's text replaces what the selection wrote.
    EXPECT_EQ(panel->TB_ODB_Hard_Version->text(), "from start-up");
    EXPECT_EQ(panel->TB_LogComment->text(), "ＣＡＮログ");
    EXPECT_EQ(panel->TB_LogComment->palette().color(QPalette::Base), QColor(180, 180, 180));
    EXPECT_EQ(panel->TB_View_Txt[0]->text(), "Ch1");
    EXPECT_EQ(panel->TB_View_Txt[7]->text(), "Ch8");
    EXPECT_EQ(panel->Lb_View_ch[0]->font().pointSize(), 26);
    EXPECT_TRUE(panel->Pic_Connect->isEnabled());
    EXPECT_TRUE(ShowsFace(panel->Pic_Connect, Face::ConnectEnabled));
    EXPECT_FALSE(panel->Pic_Disconnect->isEnabled());
    EXPECT_TRUE(ShowsFace(panel->Pic_Disconnect, Face::DisconnectDisabled));
    EXPECT_EQ(panel->RxFlag, 0);
    EXPECT_FALSE(panel->Lb_View_ch_MAX[0]->isHidden());
    EXPECT_TRUE(panel->Lb_View_ch_MAX[1]->isHidden()) << "ch_analysis 0 hides the statistics";

    // The device choice: another entry selects it; the entry already chosen selects nothing.
    panel->Cmb_Serect_Device->setCurrentIndex(1);
    emit panel->Cmb_Serect_Device->activated(1);
    EXPECT_EQ(d.t_CmbBOX_device_SelectNo, 2);
    EXPECT_EQ(d.t_select_Vender, 3);
    EXPECT_EQ(panel->TB_ODB_Hard_Version->text().left(4), "P/N：");
    panel->TB_ODB_Hard_Version->setText("kept");
    emit panel->Cmb_Serect_Device->activated(1);
    EXPECT_EQ(panel->TB_ODB_Hard_Version->text(), "kept");
}

// The read-only boxes show a text too long for them from its start, also when the same text
// comes again.
TEST_F(ChannelPanelSession, ReadOnlyBoxesShowTheirTextsFromTheStart) {
    auto panel = MakePanel(kCanusbOnly);
    // Longer than any box holds even in the smallest legible size.
    const std::string text = "通信中　ログ出力(Excel) " + std::string(200, 'x');
    const struct {
        QLineEdit* box;
        std::function<void()> write;
    } text_boxes[] = {
        {panel->TB_Status, [&] { panel->SetStatusText(text); }},
        {panel->TB_Protocol, [&] { panel->SetProtocolText(text); }},
        {panel->TB_ODB_Hard_Version, [&] { panel->SetHardwareText(text); }},
    };
    for (const auto& b : text_boxes) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        b.box->setFocus();
        for (int time = 0; time < 2; ++time) {
            b.write();
            EXPECT_EQ(b.box->text().toStdString(), text);
            EXPECT_GT(b.box->fontMetrics().horizontalAdvance(b.box->text()), b.box->width());
            EXPECT_EQ(b.box->cursorPosition(), 0);
        }
    }
}

TEST_F(ChannelPanelSession, InitViewFollowsTheChannelDefinitions) {
    bus.Describe(kCanusbOnly);
    host = std::make_unique<paneltest::PanelHost>(program.string());
    ELM327_Info& d = host->device;
    d.ch_comment(2) = "エンジン回転";
    d.ch_Font_size(2) = 14;
    d.ch_FontColor(2) = 0x0000FFFF;
    d.ch_BackColor(2) = 0x00123456;
    d.ch_Font_size(3) = 0;  // no font can take it: the design size stays
    d.ch_analysis(4) = 1;
    d.ch_analysis(5) = 7;  // neither 0 nor 1: left as it was
    d.ch_comment(8) = "beyond the panel";
    host->SearchDevices();
    FormView_8ch panel(*host);
    EXPECT_EQ(panel.TB_View_Txt[2]->text(), "エンジン回転");
    EXPECT_EQ(panel.Lb_View_ch[2]->font().pointSize(), 14);
    EXPECT_EQ(panel.Lb_View_ch[2]->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(Back(panel.Lb_View_BackColor[2]), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(panel.Lb_View_ch[3]->font().pointSizeF(), 26.25);
    EXPECT_FALSE(panel.Lb_View_ch_Avg[4]->isHidden());
    EXPECT_TRUE(panel.Lb_View_ch_Avg[3]->isHidden());
    EXPECT_FALSE(panel.Lb_View_ch_Avg[5]->isHidden()) << "design state: shown";

    // A view setting beyond the panel's channels touches only the panel's own cells.
    d.t_ViewCh = 50;
    panel.Lb_View_ch[7]->setText("7");
    QTest::mouseClick(panel.Pic_Connect, Qt::LeftButton);
    d.t_select_Vender = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.Pic_Connect->isEnabled(); }, 5000));
    EXPECT_EQ(panel.Lb_View_ch[7]->text(), "---");
}

TEST_F(ChannelPanelSession, SpreadsheetSessionShowsValuesAndWritesTheWorkbookBeforeQuitting) {
    auto panel = MakePanel(kCanusbOnly);
    ELM327_Info& d = host->device;
    panel->TB_LogComment->setText(QStringLiteral("  \u3000run 1  "));
    panel->SetReceiveLamp(5, 0x0000FF00);
    bool checked = false;
    RunSession(
        *panel,
        [&] {
            checked = true;
            EXPECT_EQ(panel->RxFlag, 1);
            EXPECT_EQ(panel->TB_Status->text(), QStringLiteral("通信中　ログ出力(Excel)"));
            EXPECT_EQ(panel->TB_Status->cursorPosition(), 0);
            EXPECT_EQ(panel->TB_Protocol->text(), "500k bps");
            EXPECT_FALSE(MenusShown(*panel));
            EXPECT_FALSE(panel->Cmb_Serect_Device->isEnabled());
            EXPECT_TRUE(panel->TB_LogComment->isReadOnly());
            EXPECT_EQ(panel->TB_LogComment->palette().color(QPalette::Base), QColor(128, 128, 128));
            EXPECT_EQ(panel->TB_LogComment->palette().color(QPalette::Text), QColor(Qt::white));
            EXPECT_TRUE(panel->Pic_Disconnect->isEnabled());
            EXPECT_TRUE(ShowsFace(panel->Pic_Disconnect, Face::DisconnectEnabled));
            EXPECT_TRUE(ShowsFace(panel->Pic_Connect, Face::ConnectDisabled));
            ASSERT_NE(panel->objExcel, nullptr);
            EXPECT_FALSE(panel->objExcel->Visible);
            EXPECT_FALSE(panel->objExcel->ScreenUpdating);
            EXPECT_FALSE(panel->objExcel->Interactive);
            EXPECT_FALSE(panel->objExcel->DisplayAlerts);
            EXPECT_EQ(Back(panel->Pic_ReceiveLED[5]), QColor(0, 255, 0)) << "an unbound lamp is not touched";
            // Closing is refused while the session runs.
            EXPECT_FALSE(panel->close());
            EXPECT_TRUE(panel->isVisible());
        },
        [&] { return panel->Lb_View_ch_MIN[0]->text() == "5" && panel->Lb_View_ch_MAX[0]->text() == "40"; });
    ASSERT_TRUE(checked);
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(d.t_LogComment, "\u3000run 1");
    EXPECT_EQ(panel->RxFlag, 0);
    EXPECT_EQ(panel->objExcel, nullptr);
    EXPECT_EQ(panel->TB_Protocol->text(), "---");
    EXPECT_EQ(panel->TB_Status->text(), "");
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Back(panel->Pic_ReceiveLED[i]), QColor(Qt::black)) << i;
    EXPECT_TRUE(MenusShown(*panel));
    EXPECT_TRUE(panel->Cmb_Serect_Device->isEnabled());
    EXPECT_FALSE(panel->TB_LogComment->isReadOnly());
    EXPECT_EQ(panel->TB_LogComment->palette().color(QPalette::Base), QColor(180, 180, 180));
    EXPECT_FALSE(panel->Pic_Disconnect->isEnabled());
    EXPECT_TRUE(ShowsFace(panel->Pic_Connect, Face::ConnectEnabled));
    EXPECT_FALSE(host->acquisition->TimerBackView.isEnabled()) << "the last tick ran";
    EXPECT_EQ(panel->Lb_View_ch_MAX[0]->text(), "40");
    EXPECT_EQ(panel->Lb_View_ch_MIN[0]->text(), "5");

    // The last buffer reached its workbook while the instance lived: before connect came back.
    const auto files = LogFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".xls");
    EXPECT_GT(std::filesystem::file_size(files[0]), 0u);

    // Idle and the tick off: now the panel closes, and asks the program to end.
    EXPECT_TRUE(panel->close());
    EXPECT_EQ(host->end_requests, 1);
}

// Identifier 0x123 every 7 ms for a minute: its first byte goes 0, 1, ..., 100 and again, its
// second 128, 129, ..., 255 and again.
std::string MinuteLog() {
    std::string log;
    for (int n = 0; n < 60000 / 7; ++n) {
        char line[80];
        std::snprintf(line, sizeof line, "(%d.%03d) can0 123#%02X%02X\n", n * 7 / 1000, n * 7 % 1000, n % 101,
                      128 + n % 128);
        log += line;
    }
    return log;
}

double ShownNumber(const QLabel* label) {
    const auto number = common::ParseDecimal(label->text().toStdString());
    EXPECT_TRUE(number.has_value()) << label->objectName().toStdString() << ": " << label->text().toStdString();
    return number.value_or(0);
}

// The ticks of a minute on a bus whose channel 1 goes 0.0 ... 10.0 in steps of 0.1 and whose
// channel 2 lies between 1.28E+19 and 2.55E+19: channel 1 shows an average near its mean, channel
// 2 one between its minimum and maximum, and channel 1's caption of 49 characters shows its start.
// The bus plays as fast as it is read and the tick comes every millisecond instead of every 30, so
// that the 2000 ticks of a minute run in seconds; each tick takes the value current at its moment.
TEST_F(ChannelPanelSession, AMinutesAverageIsTheMeanOfItsValuesAndStaysInTheirRange) {
    bus.File("minute.log", MinuteLog());
    auto panel = MakePanel(
        "[canusb]\nserial = SER00001\nversion = HW 1.0 SW 1.3\nlog = minute.log\nreplay = fast\nloop = yes\n");
    host->device.t_LogSave_Enable = 0;
    ReadByteOf123(0, 1, 0.1);
    ReadByteOf123(1, 2, 1e17);
    const std::string caption = "i32 min x1.23456789012345 エンジン回転数 クランク軸の平均値 (rpm)";
    host->device.ch_comment(0) = caption;
    host->acquisition->TimerBackView.setInterval(1);
    const CAN_ReadDB& table = host->acquisition->Rx_CANDATA();
    RunSession(*panel, {}, [&] { return table.CAN11_ValueAVG_count(0) >= 60000 / 30; });

    EXPECT_GE(table.CAN29_ReceivedTime(0), 60000) << "a minute of the bus at least";
    EXPECT_NEAR(ShownNumber(panel->Lb_View_ch_Avg[0]), 5.0, 0.25);
    const double minimum = ShownNumber(panel->Lb_View_ch_MIN[1]);
    const double maximum = ShownNumber(panel->Lb_View_ch_MAX[1]);
    const double average = ShownNumber(panel->Lb_View_ch_Avg[1]);
    EXPECT_GE(minimum, 1.28e19);
    EXPECT_LE(maximum, 2.55e19);
    EXPECT_LE(minimum, average);
    EXPECT_LE(average, maximum);

    QLineEdit* box = panel->TB_View_Txt[0];
    EXPECT_EQ(box->text().toStdString(), caption);
    EXPECT_GT(box->fontMetrics().horizontalAdvance(box->text()), box->width()) << "longer than its box";
    EXPECT_EQ(box->cursorPosition(), 0);
    EXPECT_EQ(box->toolTip().toStdString(), caption);
}

TEST_F(ChannelPanelSession, WithoutASpreadsheetInstanceTheSessionLogsCsv) {
    auto panel = MakePanel(kCanusbOnly);
    server.SetInstalled(false);
    RunSession(*panel, [&] {
        EXPECT_EQ(panel->objExcel, nullptr);
        EXPECT_EQ(panel->TB_Status->text(), QStringLiteral("通信中　ログ出力(csv)"));
    });
    EXPECT_EQ(host->device.t_LogSaveFormat, 1) << "the stored format stays";
    const auto files = LogFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".csv");
}

TEST_F(ChannelPanelSession, CsvLoggingStartsNoSpreadsheetInstance) {
    auto panel = MakePanel(kCanusbOnly);
    host->device.t_LogSaveFormat = 2;
    RunSession(*panel, [&] { EXPECT_EQ(panel->objExcel, nullptr); });
    const auto files = LogFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".csv");
}

// A log folder nobody may write into, with buffers of two rows: the first failed write shows a
// box that does not stop the session, which goes on and tries the next buffer again; later
// failures, the last file's included, give their line on standard error only.
TEST_F(ChannelPanelSession, AFailedLogWriteIsShownOnceWhileTheSessionGoesOn) {
    auto panel = MakePanel(kCanusbOnly);
    ELM327_Info& d = host->device;
    d.t_LogSaveFormat = 2;
    d.t_LogSaveFilePath_mode = 2;
    d.t_LogSaveFilePath = (program / "logs").string();
    std::filesystem::create_directory(program / "logs");
    testsupport::ReadOnlyFolder read_only(program / "logs");
    testsupport::Diagnostics diagnostics;
    Excel_OutputDB& writer = host->acquisition->Excel_DB();
    RunSession(
        *panel,
        [&] {
            EXPECT_EQ(boxes.calls.size(), 1u);
            EXPECT_EQ(panel->TB_Status->text(), QStringLiteral("通信中　ログ出力(csv)"));
        },
        [&] {
            writer.Excel_DB_ArayyCounter_MAX = 1;
            return diagnostics.Lines().size() >= 2;
        });
    ASSERT_EQ(boxes.calls.size(), 1u);
    const QString folder = QString::fromStdString((program / "logs").string());
    EXPECT_TRUE(boxes.calls[0].prompt.startsWith("ログファイルを保存できませんでした。\r\n" + folder + "/QZ"))
        << boxes.calls[0].prompt.toStdString();
    EXPECT_TRUE(boxes.calls[0].prompt.endsWith(".csv\r\nPermission denied")) << boxes.calls[0].prompt.toStdString();
    EXPECT_EQ(boxes.calls[0].style, win::vbExclamation);
    EXPECT_GE(diagnostics.Lines().size(), 3u) << "the last file is tried too";
    EXPECT_TRUE(std::filesystem::is_empty(program / "logs"));
}

// The comment names the session's log folder and is kept in the settings file, in code page 932:
// a character outside it is refused as it is typed, so the folder is the one the next start finds.
TEST_F(ChannelPanelSession, TheCommentTakesOnlyWhatTheSettingsFileKeeps) {
    auto panel = MakePanel(kCanusbOnly);
    ELM327_Info& d = host->device;
    d.t_LogSaveFormat = 2;
    d.t_LogSave_subFolder = 1;
    panel->TB_LogComment->clear();
    testsupport::Type(panel->TB_LogComment, QStringLiteral("Größe〜"));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->TB_LogComment->text(), QStringLiteral("Gre〜"));
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_TRUE(boxes.calls[0].prompt.startsWith(QStringLiteral("「ö」（U+00F6）は保存できない文字です。")));
    EXPECT_TRUE(boxes.calls[1].prompt.startsWith(QStringLiteral("「ß」（U+00DF）は保存できない文字です。")));
    EXPECT_EQ(boxes.calls[0].title, "Brivane Ver1.13");

    RunSession(*panel);
    EXPECT_EQ(d.t_LogComment, "Gre〜");
    const auto files = LogFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].parent_path().filename().string(), "Gre〜");
}

TEST_F(ChannelPanelSession, RefusedCommentStartsNothingAndResetsTheValues) {
    auto panel = MakePanel(kCanusbOnly);
    ELM327_Info& d = host->device;
    d.t_LogSave_subFolder = 1;
    panel->TB_LogComment->setText("    ");
    panel->Lb_View_ch[0]->setText("12");
    panel->Lb_View_ch_Avg[0]->setText("11");
    panel->SetReceiveLamp(0, 0x0064FF64);
    boxes.on_box = [&] {
        EXPECT_EQ(panel->objExcel, nullptr);
        EXPECT_FALSE(MenusShown(*panel));
        EXPECT_EQ(panel->Lb_View_ch[0]->text(), "---");
    };
    QTest::mouseClick(panel->Pic_Connect, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->Pic_Connect->isEnabled(); }, 5000));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].prompt.toStdString(),
              "「コメントをサブフォルダにして保存する」が有効になっています。\r\nコメントを記入して下さい。");
    EXPECT_EQ(boxes.calls[0].style, win::vbCritical);
    EXPECT_EQ(boxes.calls[0].title, "Brivane Ver1.13");
    EXPECT_EQ(d.t_LogComment, "ＣＡＮログ") << "nothing stored";
    EXPECT_EQ(bus.Calls("canusb_Open").size(), 1u) << "only the selection's open";
    EXPECT_EQ(panel->Lb_View_ch_Avg[0]->text(), "---");
    EXPECT_EQ(Back(panel->Pic_ReceiveLED[0]), QColor(100, 255, 100)) << "lamps stay as they were";
    EXPECT_EQ(panel->TB_Protocol->text(), "---");
    EXPECT_TRUE(MenusShown(*panel));
    EXPECT_FALSE(host->acquisition->TimerBackView.isEnabled());
    EXPECT_TRUE(LogFiles().empty());
}

TEST_F(ChannelPanelSession, FailedInterfaceSessionShowsTheBoardStatus) {
    auto panel = MakePanel("[interface]\nport = 1\nfail = CanGetConfig\n");
    ASSERT_EQ(host->device.t_select_Vender, 2);
    panel->SetReceiveLamp(0, 0x0064FF64);
    QTest::mouseClick(panel->Pic_Connect, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->Pic_Connect->isEnabled(); }, 5000));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].prompt.toStdString(), "機器が正常に動作していません。\r\n接続を終了します。");
    EXPECT_EQ(boxes.calls[0].style, win::vbCritical);
    EXPECT_EQ(boxes.calls[0].title.toStdString(), host->device.Application_title);
    EXPECT_EQ(panel->TB_Status->text().toStdString(),
              host->IfCan_u.Get_Status_Message(host->IfCan_u.IFCAN_ERROR_INVALID_HANDLE));
    EXPECT_FALSE(panel->TB_Status->text().isEmpty());
    EXPECT_EQ(Back(panel->Pic_ReceiveLED[0]), QColor(Qt::black));
    EXPECT_EQ(panel->RxFlag, 0);
    EXPECT_TRUE(LogFiles().empty()) << "a session that never received writes no last file";
}

TEST_F(ChannelPanelSession, NoVendorStartsNoSession) {
    auto panel = MakePanel(kCanusbOnly);
    host->device.t_select_Vender = 0;
    panel->SetReceiveLamp(0, 0x0064FF64);
    QTest::mouseClick(panel->Pic_Connect, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->Pic_Connect->isEnabled(); }, 5000));
    EXPECT_EQ(panel->TB_Status->text(), QStringLiteral("通信初期処理中"));
    EXPECT_EQ(Back(panel->Pic_ReceiveLED[0]), QColor(Qt::black));
    EXPECT_EQ(panel->objExcel, nullptr) << "the instance was quit";
    EXPECT_TRUE(LogFiles().empty());
}

TEST_F(ChannelPanelSession, CloseIsRefusedWhileATickIsArmedAConnectIsPendingOrTheWindowIsDisabled) {
    auto panel = MakePanel(kCanusbOnly);
    host->oscilloscope_ticking = true;
    EXPECT_FALSE(panel->close());
    host->oscilloscope_ticking = false;
    host->acquisition->TimerBackView.setEnabled(true);
    EXPECT_FALSE(panel->close());
    host->acquisition->TimerBackView.setEnabled(false);
    panel->setEnabled(false);
    EXPECT_FALSE(panel->close());
    EXPECT_EQ(host->end_requests, 0);
    panel->setEnabled(true);

    // A connect clicked but not yet started holds the panel too.
    host->device.t_select_Vender = 0;
    QTest::mouseClick(panel->Pic_Connect, Qt::LeftButton);
    EXPECT_FALSE(panel->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->Pic_Connect->isEnabled(); }, 5000));
    EXPECT_EQ(host->end_requests, 0);

    panel->menu_file_close->trigger();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(host->end_requests, 1);
}

// The end of the user's session cannot be refused: a running session is disconnected, its last
// log file written, and only then is the program asked to end; a connect clicked but not yet
// begun starts nothing; an idle panel leaves the end to the program.
TEST_F(ChannelPanelSession, EndOfTheUsersSessionDisconnectsFirst) {
    auto panel = MakePanel(kCanusbOnly);
    host->device.t_LogSaveFormat = 2;
    EXPECT_FALSE(panel->EndAfterSession());
    EXPECT_EQ(host->end_requests, 0);

    RunSession(*panel, [&] {
        ASSERT_TRUE(panel->EndAfterSession());
        EXPECT_EQ(panel->RxFlag, 0);
        EXPECT_FALSE(panel->Pic_Disconnect->isEnabled());
        EXPECT_EQ(host->end_requests, 0) << "not before the last log file";
    });
    EXPECT_EQ(host->end_requests, 1);
    EXPECT_FALSE(host->acquisition->TimerBackView.isEnabled());
    EXPECT_EQ(LogFiles().size(), 1u);

    panel.reset();
    auto pending = MakePanel(kCanusbOnly);
    const size_t opens = bus.Calls("canusb_Open").size();
    QTest::mouseClick(pending->Pic_Connect, Qt::LeftButton);
    ASSERT_TRUE(pending->EndAfterSession());
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->end_requests == 1; }, 5000));
    EXPECT_EQ(bus.Calls("canusb_Open").size(), opens) << "no session began";
}

TEST_F(ChannelPanelSession, VersionMenuShowsTheAboutBoxAndLeavesThePanelEnabled) {
    auto panel = MakePanel(kCanusbOnly);
    panel->menu_help_version->trigger();
    EXPECT_EQ(host->versions_shown, 1);
    EXPECT_TRUE(panel->isEnabled());
}

// The settings dialogs are opened by the program, over the panel whose menu asked.
TEST_F(ChannelPanelSession, ToolsMenuOpensEachSettingsDialogOverThePanel) {
    auto panel = MakePanel(kCanusbOnly);
    panel->menu_opt_function1->trigger();
    panel->menu_common_setting->trigger();
    FormView* owner = panel.get();
    EXPECT_EQ(host->settings_opened,
              (std::vector<std::pair<MonitorHost::Settings, FormView*>>{{MonitorHost::Settings::Channel, owner},
                                                                        {MonitorHost::Settings::Common, owner}}));
}

TEST_F(ChannelPanelSession, OnlyTheEightChannelPanelAnswersTheHiddenFileEntries) {
    auto panel = MakePanel(kCanusbOnly);
    std::vector<std::string> asked;
    const testsupport::SaveDialogHandler dialogs([&](const win::CommonDialog& dialog) -> std::optional<std::string> {
        asked.push_back(dialog.DialogTitle.toStdString());
        return (program / "settings.csv").string();
    });
    FormView_4ch other(*host);
    for (QAction* entry : {other.menu_file_import, other.menu_file_export_csv, other.menu_file_export_excel})
        entry->trigger();
    EXPECT_TRUE(asked.empty());
    panel->menu_file_export_csv->trigger();
    EXPECT_EQ(asked, std::vector<std::string>{"名前を付けて設定を保存"});
    EXPECT_EQ(std::filesystem::path(host->device.t_setting_file_path), program / "");
}

}  // namespace
