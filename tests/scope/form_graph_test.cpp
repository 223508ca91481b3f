// The oscilloscope window: set-up, background, capture buttons, connect and disconnect through
// real receive sessions on the driver stand-ins, video and panorama recording, and closing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "acquisition/can_read_db.h"
#include "acquisition/form_bg_os.h"
#include "common/cp932.h"
#include "monitor/channel_panels.h"
#include "monitor/form_common_setting.h"
#include "monitor/form_help.h"
#include "platform/spreadsheet/excel.h"
#include "platform/ui/picture_button.h"
#include "platform/ui/pictures.h"
#include "platform/win/message_box.h"
#include "scope/form_graph.h"
#include "scope/screen_view.h"
#include "settings/oscilloscope.h"
#include "tests/monitor/panel_host.h"
#include "tests/scope/text_ink.h"
#include "tests/support/seams.h"
#include "tests/support/shell.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_bus.h"
#include "valuelib/binding/mervic_binding.h"

namespace {

namespace fs = std::filesystem;
using scope::FormGraph;
using Face = MonitorHost::Face;

constexpr QRgb kGridGreen = 0xFF006400;
constexpr QRgb kMarkerRed = 0xFFFF0000;
constexpr QRgb kChannel1Yellow = 0xFFFFFF00;

// Identifier 0x100 every 20 ms, its first byte going 0, 1, .. 9 and again: it crosses the
// trigger level 3 upwards every 200 ms.
std::string RampLog() {
    std::string log;
    for (int n = 0; n < 50; ++n) {
        char line[64];
        std::snprintf(line, sizeof line, "(0.%03d) can0 100#%02X\n", n * 20, n % 10);
        log += line;
    }
    return log;
}

// The program around the oscilloscope window: the channel panels' host with the oscilloscope's
// acquisition window and model added.
class ScopeHost : public paneltest::PanelHost {
public:
    using PanelHost::PanelHost;
    bool AcquisitionTicking() const override {
        return PanelHost::AcquisitionTicking() || scope_acquisition.TimerBackView.isEnabled() ||
               scope_acquisition.TickRunning();
    }
    FormBG_OS scope_acquisition;
    std::unique_ptr<scope::Oscilloscope> OscilloDB = std::make_unique<scope::Oscilloscope>();
};

class FormGraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(mervic::Load(), mervic::LoadResult::Loaded);
        bus.File("ramp.log", RampLog());
        fs::create_directories(program / "desktop");
        folders.PointAt(program.string(), (program / "desktop").string(), BRIVANE_BIN_DIR "/drivers");
    }
    void TearDown() override {
        help.reset();
        window.reset();
        host.reset();
    }

    // The window on the described bus; channel 1 reads the first byte of 0x100, five units a
    // division, so the whole ramp stays inside the grid.
    FormGraph& Load(const std::string& description = kCanusbOnly) {
        bus.Describe(description);
        host = std::make_unique<ScopeHost>(program.string());
        ELM327_Info& d = host->device;
        d.t_ViewCh = 6;
        d.t_LogSaveFormat = 2;  // as start-up leaves it without the spreadsheet application
        d.t_LogSampling = 50;
        d.ch_Enable(0) = 1;
        d.ch_CanID(0) = 0x100;
        d.ch_StartByte(0) = 1;
        d.ch_StartBit(0) = 1;
        d.ch_DataLength(0) = 8;
        host->OscilloDB->Param_ALL_Default();
        host->OscilloDB->sch_Volt_div(1) = 5;
        host->SearchDevices();
        window = std::make_unique<FormGraph>(*host, host->scope_acquisition, *host->OscilloDB);
        window->show();
        return *window;
    }

    scope::Oscilloscope& Model() { return *host->OscilloDB; }

    // Clicks connect; once `enough` holds `during` runs and disconnect is clicked. Returns when
    // the window is idle again.
    void RunSession(const std::function<bool()>& enough, const std::function<void()>& during = {}) {
        FormGraph& w = *window;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, &w, [&] {
            if (w.RxFlag != 1 || !enough()) return;
            watch.stop();
            if (during) during();
            QTest::mouseClick(w.Pic_Disconnect, Qt::LeftButton);
        });
        watch.start();
        QTest::mouseClick(w.Pic_Connect, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.Pic_Connect->isEnabled(); }, 20000));
        EXPECT_FALSE(watch.isActive()) << "the session ended before it had enough";
    }

    // Samples stored since the connect.
    int Samples() {
        int n = 0;
        for (int32_t i = 0; i <= Model().t_memory_MAX; ++i) n += Model().Array_mem_time(i) > 0;
        return n;
    }

    std::vector<std::string> CaptureFiles(const fs::path& folder, const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static int CountInGrid(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 20; y <= 260; ++y)
            for (int x = 6; x <= 516; ++x) n += image.pixel(x, y) == colour;
        return n;
    }

    // Watches the texts that frames draw along the top of the screen whose first word is `first`;
    // answers the latest one.
    std::shared_ptr<gdi::TextOutCall> WatchTopText(const std::string& first) {
        auto latest = std::make_shared<gdi::TextOutCall>();
        gdi::SetTextOutObserver(window->Screen().Pictures().PIC_Graph_BG1.hDC(),
                                [latest, first](const gdi::TextOutCall& call) {
                                    if (call.y == 0 && common::FromCp932(call.bytes).starts_with(first)) *latest = call;
                                });
        return latest;
    }

    // The text shows whole on the painted screen, inside its width.
    void ShowsWhole(const gdi::TextOutCall& call) {
        ASSERT_FALSE(call.bytes.empty()) << "no frame drew the text";
        const TextInk ink(call.x, call.y, common::FromCp932(call.bytes));
        EXPECT_LT(ink.right, window->PIC_Graph->width());
        EXPECT_EQ(ink.MissingFrom(window->PIC_Graph->grab().toImage()), 0) << common::FromCp932(call.bytes);
    }

    // OK in the common settings opened over `from` with the view chosen; the program's window of
    // that view is `to`.
    void SwitchView(FormView& from, int view, FormView& to) {
        FormCommonSetting::Links links{{[this]() -> FormHelp& {
                                            if (!help) help = std::make_unique<FormHelp>(host->device);
                                            return *help;
                                        },
                                        [this] { return help.get(); }},
                                       [&to, view](int32_t shown) -> FormView* {
                                           EXPECT_EQ(shown, view);
                                           to.Window().show();
                                           return &to;
                                       }};
        auto* dialog = new FormCommonSetting(from, std::move(links));
        dialog->showOverOwner();
        const auto option = std::ranges::find(FormCommonSetting::kViews, view) - FormCommonSetting::kViews.begin();
        dialog->RB_ViewCh[static_cast<size_t>(option)]->setChecked(true);
        QTest::mouseClick(dialog->Bt_OK, Qt::LeftButton);
    }

    static bool ShowsFace(const ui::PictureButton* button, Face face) {
        return button->face().pixel(0, 0) == paneltest::PanelHost::FaceColour(face).rgb();
    }

    static bool Idle(const FormGraph& w) {
        return w.RxFlag == 0 && w.Pic_Connect->isEnabled() && !w.Pic_Disconnect->isEnabled() &&
               w.menu_tool->menuAction()->isVisible() && w.Cmb_Serect_Device->isEnabled() &&
               !w.TB_LogComment->isReadOnly() && w.TB_Protocol->text() == "---";
    }

    static std::string Probe(const fs::path& path) {
        return testsupport::RunShell(
            "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
            "stream=width,height,nb_read_frames -of default=noprint_wrappers=1 '" +
            path.string() + "' 2>&1");
    }

    static constexpr const char* kCanusbOnly =
        "[canusb]\nserial = SER00001\nversion = V1\nlog = ramp.log\nloop = yes\n";
    static constexpr const char* kInterfaceOnly = "[interface]\nport = 1\nlog = ramp.log\nloop = yes\n";

    testsupport::VirtualBus bus;
    const testsupport::TempFolder own_folder{"scope_window"};
    const fs::path program = own_folder.Path();
    std::unique_ptr<ScopeHost> host;
    std::unique_ptr<FormGraph> window;
    std::unique_ptr<FormHelp> help;
    testsupport::SpecialFolders folders;  // the test's own once the companion library is loaded
    testsupport::LocalTimeSource clock = testsupport::FixedLocalTime({2026, 12, 15, 9, 41, 7, 45});
    testsupport::MessageBoxes boxes;
    testsupport::SpreadsheetServer server;
};

TEST_F(FormGraphTest, LoadWiresTheAcquisitionWindowAndDrawsTheBackground) {
    FormGraph& w = Load(std::string(kCanusbOnly) + "[kvaser]\nchannel = 0\nname = KV channel 0\n");
    ELM327_Info& d = host->device;
    FormBG_OS& acquisition = host->scope_acquisition;
    EXPECT_EQ(w.windowTitle(), "Brivane Ver1.13 　OscilloScope");
    EXPECT_EQ(acquisition.device, &d);
    EXPECT_EQ(acquisition.OscilloDB, &Model());
    EXPECT_EQ(acquisition.obj_Form, static_cast<FormView*>(&w));
    EXPECT_EQ(acquisition.FormGraph, static_cast<OscilloscopeFeed*>(&w));
    EXPECT_EQ(&w.Rx_CANDATA, &acquisition.Rx_CANDATA());
    EXPECT_EQ(host->dialog_owner, static_cast<FormView*>(&w));
    EXPECT_EQ(w.Cells(), nullptr);
    EXPECT_EQ(w.Cmb_Serect_Device->count(), 2);
    EXPECT_EQ(d.t_CmbBOX_device_SelectNo, 1);
    EXPECT_EQ(bus.Calls("canusb_VersionInfo").size(), 1u) << "the first entry was selected once";
    EXPECT_EQ(w.TB_ODB_Hard_Version->text(), "from start-up");
    EXPECT_EQ(w.TB_LogComment->text(), "ＣＡＮログ");
    EXPECT_EQ(w.TB_LogComment->palette().color(QPalette::Base), QColor(180, 180, 180));
    EXPECT_TRUE(Idle(w));
    EXPECT_TRUE(ShowsFace(w.Pic_Connect, Face::ConnectEnabled));
    EXPECT_TRUE(ShowsFace(w.Pic_Disconnect, Face::DisconnectDisabled));

    // The background is laid out and shown, and the screen paints it unscaled.
    EXPECT_EQ(Model().graph_width, 517);
    const QImage screen = w.Screen().Screen();
    EXPECT_EQ(screen.pixel(6, 20), kGridGreen);
    const QImage painted = w.PIC_Graph->grab().toImage();
    EXPECT_EQ(painted.pixel(6, 20), kGridGreen);
    EXPECT_EQ(painted.pixel(516, 260), screen.pixel(516, 260));

    // The device choice: another entry selects it; the entry already chosen selects nothing.
    w.Cmb_Serect_Device->setCurrentIndex(1);
    emit w.Cmb_Serect_Device->activated(1);
    EXPECT_EQ(d.t_CmbBOX_device_SelectNo, 2);
    EXPECT_EQ(d.t_select_Vender, 3);
    w.TB_ODB_Hard_Version->setText("kept");
    emit w.Cmb_Serect_Device->activated(1);
    EXPECT_EQ(w.TB_ODB_Hard_Version->text(), "kept");
}

// Settings changed while the window was hidden (a view switch, a reset) show when it comes back.
TEST_F(FormGraphTest, ShowingTheWindowAgainRedrawsItsBackground) {
    FormGraph& w = Load();
    EXPECT_EQ(Model().Oscillo_mode, 0);
    EXPECT_NE(w.Screen().Screen().pixel(246, 15), kMarkerRed);
    w.hide();
    Model().sch_Trigger(4) = 1;
    w.show();
    EXPECT_EQ(Model().Oscillo_mode, 1);
    EXPECT_EQ(w.Screen().Screen().pixel(246, 15), kMarkerRed);
    EXPECT_EQ(w.PIC_Graph->grab().toImage().pixel(246, 15), kMarkerRed);
}

// The oscilloscope settings are opened by the program, over this window.
TEST_F(FormGraphTest, SettingsMenuOpensTheOscilloscopeSettingsOverTheWindow) {
    FormGraph& w = Load();
    w.menu_opt_function2->trigger();
    EXPECT_THAT(host->settings_opened,
                ::testing::ElementsAre(std::pair(MonitorHost::Settings::Oscilloscope, static_cast<FormView*>(&w))));
}

// The common settings switch from a channel panel to the oscilloscope, which shows the settings of
// that moment and takes the panel's device position.
TEST_F(FormGraphTest, ViewSwitchFromAChannelPanelShowsTheOscilloscope) {
    Load(std::string(kCanusbOnly) + "[kvaser]\nchannel = 0\nname = KV channel 0\n");
    window->hide();
    host->device.t_ViewCh = 8;
    FormView_8ch panel(*host);
    panel.show();
    panel.SetDeviceListIndex(1);
    Model().sch_Trigger(2) = 1;
    SwitchView(panel, 6, *window);
    EXPECT_TRUE(panel.isHidden());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(host->device.t_ViewCh, 6);
    EXPECT_EQ(window->Cmb_Serect_Device->currentIndex(), 1);
    EXPECT_EQ(Model().Oscillo_mode, 1);
    EXPECT_EQ(window->Screen().Screen().pixel(246, 15), kMarkerRed);
}

// A window shown again shows the information of the device its list shows: the 50-channel panel
// left with the CANUSB adapter comes back after the Interface board was chosen on the
// oscilloscope, a device already selected, so nothing selects it again for the panel.
TEST_F(FormGraphTest, WindowShownAgainShowsTheInformationOfTheDeviceItsListShows) {
    Load(std::string(kCanusbOnly) + kInterfaceOnly);
    window->hide();
    host->hardware_text = "V1";  // the start-up window's, of the first device
    host->device.t_ViewCh = 50;
    FormView_50ch panel(*host);
    panel.show();
    ASSERT_EQ(panel.TB_ODB_Hard_Version->text(), "V1");

    SwitchView(panel, 6, *window);
    EXPECT_EQ(window->TB_ODB_Hard_Version->text(), "V1");
    window->Cmb_Serect_Device->setCurrentIndex(1);
    emit window->Cmb_Serect_Device->activated(1);
    const QString board = window->TB_ODB_Hard_Version->text();
    EXPECT_TRUE(board.startsWith("Interface ")) << board.toStdString();

    SwitchView(*window, 50, panel);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.Cmb_Serect_Device->currentText(), window->Cmb_Serect_Device->currentText());
    EXPECT_EQ(panel.TB_ODB_Hard_Version->text(), board);

    // And back to the oscilloscope after the CANUSB adapter was chosen on the panel.
    panel.Cmb_Serect_Device->setCurrentIndex(0);
    emit panel.Cmb_Serect_Device->activated(0);
    SwitchView(panel, 6, *window);
    EXPECT_EQ(window->Cmb_Serect_Device->currentIndex(), 0);
    EXPECT_EQ(window->TB_ODB_Hard_Version->text(), "V1");
}

TEST_F(FormGraphTest, CaptureButtonsCopyAndSaveTheScreen) {
    FormGraph& w = Load();
    QTest::mouseClick(w.PIC_ScreenCopy, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), w.Screen().Screen());
    EXPECT_EQ(w.PIC_ScreenCopy->face(), ui::LoadResPicture(210));

    QTest::mouseClick(w.PIC_Snapshot, Qt::LeftButton);
    QTest::mouseClick(w.PIC_Snapshot, Qt::LeftButton);
    EXPECT_EQ(CaptureFiles(program, "Os"), (std::vector<std::string>{"Os26121509-001.bmp", "Os26121509-002.bmp"}));
    EXPECT_EQ(
        QImage(QString::fromStdString((program / "Os26121509-001.bmp").string())).convertToFormat(QImage::Format_RGB32),
        w.Screen().Screen());
    EXPECT_EQ(w.PIC_Snapshot->face(), ui::LoadResPicture(212));
}

// A free-run session: the ring memory holds the decoded values at the sampling instants, the screen
// shows their trace and the whole date, and the last log file is written before connect comes back.
TEST_F(FormGraphTest, FreeRunSessionSamplesAndDrawsTheChannel) {
    FormGraph& w = Load();
    const auto date = WatchTopText("2026/");
    bool busy_look = false;
    w.TB_LogComment->setText("  run 1  ");
    RunSession([&] { return Samples() >= 30; },
               [&] {
                   busy_look = !w.Pic_Connect->isEnabled() && w.Pic_Disconnect->isEnabled() &&
                               !w.menu_file->menuAction()->isVisible() && !w.Cmb_Serect_Device->isEnabled() &&
                               w.TB_LogComment->isReadOnly() &&
                               w.TB_LogComment->palette().color(QPalette::Base) == QColor(128, 128, 128) &&
                               w.TB_Protocol->text() == "500k bps";
                   EXPECT_FALSE(w.close()) << "no close during a session";
               });
    EXPECT_TRUE(busy_look);
    EXPECT_TRUE(Idle(w));
    EXPECT_EQ(host->device.t_LogComment, "run 1");
    EXPECT_EQ(w.TB_Status->text(), "");
    EXPECT_FALSE(host->scope_acquisition.TimerBackView.isEnabled()) << "the last tick ran before the restore";
    EXPECT_EQ(CaptureFiles(program, "QZ").size(), 1u);

    // The newest sample is what the last tick decoded; every sample is a value of the ramp.
    scope::Oscilloscope& m = Model();
    const int32_t newest = m.Array_mem_now == 0 ? m.t_memory_MAX : m.Array_mem_now - 1;
    EXPECT_EQ(m.Array_mem_ch1(newest), w.Rx_CANDATA.CAN11_Value(0));
    std::set<double> seen;
    for (int32_t i = 0; i < m.Array_mem_now; ++i) {
        const double v = m.Array_mem_ch1(i);
        EXPECT_TRUE(v >= 0 && v <= 9 && v == std::floor(v)) << v;
        EXPECT_GT(m.Array_mem_time(i), 0);
        if (i > 0) {
            EXPECT_GE(m.Array_mem_time(i) - m.Array_mem_time(i - 1), m.t_sampling_time);
        }
        seen.insert(v);
    }
    EXPECT_GE(seen.size(), 5u);
    EXPECT_GT(CountInGrid(w.Screen().Screen(), kChannel1Yellow), 30) << "channel 1's trace";
    EXPECT_EQ(w.PIC_Graph->grab().toImage().convertToFormat(QImage::Format_RGB32), w.Screen().Screen());
    ShowsWhole(*date);

    // After the session the window closes, and with it the program.
    EXPECT_TRUE(w.close());
    EXPECT_EQ(host->end_requests, 1);
}

// Trigger mode on an Interface board: the ramp crosses the level, the capture completes and its
// snapshot is saved at the next sample; the screen shows the whole trigger time.
TEST_F(FormGraphTest, TriggerSessionSavesATriggerSnapshot) {
    FormGraph& w = Load(kInterfaceOnly);
    scope::Oscilloscope& m = Model();
    m.sch_time_div = 100;
    m.sch_Trigger(1) = 1;
    m.sch_Ch_Snapshot(1) = 1;
    w.draw_Graph_zero(m, host->device);
    ASSERT_EQ(m.Oscillo_mode, 1);
    const auto trigger_time = WatchTopText("Triger:");
    RunSession([&] { return !CaptureFiles(program, "Ot").empty(); });
    EXPECT_TRUE(Idle(w));
    EXPECT_EQ(w.TB_Status->text(), "") << "the board closed without an error";
    EXPECT_EQ(CaptureFiles(program, "Ot"), std::vector<std::string>{"Ot26121509-001.bmp"});
    EXPECT_GT(m.trig_time(1), 0) << "the channel fired";
    EXPECT_GT(CountInGrid(w.Screen().Screen(), kChannel1Yellow), 30);
    ShowsWhole(*trigger_time);
}

// Video recording: the file opened at connect takes a frame every recorder period and is closed
// by the disconnect; ffprobe reads it whole.
TEST_F(FormGraphTest, VideoRecordingDuringASession) {
    FormGraph& w = Load();
    Model().t_Recorder = 1;
    std::vector<double> sample_times;
    RunSession([&] { return Samples() >= 40; },
               [&] {
                   EXPECT_TRUE(w.Screen().Recording());
                   for (int32_t i = 0; i < Model().Array_mem_now; ++i)
                       sample_times.push_back(Model().Array_mem_time(i));
               });
    EXPECT_FALSE(w.Screen().Recording());
    ASSERT_EQ(CaptureFiles(program, "Oa"), std::vector<std::string>{"Oa26121509-001.avi"});

    // The recorder takes its reference at the first sample a period after the start, then a frame
    // each time a period has passed.
    int frames = 0;
    double reference = 0;
    for (const double t : sample_times) {
        if (t - reference < 200) continue;
        if (reference == 0) {
            reference = t;
            continue;
        }
        reference = t - reference >= 400 ? t : reference + 200;
        ++frames;
    }
    EXPECT_GE(frames, 3);
    EXPECT_EQ(Probe(program / "Oa26121509-001.avi"),
              "width=524\nheight=320\nnb_read_frames=" + std::to_string(frames) + "\n");
}

// The end of the user's session disconnects as the button does: the recording is closed whole
// before the program is asked to end.
TEST_F(FormGraphTest, EndOfTheUsersSessionClosesTheRecording) {
    FormGraph& w = Load();
    Model().t_Recorder = 1;
    RunSession([&] { return Samples() >= 20; },
               [&] {
                   ASSERT_TRUE(w.EndAfterSession());
                   EXPECT_FALSE(w.Screen().Recording());
                   EXPECT_EQ(host->end_requests, 0);
               });
    EXPECT_EQ(host->end_requests, 1);
    ASSERT_EQ(CaptureFiles(program, "Oa"), std::vector<std::string>{"Oa26121509-001.avi"});
    EXPECT_THAT(Probe(program / "Oa26121509-001.avi"), ::testing::StartsWith("width=524\nheight=320\n"));
}

// Panorama snapshots: the disconnect saves the screen as the series' last bitmap.
TEST_F(FormGraphTest, PanoramaSavesItsLastBitmapAtDisconnect) {
    FormGraph& w = Load();
    Model().t_Recorder = 2;
    w.draw_Graph_zero(Model(), host->device);
    QImage at_disconnect;
    RunSession([&] { return Samples() >= 10; }, [&] { at_disconnect = w.Screen().Screen(); });
    ASSERT_EQ(CaptureFiles(program, "Op"), std::vector<std::string>{"Op26121509-001.bmp"});
    EXPECT_EQ(
        QImage(QString::fromStdString((program / "Op26121509-001.bmp").string())).convertToFormat(QImage::Format_RGB32),
        at_disconnect);
}

// With the log subfolder option on, a comment of blanks refuses the connect, after the memory
// was cleared, the capture subfolder made and a video begun, which the restore closes again.
TEST_F(FormGraphTest, RefusedConnectStillPreparesTheScreen) {
    FormGraph& w = Load();
    host->device.t_LogSave_subFolder = 1;
    Model().t_LogSave_subFolder = 1;
    Model().t_Recorder = 1;
    Model().Array_mem_time(7) = 123;
    w.TB_LogComment->setText("   ");
    const size_t opened = bus.Calls("canusb_Open").size();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QTest::mouseClick(w.Pic_Connect, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.Pic_Connect->isEnabled(); }, 5000));
    }
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(boxes.calls[0].prompt,
              "「コメントをサブフォルダにして保存する」が有効になっています。\r\nコメントを記入して下さい。");
    EXPECT_EQ(boxes.calls[0].title, "Brivane Ver1.13");
    EXPECT_EQ(boxes.calls[0].style & 0x70, win::vbCritical);
    EXPECT_EQ(Model().Array_mem_time(7), 0);
    EXPECT_EQ(bus.Calls("canusb_Open").size(), opened) << "no session started";
    EXPECT_TRUE(Idle(w));
    EXPECT_FALSE(w.Screen().Recording());
    const fs::path subfolder = program / "_bmp";
    ASSERT_TRUE(fs::is_directory(subfolder));
    EXPECT_TRUE(fs::is_directory(program / "_bmp-002")) << "each connect makes its subfolder";
    ASSERT_EQ(CaptureFiles(subfolder, "Oa"), std::vector<std::string>{"Oa26121509-001.avi"});
    // A video without frames, which the reader takes without a complaint.
    EXPECT_EQ(Probe(subfolder / "Oa26121509-001.avi"), "width=524\nheight=320\nnb_read_frames=N/A\n");
    EXPECT_EQ(CaptureFiles(program / "_bmp-002", "Oa"), std::vector<std::string>{"Oa26121509-001.avi"});
}

TEST_F(FormGraphTest, UnknownVendorReturnsToIdleWithoutASession) {
    FormGraph& w = Load();
    host->device.t_select_Vender = 0;
    QTest::mouseClick(w.Pic_Connect, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Pic_Connect->isEnabled(); }, 5000));
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(w.TB_Status->text(), "通信初期処理中");
    EXPECT_TRUE(Idle(w));
}

// The window stays open while the oscilloscope's tick is armed, as after a session until its
// last tick has run.
TEST_F(FormGraphTest, CloseRefusedWhileTheTickIsArmed) {
    FormGraph& w = Load();
    host->scope_acquisition.TimerBackView.setEnabled(true);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    host->scope_acquisition.TimerBackView.setEnabled(false);
    w.setEnabled(false);
    EXPECT_FALSE(w.close()) << "a settings dialog is open";
    w.setEnabled(true);
    EXPECT_EQ(host->end_requests, 0);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(host->end_requests, 1);
}

// Spreadsheet logging: the last workbook is saved while the session's instance lives; without
// the spreadsheet application the session logs CSV.
TEST_F(FormGraphTest, SpreadsheetLogOrCsvWhenTheApplicationIsMissing) {
    FormGraph& w = Load();
    host->device.ExcelInstallCheck = 1;
    host->device.t_LogSaveFormat = 1;
    RunSession([&] { return Samples() >= 5; }, [&] { EXPECT_NE(w.objExcel, nullptr); });
    EXPECT_EQ(w.objExcel, nullptr);
    EXPECT_EQ(CaptureFiles(program, "QZ"), std::vector<std::string>{"QZ26121509-001.xls"});

    server.SetInstalled(false);
    RunSession([&] { return Samples() >= 5; });
    EXPECT_EQ(CaptureFiles(program, "QZ"), (std::vector<std::string>{"QZ26121509-001.csv", "QZ26121509-001.xls"}));
    EXPECT_EQ(host->device.t_LogSaveFormat, 1) << "the setting stays";
}

}  // namespace
