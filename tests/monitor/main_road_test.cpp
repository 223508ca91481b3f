// The main road of the real program, end to end: the built program runs as a process of its own
// on a virtual X server, from a program folder of the test's own whose settings accept the terms
// and define channel 1 for the test's frame log. A script types a comment, connects, lets it
// receive, disconnects and closes it through its menu, like a user; or the system ends it with a
// signal in the middle of the session. Then the data log and the settings files written at exit
// are read back.
#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

#include "common/cp932.h"
#include "platform/os/temporary_files.h"
#include "settings/elm327_info.h"
#include "settings/file_save_system.h"
#include "settings/log_format.h"
#include "tests/support/file_contents.h"
#include "tests/support/program_folder.h"
#include "tests/support/seams.h"
#include "tests/support/virtual_screen.h"

namespace {

namespace fs = std::filesystem;

// Identifier 0x123, first byte 10, 13, 12, 20, 30, 25, 15, 40, 35, 5, one frame every 40 ms.
const int kValues[] = {10, 13, 12, 20, 30, 25, 15, 40, 35, 5};
constexpr int kClientHeight = 416;  // the 8-channel panel's client area, in pixels

class MainRoad : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream log(root_ / "frames.log");
        for (int n = 0; n < 10; ++n) {
            char line[64];
            std::snprintf(line, sizeof line, "(0.%03d) can0 123#%02X00\n", n * 40, kValues[n]);
            log << line;
        }
        std::ofstream(root_ / "bus.conf") << "calllog = " << (root_ / "calls.log").string()
                                          << "\n[canusb]\nserial = ROAD0001\nversion = HW 1.0 SW 1.3\n"
                                          << "log = " << (root_ / "frames.log").string() << "\nloop = yes\n";
    }

    // Settings of an earlier run: terms accepted, the 8-channel view, logs every 100 ms in the
    // given format (into the program folder, or the given one; workbooks as workbook_format_),
    // channel 1 reading the first byte of 0x123 times factor_ with its statistics.
    void EarlierSettings(int32_t log_format, const std::string& log_folder = {}) {
        const testsupport::SpecialFolders folders(program_.string(), "", "");
        ELM327_Info earlier(program_.string());
        earlier.t_TERMS_OF_USE = 1;
        earlier.t_LogSaveFormat = log_format;
        earlier.t_Excel_Format = workbook_format_;
        earlier.t_LogSampling = sampling_;
        if (!log_folder.empty()) {
            earlier.t_LogSaveFilePath_mode = 2;
            earlier.t_LogSaveFilePath = log_folder;
        }
        earlier.ch_Enable(0) = 1;
        earlier.ch_CanID(0) = 0x123;
        earlier.ch_StartByte(0) = 1;
        earlier.ch_StartBit(0) = 1;
        earlier.ch_DataLength(0) = 8;
        earlier.ch_multiply(0) = factor_;
        earlier.ch_analysis(0) = 1;
        FileSaveSystem::Save_config(earlier);
        FileSaveSystem::Save_ch_set(earlier);
    }

    // Runs the program (or the command given, which runs it) under a virtual X server, with the
    // environment variables given added, and drives it to its end: closed through its menu, or by
    // the named signals sent back to back.
    void Drive(const QStringList& signal_names = {}, const QStringList& variables = {}, const fs::path& program = {}) {
        const QStringList arguments =
            QStringList{QString::fromStdString((program.empty() ? folder_.Executable() : program).string()),
                        QString::fromStdString((root_ / "calls.log").string()), QString::number(kClientHeight)} +
            signal_names;
        testsupport::RunOnVirtualScreen(folder_, root_ / "bus.conf", BRIVANE_SOURCE_DIR "/tests/monitor/main_road.sh",
                                        arguments, variables);
    }

    // A shell script in the test's folder that runs the program behind another command.
    fs::path Script(const std::string& name, const std::string& body) const {
        const fs::path path = root_ / name;
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    std::vector<fs::path> Logs() const {
        std::vector<fs::path> logs;
        for (const auto& entry : fs::directory_iterator(program_))
            if (entry.path().filename().string().starts_with("QZ")) logs.push_back(entry.path());
        return logs;
    }

    // The time and channel 1 of each row of a log; workbooks are read by an independent reader.
    struct Row {
        double time;
        double value;
    };
    static std::vector<Row> Rows(const fs::path& path) {
        if (path.extension() == ".xls") return WorkbookRows(path, kXlrdRows);
        if (path.extension() == ".xlsx") return WorkbookRows(path, kOpenpyxlRows);
        return CsvRows(path);
    }

    // Scripts that print the time and channel 1 of each row from row 7 on.
    static constexpr const char* kXlrdRows =
        "import sys, xlrd\n"
        "sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
        "for row in range(6, sheet.nrows):\n"
        "    print(sheet.cell_value(row, 0), sheet.cell_value(row, 1))\n";
    static constexpr const char* kOpenpyxlRows =
        "import sys, openpyxl\n"
        "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
        "for time, value in sheet.iter_rows(min_row=7, max_col=2, values_only=True):\n"
        "    print(time, value)\n";

    static std::vector<Row> WorkbookRows(const fs::path& path, const char* script) {
        QProcess python;
        python.start(DEBIAN_PYTHON, {"-c", script, QString::fromStdString(path.string())});
        EXPECT_TRUE(python.waitForFinished(30000));
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        std::vector<Row> rows;
        std::istringstream lines(python.readAllStandardOutput().toStdString());
        for (Row row; lines >> row.time >> row.value;) rows.push_back(row);
        return rows;
    }

    static std::vector<Row> CsvRows(const fs::path& path) {
        const std::string text = common::FromCp932(testsupport::ReadFile(path));
        std::vector<Row> rows;
        std::istringstream lines(text);
        bool in_rows = false;
        for (std::string line; std::getline(lines, line);) {
            if (in_rows) {
                const size_t first = line.find(" , ");
                const size_t second = line.find(" , ", first + 3);
                rows.push_back(
                    {std::stod(line.substr(0, first)), std::stod(line.substr(first + 3, second - first - 3))});
            }
            in_rows = in_rows || line.starts_with("  時間[ms] ,");
        }
        return rows;
    }

    void ExpectFixtureValues(const std::vector<Row>& rows) const {
        EXPECT_GE(rows.size(), 5u) << "a row every 100 ms for well over a second";
        std::set<double> allowed;
        for (const int value : kValues) allowed.insert(value * factor_);
        allowed.insert(0);  // before the first frame of 0x123 is filed
        for (const Row& row : rows) EXPECT_TRUE(allowed.count(row.value)) << row.value;
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const Row& row) { return row.value != 0; }));
    }

    // The settings files as the program wrote them at its end.
    void ExpectSettingsWrittenAtExit() {
        for (const char* name : {"config.dat", "ch_set.dat", "os_conf.dat"})
            EXPECT_TRUE(fs::exists(program_ / name)) << name;
        const testsupport::SpecialFolders folders(program_.string(), "", "");
        ELM327_Info saved(program_.string());
        FileSaveSystem::Load_config(saved);
        FileSaveSystem::Load_ch_set(saved);
        EXPECT_EQ(saved.t_TERMS_OF_USE, 1);
        EXPECT_EQ(saved.t_LogComment, "road test") << "the session's comment";
        EXPECT_EQ(saved.t_LogSampling, sampling_);
        EXPECT_EQ(saved.ch_CanID(0), 0x123);
    }

    int32_t workbook_format_ = log_format::kXls;
    int32_t sampling_ = 100;
    double factor_ = 1;
    testsupport::ProgramFolder folder_{"main_road"};
    const fs::path root_ = folder_.Root();
    const fs::path program_ = folder_.Program();
};

TEST_F(MainRoad, WorkbookLog) {
    EarlierSettings(1);
    Drive();
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].extension(), ".xls");
    ExpectFixtureValues(Rows(logs[0]));
    ExpectSettingsWrittenAtExit();
}

// Started with LANG=de_DE.UTF-8 alone, whose decimal separator is a comma, the program writes an
// .xlsx log whose values keep their fractions.
TEST_F(MainRoad, XlsxLogUnderAGermanLocale) {
    workbook_format_ = log_format::kXlsx;
    factor_ = 0.25;
    EarlierSettings(1);
    Drive({}, {"LANG=de_DE.UTF-8", "LC_ALL=", "LC_NUMERIC="});
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].extension(), ".xlsx");
    const auto rows = Rows(logs[0]);
    ExpectFixtureValues(rows);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const Row& row) {
        return row.value != std::floor(row.value);
    })) << "values with a fraction";
    ExpectSettingsWrittenAtExit();
}

TEST_F(MainRoad, CsvLog) {
    EarlierSettings(2);
    Drive();
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].extension(), ".csv");
    ExpectFixtureValues(Rows(logs[0]));
    ExpectSettingsWrittenAtExit();
}

// The device always has a frame waiting (its log replayed as fast as it is read, looped): the
// disconnect click still closes the device (the script waits for the close in the driver's call
// log), the session's log is written, and the program closes as usual.
TEST_F(MainRoad, DisconnectDuringAFloodOfFrames) {
    std::ofstream(root_ / "bus.conf", std::ios::app) << "replay = fast\n";
    EarlierSettings(2);
    Drive();
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    ExpectFixtureValues(Rows(logs[0]));
    ExpectSettingsWrittenAtExit();
}

// A log folder the program may not write into: the warning box of the failed write appears, and
// the program goes on to its ordinary end and saves its settings. No log file is left anywhere.
// The box is kept as a screenshot in the build folder for people to look at.
TEST_F(MainRoad, ReadOnlyLogFolderShowsTheWarningBox) {
    const fs::path logs = root_ / "logs";
    fs::create_directory(logs);
    EarlierSettings(2, logs.string());
    fs::permissions(logs, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string output = testsupport::RunOnVirtualScreen(
        folder_, root_ / "bus.conf", BRIVANE_SOURCE_DIR "/tests/monitor/failed_log_road.sh",
        {QString::fromStdString(folder_.Executable().string()), QString::fromStdString((root_ / "calls.log").string()),
         QString::number(kClientHeight),
         QString::fromStdString((fs::path(BRIVANE_BIN_DIR).parent_path() / "failed_log_box.png").string())});
    EXPECT_NE(output.find("Brivane: cannot write the log file " + logs.string() + "/QZ"), std::string::npos) << output;
    fs::permissions(logs, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(logs));
    EXPECT_TRUE(Logs().empty());
    ExpectSettingsWrittenAtExit();
}

// Whether a mount namespace with a file system of its own on /tmp can be made (as root); if not,
// why not.
std::string NoMountNamespace() {
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start("unshare", {"--mount", "--propagation", "private", "mount", "-t", "tmpfs", "tmpfs", "/tmp"});
    if (!probe.waitForFinished(10000)) return "unshare: " + probe.errorString().toStdString();
    if (probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0) return {};
    return probe.readAll().trimmed().toStdString();
}

// The program runs in a mount namespace whose /tmp is full, while its log folder has room: its
// .xlsx log opens with its rows (the workbook library keeps the package's parts in temporary files
// and does not tell when writing one fails; in /tmp they would be empty) and it ends as usual.
TEST_F(MainRoad, XlsxLogWithAFullTmp) {
    if (const std::string why = NoMountNamespace(); !why.empty())
        GTEST_SKIP() << "a full /tmp needs a mount namespace of the program's own (root): " << why;
    workbook_format_ = log_format::kXlsx;
    EarlierSettings(1);
    Drive({}, {},
          Script("full_tmp",
                 "exec '" BRIVANE_SOURCE_DIR "/tests/support/full_tmp.sh' '" + folder_.Executable().string() + "'\n"));
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].extension(), ".xlsx");
    ExpectFixtureValues(Rows(logs[0]));
    ExpectSettingsWrittenAtExit();
}

class MainRoadTraced : public MainRoad, public ::testing::WithParamInterface<int32_t> {};

// A session traced by strace, closed through the menu: the log's temporary file is locked through
// its own open file (never flock, which an SMB share turns into a lock of the whole file that
// refuses the writer's other descriptors) on one byte only, far beyond any byte the log holds; and
// once the log has its name, its folder is synced. Each thread is traced into a file of its own (a
// log is written on a thread of its own).
TEST_P(MainRoadTraced, LocksTheLogsTemporaryFileBeyondItsBytesAndSyncsItsFolder) {
    workbook_format_ = log_format::kXlsx;
    EarlierSettings(GetParam());
    const fs::path trace = root_ / "traces" / "trace";
    fs::create_directories(trace.parent_path());
    // LeakSanitizer cannot work under ptrace: the sessions that are not traced look for leaks.
    Drive(
        {}, {},
        Script("traced", "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\"\nexec strace -ff -o '" +
                             trace.string() + "' -y -e trace=flock,fcntl,fsync,renameat2,rename,link -e signal=none '" +
                             folder_.Executable().string() + "'\n"));
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].extension(), GetParam() == 2 ? ".csv" : ".xlsx");
    ExpectFixtureValues(Rows(logs[0]));
    EXPECT_LT(fs::file_size(logs[0]), static_cast<uintmax_t>(os::kTemporaryLockByte));

    const std::regex lock(R"(^fcntl\(\d+<([^>]*)>, F_(OFD_)?SETLKW?, \{l_type=(\w+), l_whence=SEEK_SET, )"
                          R"(l_start=(\d+), l_len=(\d+)\}\) = (-?\d+))");
    const std::string byte = std::to_string(os::kTemporaryLockByte);
    const std::string folder = program_.string();
    const std::string log = logs[0].string();
    int log_locks = 0;
    bool named = false, synced = false;
    std::stringstream lines;
    for (const auto& thread : fs::directory_iterator(trace.parent_path()))
        lines << testsupport::ReadFile(thread.path());
    for (std::string line; std::getline(lines, line);) {
        SCOPED_TRACE(line);
        std::smatch match;
        if (std::regex_search(line, match, lock) && match[1].str().ends_with(".tmp")) {
            EXPECT_EQ(match[2].str(), "OFD_");
            EXPECT_EQ(match[3].str(), "F_WRLCK");
            EXPECT_EQ(match[4].str(), byte);
            EXPECT_EQ(match[5].str(), "1");
            if (match[1].str().starts_with(folder + "/.QZ") && match[6].str() == "0") ++log_locks;
        }
        EXPECT_FALSE(line.starts_with("flock(") && line.find(".tmp>") != std::string::npos);
        if (!named && line.find(", \"" + log + "\"") != std::string::npos && line.ends_with(" = 0")) named = true;
        if (named && line.starts_with("fsync(") && line.find("<" + folder + ">") != std::string::npos) synced = true;
    }
    EXPECT_EQ(log_locks, 1) << "the log's temporary file, locked once";
    EXPECT_TRUE(named) << "the log's name claimed";
    EXPECT_TRUE(synced) << "its folder synced after";
    ExpectSettingsWrittenAtExit();
}

INSTANTIATE_TEST_SUITE_P(Formats, MainRoadTraced, ::testing::Values(2, 1),
                         [](const ::testing::TestParamInfo<int32_t>& test) {
                             return std::string(test.param == 2 ? "Csv" : "Xlsx");
                         });

// Under a file-size limit of 8 KiB (ulimit -f 8) the session's log, a row every tick for 9 s,
// cannot be written: the program is not ended by SIGXFSZ, tells the failed write as on a full disk,
// and when the system ends it, it saves its settings and ends with status 0. Neither a log file nor
// its temporary file is left.
TEST_F(MainRoad, AFileSizeLimitFailsTheLogAndEndsNothing) {
    sampling_ = 1;
    EarlierSettings(2);
    const std::string output = testsupport::RunOnVirtualScreen(
        folder_, root_ / "bus.conf", BRIVANE_SOURCE_DIR "/tests/monitor/main_road.sh",
        {QString::fromStdString(folder_.Executable().string()), QString::fromStdString((root_ / "calls.log").string()),
         QString::number(kClientHeight), "TERM"},
        {"FILE_SIZE_LIMIT=8", "RECEIVE_SECONDS=9"});
    EXPECT_NE(output.find("Brivane: cannot write the log file " + program_.string() + "/QZ"), std::string::npos)
        << output;
    EXPECT_NE(output.find(": File too large"), std::string::npos) << output;
    for (const std::string& name : testsupport::FileNames(program_)) EXPECT_EQ(name.find("QZ"), std::string::npos);
    ExpectSettingsWrittenAtExit();
}

struct Ending {
    const char* signal_names;  // sent back to back
    int32_t log_format;
    const char* extension;
};

class MainRoadEndedBySignal : public MainRoad, public ::testing::WithParamInterface<Ending> {};

// The session is disconnected, its last log file written and the settings saved; status 0. A
// logout sends SIGTERM and SIGHUP back to back: one orderly end.
TEST_P(MainRoadEndedBySignal, KeepsTheSessionsLogAndTheSettings) {
    EarlierSettings(GetParam().log_format);
    Drive(QString(GetParam().signal_names).split(' '));
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].extension(), GetParam().extension);
    const auto rows = Rows(logs[0]);
    ExpectFixtureValues(rows);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.back().time - rows.front().time, 1000) << "the signal came 1.5 s into the session: rows until then";
    ExpectSettingsWrittenAtExit();
}

INSTANTIATE_TEST_SUITE_P(Signals, MainRoadEndedBySignal,
                         ::testing::Values(Ending{"TERM", 2, ".csv"}, Ending{"TERM", 1, ".xls"},
                                           Ending{"INT", 2, ".csv"}, Ending{"HUP", 1, ".xls"},
                                           Ending{"TERM HUP", 2, ".csv"}),
                         [](const ::testing::TestParamInfo<Ending>& test) {
                             return QString(test.param.signal_names).replace(' ', "then").toStdString() +
                                    (test.param.log_format == 1 ? "Workbook" : "Csv");
                         });

struct DisplayEnd {
    const char* name;
    const char* signal_first;  // sent 30 ms before the display ends, as at logout; empty: none
};

class MainRoadDisplayLost : public MainRoad, public ::testing::WithParamInterface<DisplayEnd> {};

// The X server ends under a CSV session (the program's window goes with it), or 30 ms after the
// system's SIGTERM as at logout: the session's last log file is written and the settings are
// saved all the same, without a window.
TEST_P(MainRoadDisplayLost, KeepsTheSessionsLogAndTheSettings) {
    EarlierSettings(2);
    testsupport::RunWithItsOwnScreen(
        folder_, root_ / "bus.conf", BRIVANE_SOURCE_DIR "/tests/monitor/display_loss_road.sh",
        {QString::fromStdString(folder_.Executable().string()), QString::fromStdString((root_ / "calls.log").string()),
         QString::number(kClientHeight), GetParam().signal_first});
    const auto logs = Logs();
    ASSERT_EQ(logs.size(), 1u);
    ExpectFixtureValues(Rows(logs[0]));
    ExpectSettingsWrittenAtExit();
}

INSTANTIATE_TEST_SUITE_P(Ends, MainRoadDisplayLost,
                         ::testing::Values(DisplayEnd{"DisplayEnds", ""}, DisplayEnd{"TermThenDisplayEnds", "TERM"}),
                         [](const ::testing::TestParamInfo<DisplayEnd>& test) { return std::string(test.param.name); });

}  // namespace
