// The end of the user's session reaches the running program: it cannot be refused, so whatever
// the program is doing, it ends through its orderly end, in the program's own event loop.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sstream>
#include <string>

#include "common/cp932.h"
#include "monitor/channel_panel.h"
#include "platform/ui/picture_button.h"
#include "tests/app/startup_fixture.h"
#include "tests/support/file_contents.h"

namespace startup_test {
namespace {

using app::WindowName;

struct State {
    const char* name;
    // Brings the running program into the state; `ready` tells when the session may end.
    std::function<void(ChannelPanel&, ELM327_Info&)> enter;
    std::function<bool(ChannelPanel&)> ready;
    bool logged;  // a session ran and wrote its last log file
};

class EndOfSession : public StartupTest, public ::testing::WithParamInterface<State> {};

TEST_P(EndOfSession, EndsTheProgramWritingTheLastLogAndTheSettings) {
    const State& state = GetParam();
    InstallLibrary();
    InstallDrivers();
    DescribeLoopingBus();
    EarlierConfig([](ELM327_Info& d) {
        d.t_LogSaveFormat = 2;
        d.t_LogSampling = 50;
    });
    const testsupport::MessageBoxHandler real_boxes{nullptr};  // real boxes: a nested wait of their own
    ASSERT_TRUE(Start(MonitorWindows::Real));
    auto* panel = program_object_->Registry().Find<ChannelPanel>(WindowName::FormView_8ch);
    ASSERT_NE(panel, nullptr);
    ELM327_Info& device = Form1()->device;
    ReadFirstByteOf0x123(device);

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!state.ready(*panel)) return;
        poll.stop();
        program_object_->EndSession();
    });
    QTimer::singleShot(0, [&] {
        state.enter(*panel, device);
        poll.start(10);
    });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);

    ASSERT_TRUE(program_object_->HasEnded());
    for (int i = 0; i < app::kWindowCount; ++i)
        EXPECT_FALSE(program_object_->Registry().IsLoaded(static_cast<WindowName>(i)));
    auto saved = SavedConfig();
    EXPECT_EQ(saved->t_LogSampling, 50) << "the settings were saved at the end";
    EXPECT_TRUE(IsSaved("ch_set.dat"));
    EXPECT_TRUE(IsSaved("os_conf.dat"));

    std::vector<fs::path> logs;
    for (const auto& entry : fs::directory_iterator(program_))
        if (entry.path().filename().string().starts_with("QZ")) logs.push_back(entry.path());
    if (!state.logged) {
        EXPECT_TRUE(logs.empty());
        return;
    }
    ASSERT_EQ(logs.size(), 1u) << "the last log file of the session";
    std::istringstream lines(common::FromCp932(testsupport::ReadFile(logs[0])));
    int rows = -1;
    for (std::string line; std::getline(lines, line);) {
        if (rows >= 0 && !line.empty()) ++rows;
        if (line.starts_with("  時間[ms] ,")) rows = 0;
    }
    EXPECT_GT(rows, 0) << "the rows taken before the end are in it";
}

const auto kReceiving = [](ChannelPanel& panel) { return panel.RxFlag == 1 && panel.Lb_View_ch[0]->text() != "---"; };
const auto kBoxShown = [](ChannelPanel&) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible();
};

INSTANTIATE_TEST_SUITE_P(States, EndOfSession,
                         ::testing::Values(
                             // A close would be refused: a settings dialog keeps the panel disabled.
                             State{"IdleWithASettingsDialogOpen",
                                   [](ChannelPanel& panel, ELM327_Info&) { panel.menu_common_setting->trigger(); },
                                   [](ChannelPanel& panel) { return !panel.isEnabled(); }, false},
                             State{"InASession",
                                   [](ChannelPanel& panel, ELM327_Info&) {
                                       QTest::mouseClick(panel.Pic_Connect, Qt::LeftButton);
                                   },
                                   kReceiving, true},
                             // The connect handler waits in the refused comment's box.
                             State{"InAMessageBoxOfTheConnect",
                                   [](ChannelPanel& panel, ELM327_Info& device) {
                                       device.t_LogSave_subFolder = 1;
                                       panel.TB_LogComment->clear();
                                       QTest::mouseClick(panel.Pic_Connect, Qt::LeftButton);
                                   },
                                   kBoxShown, false}),
                         [](const ::testing::TestParamInfo<State>& test) { return std::string(test.param.name); });

// At start-up the terms dialog waits for an answer: the program ends there without the refusal
// message and, the terms not being accepted, writes nothing.
TEST_F(StartupTest, EndsDuringTheTermsWaitWithoutAMessageOrAFile) {
    InstallLibrary();
    InstallDrivers();
    DescribeBus("[canusb]\nserial = LW4C1N7K\n");
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<Formterms*>(w) == nullptr || !w->isVisible()) continue;
            poll.stop();
            program_object_->EndSession();
        }
    });
    poll.start(5);
    EXPECT_FALSE(Start());
    EXPECT_FALSE(poll.isActive()) << "the terms dialog was shown";
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_TRUE(program_object_->HasEnded());
    EXPECT_FALSE(IsSaved("config.dat"));
    EXPECT_EQ(CallLog(), "") << "no device was searched";
}

}  // namespace
}  // namespace startup_test
