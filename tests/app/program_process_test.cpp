// The built program as a process, copied into a program folder of the test's own (the program
// folder is the executable's folder), on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "settings/elm327_info.h"
#include "settings/file_save_system.h"
#include "tests/support/file_contents.h"
#include "tests/support/program_folder.h"
#include "tests/support/seams.h"

namespace {

namespace fs = std::filesystem;

// A program folder whose bus logs every driver call of its own program.
class Installed {
public:
    explicit Installed(const std::string& name) : folder_(name) {
        std::ofstream(folder_.Root() / "bus.conf")
            << "calllog = " << CallLogPath().string() << "\n[canusb]\nserial = LW4C1N7K\nversion = HW 1.0 SW 1.3\n";
    }

    // The terms of use were accepted on an earlier run, so no dialog waits for an answer.
    void AcceptedEarlier() const {
        const testsupport::SpecialFolders folders(Program().string(), "", "");
        ELM327_Info earlier(Program().string());
        earlier.t_TERMS_OF_USE = 1;
        ASSERT_EQ(FileSaveSystem::Save_config(earlier), 0);
    }

    // Starts the program with the runtime folder of `runtime_of`.
    void Launch(QProcess& process, const Installed& runtime_of) const { Launch(process, Environment(runtime_of)); }
    void Launch(QProcess& process) const { Launch(process, *this); }

    // Starts the program and waits until the dynamic loader has handed control to the program's
    // own code: before that nothing of the program runs, and a signal has its default action.
    bool LaunchUntilItsOwnCodeRuns(QProcess& process) const {
        QProcessEnvironment env = Environment(*this);
        env.insert("LD_DEBUG", "files");
        env.insert("LD_DEBUG_OUTPUT", QString::fromStdString((folder_.Root() / "loader").string()));
        Launch(process, env);
        const fs::path log = folder_.Root() / ("loader." + std::to_string(process.processId()));
        for (int i = 0; i < 20000 && process.state() == QProcess::Running; ++i) {
            if (testsupport::ReadFile(log).find("transferring control: ") != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }

    std::string CallLog() const { return testsupport::ReadFile(CallLogPath()); }

    // Waits until the start-up has selected the first device twice (each selection closes it).
    bool StartedUp(QProcess& process) const {
        for (int i = 0; i < 2000 && process.state() == QProcess::Running; ++i) {
            const std::string log = CallLog();
            const size_t first = log.find("canusb_Close");
            if (first != std::string::npos && log.find("canusb_Close", first + 1) != std::string::npos) return true;
            process.waitForFinished(10);
        }
        return false;
    }

    bool Saved(const char* name) const { return fs::exists(Program() / name); }
    fs::path Program() const { return folder_.Program(); }

private:
    fs::path CallLogPath() const { return folder_.Root() / "calls.log"; }

    QProcessEnvironment Environment(const Installed& runtime_of) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime_of.folder_.Runtime().string()));
        env.insert("BRIVANE_CANBUS", QString::fromStdString((folder_.Root() / "bus.conf").string()));
        return env;
    }

    void Launch(QProcess& process, const QProcessEnvironment& env) const {
        process.setProcessEnvironment(env);
        process.start(QString::fromStdString(folder_.Executable().string()), {});
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    testsupport::ProgramFolder folder_;
};

// Waits until the process has its handler for the end of the session in place.
bool HandlesTermination(const QProcess& process) {
    for (int i = 0; i < 1000; ++i) {
        std::ifstream status("/proc/" + std::to_string(process.processId()) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("SigCgt:") && (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1) & 1))
                return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void ExpectEndedWithStatusZero(QProcess& process) {
    ASSERT_TRUE(process.waitForFinished(20000)) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

// Hiding the progress window leaves no window shown, yet the program runs on. A second start
// from the same program folder ends at once, touching no driver, whatever its runtime folder;
// the program of another folder runs beside it.
TEST(ProgramProcess, OneInstancePerProgramFolder) {
    const Installed installed("process"), other("process_other");
    installed.AcceptedEarlier();
    other.AcceptedEarlier();
    QProcess first;
    installed.Launch(first);
    ASSERT_TRUE(installed.StartedUp(first)) << first.readAllStandardError().toStdString();
    EXPECT_FALSE(first.waitForFinished(500));
    EXPECT_EQ(first.state(), QProcess::Running);

    const std::string calls = installed.CallLog();
    for (const Installed* runtime : {&installed, &other}) {
        QProcess second;
        installed.Launch(second, *runtime);
        ExpectEndedWithStatusZero(second);
        EXPECT_EQ(installed.CallLog(), calls);
    }
    QProcess beside;
    other.Launch(beside);
    EXPECT_TRUE(other.StartedUp(beside)) << beside.readAllStandardError().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(beside.state(), QProcess::Running);

    for (QProcess* process : {&first, &beside}) {
        process->kill();
        process->waitForFinished(10000);
    }
}

// Ended by the system during the start-up (the terms of use not yet accepted): status 0, and
// nothing is written. Ended once running: status 0, and the settings are saved.
TEST(ProgramProcess, TerminationEndsInOrderWithStatusZero) {
    const Installed first_start("process_terms");
    QProcess asking;
    first_start.Launch(asking);
    ASSERT_TRUE(HandlesTermination(asking));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // on to the terms dialog's wait
    ::kill(static_cast<pid_t>(asking.processId()), SIGTERM);
    ExpectEndedWithStatusZero(asking);
    EXPECT_FALSE(first_start.Saved("config.dat"));
    EXPECT_EQ(first_start.CallLog(), "");

    const Installed running("process_running");
    running.AcceptedEarlier();
    QProcess idle;
    running.Launch(idle);
    ASSERT_TRUE(running.StartedUp(idle));
    ::kill(static_cast<pid_t>(idle.processId()), SIGTERM);
    ExpectEndedWithStatusZero(idle);
    EXPECT_TRUE(running.Saved("ch_set.dat"));
    EXPECT_TRUE(running.Saved("os_conf.dat"));
}

// The system ends the program right after its start (a logout just after a launch), while it is
// still building its application and windows: the signal waits until the program can act on it,
// and the program then ends at its next start-up step as when the signal comes later, with
// status 0 and its settings saved.
TEST(ProgramProcess, TerminationRightAfterTheStartEndsInOrderWithStatusZero) {
    for (const int after_ms : {0, 10, 30}) {
        SCOPED_TRACE(std::to_string(after_ms) + " ms after the start");
        const Installed installed("process_early_" + std::to_string(after_ms));
        installed.AcceptedEarlier();
        QProcess process;
        ASSERT_TRUE(installed.LaunchUntilItsOwnCodeRuns(process));
        std::this_thread::sleep_for(std::chrono::milliseconds(after_ms));
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        ExpectEndedWithStatusZero(process);
        EXPECT_TRUE(installed.Saved("ch_set.dat"));
    }
}

}  // namespace
