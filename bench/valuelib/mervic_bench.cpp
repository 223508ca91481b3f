#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "bench/companion_library.h"
#include "valuelib/binding/mervic_binding.h"

namespace {

bool LoadBuiltLibrary(benchmark::State& state) {
    if (LoadCompanionLibrary()) return true;
    state.SkipWithError("libmervic.so cannot be loaded");
    return false;
}

// A 12-bit two's complement field across two bytes, scaled and (arg 1) rounded to two decimals:
// the tick's usual work.
MakeValue_Param UsualRecord(int32_t round_on) {
    return {7, 8, 2, 5, 12, 2, round_on, 3, 0.125, -40.0, {0x10, 0xAB, 0xCD, 0, 0, 0, 0, 0}};
}

void BM_MakeValue(benchmark::State& state) {
    if (!LoadBuiltLibrary(state)) return;
    MakeValue_Param record = UsualRecord(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(record);
        benchmark::DoNotOptimize(mervic::MakeValue(record));
    }
}
BENCHMARK(BM_MakeValue)->ArgName("rounded")->Arg(1)->Arg(0);

// The reference beside it: the same record decoded by code written for the one case, inline, with
// no checks: the eight bytes as one big-endian word, the field cut out and sign-extended, scaled,
// and (arg 1) rounded half away from zero to two decimals.
double HandWrittenDecode(const MakeValue_Param& p) {
    uint64_t word = 0;
    for (int32_t byte : p.Data) word = word << 8 | static_cast<uint8_t>(byte);
    const int first = (p.StartByte - 1) * 8 + p.StartBit - 1;
    const auto field = static_cast<int64_t>(word << first) >> (64 - p.DataLength);
    const double value = static_cast<double>(field) * p.multiply + p.addition;
    return p.round_On == 1 ? std::round(value * 100) / 100 : value;
}

void BM_HandWrittenDecode(benchmark::State& state) {
    if (!LoadBuiltLibrary(state)) return;
    MakeValue_Param record = UsualRecord(static_cast<int32_t>(state.range(0)));
    if (HandWrittenDecode(record) != mervic::MakeValue(record))
        state.SkipWithError("the reference decodes the record unlike MakeValue");
    for (auto _ : state) {
        benchmark::DoNotOptimize(record);
        benchmark::DoNotOptimize(HandWrittenDecode(record));
    }
}
BENCHMARK(BM_HandWrittenDecode)->ArgName("rounded")->Arg(1)->Arg(0);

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
