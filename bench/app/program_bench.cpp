// The built program as a user runs it, on a virtual X server (xvfb-run) and driven by a script:
// the processor time it takes while its 50-channel panel is connected to a silent bus, beside a
// loop that only sleeps 1 ms at a time; and the spacing of the rows of its own CSV log, a row on
// every tick, while a device floods the bus, beside a replay of the same frames in real time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/clocks.h"
#include "bench/monitor/fifty_channels.h"
#include "common/cp932.h"
#include "settings/elm327_info.h"
#include "settings/file_save_system.h"
#include "settings/log_format.h"
#include "tests/support/program_folder.h"
#include "tests/support/seams.h"

namespace {

namespace fs = std::filesystem;

// The processor seconds the program took over a span of its session, and the span's length.
struct Cpu {
    double seconds = 0;
    double span = 0;
    double Percent() const { return 100.0 * seconds / span; }
};

// The built program in a program folder of its own with the settings of an earlier run: terms
// accepted, the 50-channel panel, its 50 channels with long values (15 significant digits) and
// statistics, a CSV log into the program folder a row every `sampling` ms. Its bus holds one
// CANUSB adapter with the given keys; `frames`, when given, is the log those keys may name.
class ProgramRun {
public:
    ProgramRun(int32_t sampling, const std::string& device_keys, const std::string& frames = "") {
        {
            const testsupport::SpecialFolders folders(folder_.Program().string(), "", "");
            ELM327_Info earlier(folder_.Program().string());
            earlier.t_TERMS_OF_USE = 1;
            DefineChannels(earlier, kLong);
            earlier.t_LogSaveFormat = log_format::kCsv;
            earlier.t_LogSampling = sampling;
            FileSaveSystem::Save_config(earlier);
            FileSaveSystem::Save_ch_set(earlier);
        }
        if (!frames.empty()) std::ofstream(folder_.Root() / "frames.log") << frames;
        std::ofstream(Bus()) << "calllog = " << CallLog().string() << "\n[canusb]\nserial = BENCH001\n" << device_keys;
    }

    // Runs the program and connects; answers its processor time over `seconds` from the first
    // second of the session on, or nothing when the run failed. The program ends in order
    // afterwards, its last log file written.
    std::optional<Cpu> Run(int seconds) const {
        const std::string command =
            "env -u QT_QPA_PLATFORM XDG_RUNTIME_DIR='" + folder_.Runtime().string() + "' BRIVANE_CANBUS='" +
            Bus().string() +
            "' xvfb-run -a -s '-screen 0 1024x768x24' " BRIVANE_SOURCE_DIR "/bench/app/program_session.sh '" +
            folder_.Executable().string() + "' '" + CallLog().string() + "' " + std::to_string(seconds);
        FILE* pipe = popen(command.c_str(), "r");
        Cpu cpu;
        const int read = pipe ? std::fscanf(pipe, "%lf %lf", &cpu.seconds, &cpu.span) : 0;
        const int status = pipe ? pclose(pipe) : -1;
        if (read != 2 || status != 0) return std::nullopt;
        return cpu;
    }

    // The mean time from one row of the program's CSV logs to the next, in milliseconds; 0
    // without two rows.
    double RowSpacingMs() const {
        std::vector<double> times;
        for (const auto& entry : fs::directory_iterator(folder_.Program())) {
            if (entry.path().extension() != ".csv") continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::istringstream lines(common::FromCp932(std::string(std::istreambuf_iterator<char>(file), {})));
            bool in_rows = false;
            for (std::string line; std::getline(lines, line);) {
                if (in_rows) times.push_back(std::stod(line.substr(0, line.find(" , "))));
                in_rows = in_rows || line.starts_with("  時間[ms] ,");
            }
        }
        if (times.size() < 2) return 0;
        std::sort(times.begin(), times.end());
        return (times.back() - times.front()) / static_cast<double>(times.size() - 1);
    }

private:
    fs::path Bus() const { return folder_.Root() / "bus.conf"; }
    fs::path CallLog() const { return folder_.Root() / "calls.log"; }

    testsupport::ProgramFolder folder_{"program_bench"};
};

// A run fails when the program or the script cannot start, or the session logs no rows.
constexpr const char* kFailed = "the program did not run its session (xvfb-run and xdotool: scripts/setup)";

// Ten seconds of the program connected to a device that sends nothing, logging as it does by
// default (a row every 300 ms); then ten seconds of a loop that only sleeps 1 ms at a time, in
// this process. Both as a share of one core.
void BM_ProgramIdleCpu(benchmark::State& state) {
    for (auto _ : state) {
        const ProgramRun run(300, "");
        const std::optional<Cpu> cpu = run.Run(10);
        if (!cpu || run.RowSpacingMs() == 0) {
            state.SkipWithError(kFailed);
            break;
        }
        state.counters["cpu_percent_of_one_core"] = cpu->Percent();
        state.counters["sleep_loop_cpu_percent"] = SleepLoopCpuPercent(10);
    }
}
BENCHMARK(BM_ProgramIdleCpu)->Iterations(1)->Unit(benchmark::kSecond);

// The program with a log row on every tick while its device floods the bus (the frame log of 8000
// frames a second replayed as fast as it is read, looped), and while it replays the same frames in
// real time, in turn (real time, flood, flood, real time), five seconds of each after the first:
// the mean time from one row to the next in each, and their ratio.
void BM_ProgramTickSpacingDuringFlood(benchmark::State& state) {
    constexpr int kSeconds = 5;
    const std::string frames = FrameLog(kSeconds + 3);
    double flood = 0;
    double real_time = 0;
    for (auto _ : state) {
        for (const bool flooding : {false, true, true, false}) {
            const ProgramRun run(0, flooding ? "log = frames.log\nreplay = fast\nloop = yes\n" : "log = frames.log\n",
                                 frames);
            if (!run.Run(kSeconds) || run.RowSpacingMs() == 0) {
                state.SkipWithError(kFailed);
                return;
            }
            (flooding ? flood : real_time) += run.RowSpacingMs();
        }
    }
    state.counters["flood_row_ms"] = flood / 2;
    state.counters["real_time_row_ms"] = real_time / 2;
    state.counters["spacing_ratio"] = flood / real_time;
}
BENCHMARK(BM_ProgramTickSpacingDuringFlood)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
