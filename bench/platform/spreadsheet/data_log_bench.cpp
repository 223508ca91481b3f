// Writing one full data log (20,001 rows of 51 values under the header block) through the
// spreadsheet server: the buffer's assignment alone, and with SaveAs in each format; and the
// memory the sheet holds once the buffer is in. A log is written every few minutes, so every
// iteration starts from memory handed back to the system, as a real write does. Beside them, the
// same cells written by libxlsxwriter alone, and (where Debian's python3-xlwt is installed) by
// xlwt, as references.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/alternating_pairs.h"
#include "bench/clocks.h"
#include "bench/platform/spreadsheet/data_log_writes.h"
#include "platform/spreadsheet/xlsx_package.h"
#include "tests/platform/spreadsheet/data_log_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

// The rows above the buffer that hold cells: the four of the header block and the title row.
constexpr int kHeaderRows = 5;

// Memory handed back untimed before an iteration's work.
void StartCold(benchmark::State& state) {
    state.PauseTiming();
    ColdMemory();
    state.ResumeTiming();
}

void AssignBuffer(benchmark::State& state) {
    MakeDataLogBuffer();
    size_t held = 0;
    for (auto _ : state) {
        StartCold(state);
        const size_t before = mallinfo2().uordblks;
        auto app = BuildDataLog();
        held = mallinfo2().uordblks - before;
        benchmark::DoNotOptimize(app);
    }
    state.counters["sheet_MB"] = static_cast<double>(held) / 1e6;
    state.counters["bytes_per_cell"] = static_cast<double>(held) / (kLogRows * kLogColumns);
}

double FileMegabytes(const std::string& path) { return static_cast<double>(std::filesystem::file_size(path)) / 1e6; }

void SaveXls(benchmark::State& state) {
    const testsupport::TempFolder folder("bench_log");
    const std::string path = folder.Path("log.xls");
    MakeDataLogBuffer();
    for (auto _ : state) {
        StartCold(state);
        SaveDataLog(path, excel::xlExcel8);
    }
    state.counters["file_MB"] = FileMegabytes(path);
}

// The .xlsx save (which reads the written package back before the file takes its name) and the
// same cells written by libxlsxwriter alone, in alternating pairs, each from cold memory: the
// save's wall time, the reference's, and the median of their ratios.
void SaveXlsx(benchmark::State& state) {
    const testsupport::TempFolder folder("bench_log");
    const std::string ours = folder.Path("log.xlsx");
    const std::string plain = folder.Path("plain.xlsx");
    MakeDataLogBuffer();
    const auto save = [&] {
        ColdMemory();
        return Timed(CLOCK_MONOTONIC, [&] { SaveDataLog(ours, excel::xlOpenXMLWorkbook); });
    };
    const auto write_plain = [&] {
        ColdMemory();
        bool written = false;
        const double seconds = Timed(CLOCK_MONOTONIC, [&] { written = WritePlainXlsx(plain); });
        if (!written) state.SkipWithError("libxlsxwriter failed");
        return seconds;
    };
    AlternatingPairs pairs;
    for (auto _ : state) state.SetIterationTime(pairs.Measure(save, write_plain));
    state.counters["file_MB"] = FileMegabytes(ours);
    state.counters["plain_file_MB"] = FileMegabytes(plain);
    state.counters["plain_ms"] = 1e3 * pairs.ReferenceSeconds();
    state.counters["time_ratio_to_plain"] = pairs.MedianRatio();
}

// The part of the .xlsx save above that reads the written package back: the package of the
// data log checked whole, with its header rows and every buffer row.
void ReadBackXlsx(benchmark::State& state) {
    const testsupport::TempFolder folder("bench_log");
    const std::string path = folder.Path("log.xlsx");
    SaveDataLog(path, excel::xlOpenXMLWorkbook);
    for (auto _ : state) {
        const os::Status whole = excel::detail::CheckXlsxPackage(path, kHeaderRows + kLogRows);
        if (!whole) state.SkipWithError(whole.reason().c_str());
    }
}

// The same cells as SaveXls, written by xlwt in Debian's Python from the file our writer made
// (read with xlrd, not timed): the time of xlwt's build and save, and its file's size.
void XlwtReference(benchmark::State& state) {
    const testsupport::TempFolder folder("bench_xlwt");
    const std::string ours = folder.Path("ours.xls");
    const std::string theirs = folder.Path("xlwt.xls");
    SaveDataLog(ours, excel::xlExcel8);
    const std::string command =
        std::string(DEBIAN_PYTHON " " BRIVANE_SOURCE_DIR "/bench/platform/spreadsheet/xlwt_reference.py '") + ours +
        "' '" + theirs + "'";
    double seconds = 0;
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        const int read = pipe ? std::fscanf(pipe, "%lf", &seconds) : 0;
        const int status = pipe ? pclose(pipe) : -1;
        if (read != 1 || status != 0) {
            state.SkipWithError("xlwt is not installed (Debian package python3-xlwt)");
            break;
        }
        state.SetIterationTime(seconds);
    }
    if (std::filesystem::exists(theirs)) {
        state.counters["file_MB"] = FileMegabytes(theirs);
        state.counters["ours_MB"] = FileMegabytes(ours);
    }
}

BENCHMARK(AssignBuffer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(SaveXls)->Unit(benchmark::kMillisecond)->UseRealTime();
// Seven pairs, as one run of a second or more on a busy machine says little.
BENCHMARK(SaveXlsx)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(ReadBackXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(XlwtReference)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
