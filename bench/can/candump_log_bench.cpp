// Reading a device's frame log of a million frames, beside a plain line count of the same file.
#include <benchmark/benchmark.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/candrivers/candump_log.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kFrames = 1000000;

// Traffic like the shipped sample's: three standard identifiers of 8, 4 and 2 bytes and an
// extended one of 8 bytes, a frame every 100 µs.
class MillionFrameLog {
public:
    MillionFrameLog() : path_(folder_.Path("frames.log")) {
        std::FILE* file = std::fopen(path_.c_str(), "w");
        constexpr const char* kFrameTexts[] = {"0C0#1DB07F4B00000000", "1A0#17790300", "2F0#0008",
                                               "18FEF100#3398005A0012D687"};
        for (int n = 0; n < kFrames; ++n)
            std::fprintf(file, "(%" PRIu64 ".%06d) can0 %s\n", uint64_t{1700000000} + n / 10000, n % 10000 * 100,
                         kFrameTexts[n % 4]);
        std::fclose(file);
    }
    std::string Path() const { return path_.string(); }

private:
    testsupport::TempFolder folder_{"bench_candump"};
    std::filesystem::path path_;
};

const MillionFrameLog& Log() {
    static const MillionFrameLog log;
    return log;
}

void BM_ReadCandumpLog(benchmark::State& state) {
    const std::string path = Log().Path();
    for (auto _ : state) {
        canbus::CandumpLog log;
        const os::Status read = canbus::ReadCandumpLog(path, log);
        if (!read || log.frames.size() != kFrames) state.SkipWithError("the log did not read whole");
        benchmark::DoNotOptimize(log);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_ReadCandumpLog)->Unit(benchmark::kMillisecond);

// The reference: the same file's lines counted with std::getline.
void BM_CountLogLines(benchmark::State& state) {
    const std::string path = Log().Path();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        int lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        if (lines != kFrames) state.SkipWithError("the lines were not all counted");
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_CountLogLines)->Unit(benchmark::kMillisecond);

}  // namespace
