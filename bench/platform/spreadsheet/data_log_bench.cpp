// Writing one full data log (20,001 rows of 51 values under the header block) through the
// spreadsheet server: the buffer's assignment alone, and with SaveAs in each format; and the
// memory the sheet holds once the buffer is in. A log is written every few minutes, so every
// iteration starts from memory handed back to the system, as a real write does.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <string>

#include "tests/platform/spreadsheet/data_log_fixture.h"

namespace {

const excel::TextArray& Buffer() {
    static const excel::TextArray buffer = LogBuffer();
    return buffer;
}

// Large blocks always come fresh from the system and go back when freed.
void ColdMemory(benchmark::State& state) {
    state.PauseTiming();
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    malloc_trim(0);
    state.ResumeTiming();
}

std::shared_ptr<excel::Application> BuildLog() {
    auto app = excel::CreateObject("Excel.Application");
    app->DisplayAlerts = false;
    app->Workbooks().Add();
    WriteDataLog(*app->ActiveSheet(), Buffer());
    return app;
}

void AssignBuffer(benchmark::State& state) {
    Buffer();
    size_t held = 0;
    for (auto _ : state) {
        ColdMemory(state);
        const size_t before = mallinfo2().uordblks;
        auto app = BuildLog();
        held = mallinfo2().uordblks - before;
        benchmark::DoNotOptimize(app);
    }
    state.counters["sheet_MB"] = static_cast<double>(held) / 1e6;
    state.counters["bytes_per_cell"] = static_cast<double>(held) / (kLogRows * kLogColumns);
}

void Save(benchmark::State& state, int format, const char* extension) {
    Buffer();
    const std::string path = (std::filesystem::temp_directory_path() / "brivane_bench_log").string() + extension;
    for (auto _ : state) {
        ColdMemory(state);
        auto app = BuildLog();
        app->ActiveWorkbook()->SaveAs(path, format);
        app->ActiveWorkbook()->Close();
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove(path);
}

void SaveXls(benchmark::State& state) { Save(state, excel::xlExcel8, ".xls"); }
void SaveXlsx(benchmark::State& state) { Save(state, excel::xlOpenXMLWorkbook, ".xlsx"); }

BENCHMARK(AssignBuffer)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(SaveXls)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SaveXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
