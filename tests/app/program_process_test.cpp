// The built program as a process, copied into a program folder of the test's own (the program
// folder is the executable's folder), on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "settings/elm327_info.h"
#include "settings/file_save_system.h"
#include "tests/support/file_contents.h"
#include "tests/support/program_folder.h"
#include "tests/support/seams.h"
#include "tests/support/virtual_screen.h"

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
        FileSaveSystem::Save_config(earlier);
    }

    // Starts the program with the runtime folder of `runtime_of`.
    void Launch(QProcess& process, const Installed& runtime_of) const { Launch(process, Environment(runtime_of)); }
    void Launch(QProcess& process) const { Launch(process, *this); }

    // Starts the program with a library preloaded that starts a thread and then holds the
    // initialisation of the libraries, before any code of the program's own runs, until Release.
    bool LaunchHeldInALibrary(QProcess& process) const {
        Launch(process, Environment(*this), {"LD_PRELOAD=" EARLY_LIBRARY});
        while (!process.canReadLine())
            if (!process.waitForReadyRead(20000)) return false;
        return process.readLine() == "held\n";
    }
    static void Release(QProcess& process) { process.closeWriteChannel(); }

    // Starts the program with its standard error on a pipe whose reader has gone.
    void LaunchWithStandardErrorClosed(QProcess& process) const {
        Launch(process, Environment(*this), {}, {"bash", "-c", "exec 2> >(true); wait $!; exec \"$@\"", "bash"});
    }

    // Starts the program without a standard error at all (descriptor 2 closed).
    void LaunchWithoutStandardError(QProcess& process) const {
        Launch(process, Environment(*this), {}, {"bash", "-c", "exec 2>&-; exec \"$@\"", "bash"});
    }

    // Adds sections to the bus description.
    void AddToBus(const std::string& text) const { std::ofstream(folder_.Root() / "bus.conf", std::ios::app) << text; }

    std::string CallLog() const { return testsupport::ReadFile(CallLogPath()); }

    // Runs a road script on a virtual X server, the program given as its argument.
    std::string DriveOnVirtualScreen(const char* script) const {
        return testsupport::RunOnVirtualScreen(folder_, folder_.Root() / "bus.conf", script,
                                               {QString::fromStdString(folder_.Executable().string())});
    }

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

    // Starts the program with every signal at its default action, as from a terminal, whatever
    // the test inherited. `own` (NAME=VALUE) goes into the environment of the program alone;
    // `wrapper` is a command that runs the command given after it.
    void Launch(QProcess& process, const QProcessEnvironment& env, const QStringList& own = {},
                const QStringList& wrapper = {}) const {
        process.setProcessEnvironment(env);
        const QStringList command = wrapper + QStringList{"env", "--default-signal"} + own +
                                    QStringList{QString::fromStdString(folder_.Executable().string())};
        process.start(command.front(), command.mid(1));
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    testsupport::ProgramFolder folder_;
};

constexpr std::uint64_t Bit(int number) { return std::uint64_t{1} << (number - 1); }
constexpr std::uint64_t kSessionEndSignals = Bit(SIGTERM) | Bit(SIGHUP) | Bit(SIGINT);

// A signal set of a task's status file ("SigCgt", "SigBlk"), as bits; 0 when it cannot be read.
std::uint64_t SignalSet(const fs::path& status, const std::string& field) {
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(field + ":")) return std::stoull(line.substr(field.size() + 1), nullptr, 16);
    return 0;
}

fs::path ProcessFolder(const QProcess& process) { return "/proc/" + std::to_string(process.processId()); }

// The signals blocked in the process's thread of that name; nothing when there is none.
std::optional<std::uint64_t> BlockedIn(const QProcess& process, const std::string& thread) {
    for (const auto& task : fs::directory_iterator(ProcessFolder(process) / "task"))
        if (testsupport::ReadFile(task.path() / "comm") == thread + "\n")
            return SignalSet(task.path() / "status", "SigBlk");
    return std::nullopt;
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

// Ended by the system while the start-up waits for an answer to the terms of use, on a first start:
// status 0, and nothing is written. The program shows its windows on a virtual X server, so the
// test sends the signal once it sees the terms dialog.
TEST(ProgramProcess, TerminationInTheTermsWaitEndsWithStatusZeroWritingNothing) {
    const Installed first_start("process_terms");
    const std::string output = first_start.DriveOnVirtualScreen(BRIVANE_SOURCE_DIR "/tests/app/terms_wait_road.sh");
    EXPECT_NE(output.find("shown window: 446x359\n"), std::string::npos)
        << "the terms dialog's client area: " << output;
    EXPECT_FALSE(first_start.Saved("config.dat"));
    EXPECT_EQ(first_start.CallLog(), "");
}

// Ended once running, as at logout: status 0, and the settings are saved.
TEST(ProgramProcess, TerminationOnceRunningEndsInOrderWithStatusZero) {
    const Installed running("process_running");
    running.AcceptedEarlier();
    QProcess idle;
    running.Launch(idle);
    ASSERT_TRUE(running.StartedUp(idle));
    // As at logout: SIGTERM and SIGHUP back to back are one request.
    ::kill(static_cast<pid_t>(idle.processId()), SIGTERM);
    ::kill(static_cast<pid_t>(idle.processId()), SIGHUP);
    ExpectEndedWithStatusZero(idle);
    EXPECT_TRUE(running.Saved("ch_set.dat"));
    EXPECT_TRUE(running.Saved("os_conf.dat"));
}

struct EarlyEnding {
    const char* name;
    std::vector<int> sent;
};

class EndedWhileLibrariesInitialise : public ::testing::TestWithParam<EarlyEnding> {};

// The system ends the program right after its start (a logout just after a launch), while its
// libraries are still being initialised: the signals wait until the program can act on them,
// and it then ends at its next start-up step as when they come later, once, with status 0 and its
// settings saved. Nothing is blocked meanwhile: a thread that a library starts then (and any
// program that thread starts) keeps the signals.
TEST_P(EndedWhileLibrariesInitialise, EndsInOrderWithStatusZero) {
    const Installed installed(std::string("process_early_") + GetParam().name);
    installed.AcceptedEarlier();
    QProcess process;
    ASSERT_TRUE(installed.LaunchHeldInALibrary(process)) << process.readAllStandardError().toStdString();
    const auto blocked = BlockedIn(process, "early_library");
    ASSERT_TRUE(blocked.has_value());
    EXPECT_EQ(*blocked & kSessionEndSignals, 0u) << "blocked in the library's thread";
    for (const int number : GetParam().sent) ::kill(static_cast<pid_t>(process.processId()), number);
    Installed::Release(process);
    ExpectEndedWithStatusZero(process);
    EXPECT_TRUE(installed.Saved("ch_set.dat"));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedWhileLibrariesInitialise,
                         ::testing::Values(EarlyEnding{"Term", {SIGTERM}},
                                           EarlyEnding{"TermThenHup", {SIGTERM, SIGHUP}},
                                           EarlyEnding{"HupThenInt", {SIGHUP, SIGINT}}),
                         [](const ::testing::TestParamInfo<EarlyEnding>& test) {
                             return std::string(test.param.name);
                         });

struct WithoutStandardError {
    const char* name;
    void (Installed::*launch)(QProcess&) const;
    const char* descriptor_2;  // what descriptor 2 leads to once started; empty: not looked at
};

class StartedWithoutStandardError : public ::testing::TestWithParam<WithoutStandardError> {};

// Standard error is a pipe whose reader has gone (a log collector that ended), or closed: the lines
// about the bus description's unreadable section go nowhere, yet the program starts up and ends in
// order, with status 0 and its settings saved. A closed one is /dev/null, not the counter that
// records the signals.
TEST_P(StartedWithoutStandardError, EndsInOrderWithStatusZero) {
    const Installed installed(std::string("process_stderr_") + GetParam().name);
    installed.AcceptedEarlier();
    installed.AddToBus("[kvaser]\nno such key = 1\n");
    QProcess process;
    (installed.*GetParam().launch)(process);
    ASSERT_TRUE(installed.StartedUp(process));
    if (*GetParam().descriptor_2 != '\0') {
        EXPECT_EQ(fs::read_symlink(ProcessFolder(process) / "fd" / "2"), GetParam().descriptor_2);
    }
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    ExpectEndedWithStatusZero(process);
    EXPECT_TRUE(installed.Saved("ch_set.dat"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StartedWithoutStandardError,
    ::testing::Values(WithoutStandardError{"ReaderGone", &Installed::LaunchWithStandardErrorClosed, ""},
                      WithoutStandardError{"Closed", &Installed::LaunchWithoutStandardError, "/dev/null"}),
    [](const ::testing::TestParamInfo<WithoutStandardError>& test) { return std::string(test.param.name); });

}  // namespace
