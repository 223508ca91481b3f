// The window toolkit ends the process with exit(1) when its display connection breaks, from inside
// whatever event loop runs. Here the test calls exit(1) from an event of the running program, as
// the toolkit would, in a process of its own whose files stay for the test to read: the data of
// the run still reaches the disk, without a window, and none of it twice.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/cp932.h"
#include "monitor/channel_panel.h"
#include "platform/ui/picture_button.h"
#include "scope/form_graph.h"
#include "scope/video_recorder.h"
#include "settings/log_format.h"
#include "settings/oscilloscope.h"
#include "tests/app/fast_log_session.h"
#include "tests/app/startup_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/shell.h"

namespace startup_test {
namespace {

using app::WindowName;

class DisplayLoss : public StartupTest {
protected:
    // Starts the program on the test's bus with a session logging in `log_format` (CSV, or a workbook
    // in `workbook_format`) on the view `view`, and runs its event loop: `step` is called at every
    // pass of it (inside the receive loop while a session runs) until it answers true. The process
    // ends there with exit(1); status 2 tells that it never got that far.
    void RunUntilTheDisplayGoes(int32_t view, int32_t log_format, const std::function<bool(app::Program&)>& step,
                                int32_t workbook_format = log_format::kXls) {
        InstallLibrary();
        InstallDrivers();
        DescribeLoopingBus();
        EarlierConfig([&](ELM327_Info& d) {
            d.t_ViewCh = view;
            d.t_LogSaveFormat = log_format;
            d.t_Excel_Format = workbook_format;
            d.t_LogSampling = 50;
        });
        const auto run = [&] {
            if (!Start(MonitorWindows::Real)) std::_Exit(2);
            ReadFirstByteOf0x123(Form1()->device);
            Form1()->OscilloDB->t_Recorder = 1;
            // The application object here is the test framework's, a static object that exit()
            // would destroy under the running loop: the process ends once exit() has run the
            // program's end, which comes before any static object goes.
            std::atexit([] { std::_Exit(1); });
            QTimer pass;
            QObject::connect(&pass, &QTimer::timeout, [&] {
                if (step(*program_object_)) std::exit(1);
            });
            pass.start(0);
            // Long enough for a session that fills a log buffer.
            QTimer::singleShot(120000, [] { std::_Exit(2); });
            QApplication::exec();
            if (step(*program_object_)) std::exit(1);
            std::_Exit(2);
        };
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(1), "");
    }

    std::vector<fs::path> Files(const std::string& prefix) const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(program_))
            if (entry.path().filename().string().starts_with(prefix)) files.push_back(entry.path());
        return files;
    }

    // The rows of a CSV log.
    static int CsvRows(const fs::path& log) {
        std::istringstream lines(common::FromCp932(testsupport::ReadFile(log)));
        int rows = -1;
        for (std::string line; std::getline(lines, line);) {
            if (rows >= 0 && !line.empty()) ++rows;
            if (line.starts_with("  時間[ms] ,")) rows = 0;
        }
        return rows;
    }

    void ExpectSettingsSaved() {
        EXPECT_EQ(SavedConfig()->t_LogSampling, 50);
        EXPECT_TRUE(IsSaved("ch_set.dat"));
        EXPECT_TRUE(IsSaved("os_conf.dat"));
    }
};

template <typename Window>
Window* Shown(app::Program& program, WindowName name) {
    return program.Registry().Find<Window>(name);
}

// Clicks connect once and answers true once the session receives and `received` holds.
std::function<bool(app::Program&)> ReceivingUntil(WindowName name, std::function<bool(app::Program&)> received) {
    return [name, received = std::move(received), clicked = false](app::Program& program) mutable {
        if (!clicked) {
            QTest::mouseClick(program.Registry().Find<QWidget>(name)->findChild<QWidget*>("Pic_Connect"),
                              Qt::LeftButton);
            clicked = true;
        }
        return Shown<MonitorWindow>(program, name)->RxFlag == 1 && received(program);
    };
}

// The 8-channel panel shows a value of its first channel: a tick has decoded it and taken a log row.
bool FirstValueShown(app::Program& program) {
    return Shown<ChannelPanel>(program, WindowName::FormView_8ch)->Lb_View_ch[0]->text() != "---";
}

// The display goes in the middle of a session, the receive loop and the session's nested events on
// the stack: the session's last log holds the rows taken until then, and the settings are saved.
TEST_F(DisplayLoss, InASessionTheLastLogAndTheSettingsAreWritten) {
    RunUntilTheDisplayGoes(8, 2, ReceivingUntil(WindowName::FormView_8ch, FirstValueShown));
    const auto logs = Files("QZ");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_GT(CsvRows(logs[0]), 0);
    ExpectSettingsSaved();
}

// The display goes while a full buffer's workbook is written away from the window: that file and
// the session's last file are both written whole.
TEST_F(DisplayLoss, WhileALogFileIsWrittenEveryFileIsWhole) {
    RunUntilTheDisplayGoes(
        8, log_format::kWorkbook,
        [this, connected = false](app::Program& program) mutable {
            if (!connected) ConnectLoggingEveryMillisecond(program);
            connected = true;
            return FirstLogFileInFlight(program, program_);
        },
        log_format::kXlsx);
    ExpectTwoWholeLogs(program_);
    EXPECT_EQ(SavedConfig()->t_LogSampling, 0) << "the settings were saved as the session had them";
}

// The display goes while the oscilloscope records: the video is finished, and ffprobe reads its frames.
TEST_F(DisplayLoss, WhileRecordingTheVideoIsFinished) {
    // Until the video file holds a whole frame.
    const auto frame_written = [this](app::Program&) {
        const auto videos = Files("Oa");
        return !videos.empty() && fs::file_size(videos[0]) > uintmax_t{scope::VideoRecorder::kFrameWidth} *
                                                                 scope::VideoRecorder::kFrameHeight * 3;
    };
    RunUntilTheDisplayGoes(6, 2, ReceivingUntil(WindowName::FormGraph, frame_written));
    const auto videos = Files("Oa");
    ASSERT_EQ(videos.size(), 1u);
    const std::string frames = testsupport::RunShell(
        "ffprobe -v error -select_streams v:0 -show_entries stream=nb_frames -of csv=p=0 '" + videos[0].string() + "'");
    EXPECT_GT(std::atoi(frames.c_str()), 0) << frames;
    ExpectSettingsSaved();
}

// The program ended in order and wrote its data; the display goes before the process has ended:
// nothing is written again.
TEST_F(DisplayLoss, AfterTheOrderlyEndNothingIsWrittenAgain) {
    bool ending = false;
    auto receiving = ReceivingUntil(WindowName::FormView_8ch, FirstValueShown);
    RunUntilTheDisplayGoes(8, 2, [&](app::Program& program) {
        if (!ending) {
            if (!receiving(program)) return false;
            program.EndSession();
            ending = true;
        }
        if (program.Registry().IsLoaded(WindowName::Form1)) return false;
        for (const auto& written : Files("QZ")) fs::remove(written);
        for (const char* name : {"config.dat", "ch_set.dat", "os_conf.dat"}) fs::remove(program_ / name);
        return true;
    });
    EXPECT_TRUE(Files("QZ").empty());
    EXPECT_FALSE(IsSaved("config.dat"));
}

}  // namespace
}  // namespace startup_test
