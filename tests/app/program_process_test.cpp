// The built program as a process, copied into a program folder of the test's own (the program
// folder is the executable's folder), on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "settings/elm327_info.h"
#include "settings/file_save_system.h"
#include "tests/support/program_folder.h"
#include "tests/support/seams.h"

namespace {

namespace fs = std::filesystem;

class ProgramProcess : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(root_ / "bus.conf") << "calllog = " << (root_ / "calls.log").string()
                                          << "\n[canusb]\nserial = LW4C1N7K\nversion = HW 1.0 SW 1.3\n";
    }

    // The terms of use were accepted on an earlier run, so no dialog waits for an answer.
    void AcceptedEarlier() {
        const testsupport::SpecialFolders folders(program_.string(), "", "");
        ELM327_Info earlier(program_.string());
        earlier.t_TERMS_OF_USE = 1;
        FileSaveSystem::Save_config(earlier);
    }

    void Launch(QProcess& process) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString((root_ / "runtime").string()));
        env.insert("BRIVANE_CANBUS", QString::fromStdString((root_ / "bus.conf").string()));
        process.setProcessEnvironment(env);
        process.start(QString::fromStdString((program_ / "brivane").string()), {});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    std::string CallLog() const {
        std::ifstream in(root_ / "calls.log");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Waits until the start-up has selected the first device twice (each selection closes it).
    bool StartedUp(QProcess& process) {
        for (int i = 0; i < 2000 && process.state() == QProcess::Running; ++i) {
            const std::string log = CallLog();
            const size_t first = log.find("canusb_Close");
            if (first != std::string::npos && log.find("canusb_Close", first + 1) != std::string::npos) return true;
            process.waitForFinished(10);
        }
        return false;
    }

    testsupport::ProgramFolder folder_{"process"};
    const fs::path root_ = folder_.Root();
    const fs::path program_ = folder_.Program();
};

// Hiding the progress window leaves no window shown, yet the program runs on; a second start
// while it runs ends at once, touching no driver.
TEST_F(ProgramProcess, RunsOnAfterItsStartUpAndASecondInstanceEndsSilently) {
    AcceptedEarlier();
    QProcess first;
    Launch(first);
    ASSERT_TRUE(StartedUp(first)) << first.readAllStandardError().toStdString();
    EXPECT_FALSE(first.waitForFinished(500));
    EXPECT_EQ(first.state(), QProcess::Running);

    const std::string calls = CallLog();
    QProcess second;
    Launch(second);
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(CallLog(), calls);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished(10000);
}

}  // namespace
