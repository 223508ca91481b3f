// The end of the user's session while a full log buffer is written away from the window: the
// program ends in order all the same, and every log file is whole.
#include <gtest/gtest.h>

#include <QTimer>
#include <csignal>

#include "app/form1.h"
#include "platform/os/session_end.h"
#include "settings/log_format.h"
#include "tests/app/fast_log_session.h"
#include "tests/app/startup_fixture.h"

namespace startup_test {
namespace {

TEST_F(StartupTest, ASignalWhileALogFileIsWrittenLeavesEveryFileWhole) {
    InstallLibrary();
    InstallDrivers();
    DescribeLoopingBus();
    EarlierConfig([](ELM327_Info& d) {
        d.t_LogSaveFormat = log_format::kWorkbook;
        d.t_Excel_Format = log_format::kXlsx;
    });
    ASSERT_TRUE(Start(MonitorWindows::Real));
    os::SessionEnd session_end;
    QObject::connect(&session_end, &os::SessionEnd::requested, program_object_.get(), &app::Program::EndSession);

    QTimer pass;
    QObject::connect(&pass, &QTimer::timeout, [&] {
        if (!FirstLogFileInFlight(*program_object_, program_)) return;
        pass.stop();
        std::raise(SIGTERM);
    });
    QTimer::singleShot(0, [&] {
        ConnectLoggingEveryMillisecond(*program_object_);
        pass.start(0);
    });
    QTimer::singleShot(120000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_TRUE(program_object_->HasEnded());
    ExpectTwoWholeLogs(program_);
    EXPECT_EQ(SavedConfig()->t_LogSampling, 0) << "the settings were saved at the end";
}

}  // namespace
}  // namespace startup_test
