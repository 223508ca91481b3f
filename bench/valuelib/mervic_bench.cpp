#include <benchmark/benchmark.h>

#include "bench/companion_library.h"
#include "valuelib/binding/mervic_binding.h"

namespace {

bool LoadBuiltLibrary(benchmark::State& state) {
    if (LoadCompanionLibrary()) return true;
    state.SkipWithError("libmervic.so cannot be loaded");
    return false;
}

// A 12-bit two's complement field across two bytes, scaled and rounded: the tick's usual work.
void BM_MakeValue(benchmark::State& state) {
    if (!LoadBuiltLibrary(state)) return;
    MakeValue_Param record{7, 8, 2, 5, 12, 2, 1, 3, 0.125, -40.0, {0x10, 0xAB, 0xCD, 0, 0, 0, 0, 0}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(record);
        benchmark::DoNotOptimize(mervic::MakeValue(record));
    }
}
BENCHMARK(BM_MakeValue);

void BM_Average(benchmark::State& state) {
    if (!LoadBuiltLibrary(state)) return;
    double average = 0;
    int32_t count = 0;
    for (auto _ : state) {
        count = count % 1000 + 1;
        average = mervic::qv_Average(average, 12.5, count, 3);
        benchmark::DoNotOptimize(average);
    }
}
BENCHMARK(BM_Average);

}  // namespace
