#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "acquisition/can_read_db.h"
#include "scope/graph_screen.h"
#include "settings/elm327_info.h"
#include "settings/oscilloscope.h"

namespace {

constexpr double kSamplePeriod = 30;  // the feed tick's period in ms

// Six shown channels of sine waves over a ring full of 30 ms samples; at 5000 ms per division the
// whole ring (90 s) lies on the screen.
struct FullScreen {
    ELM327_Info device{"/opt/brivane"};
    std::unique_ptr<CAN_ReadDB> table = std::make_unique<CAN_ReadDB>();
    std::unique_ptr<scope::Oscilloscope> osc = std::make_unique<scope::Oscilloscope>();
    scope::GraphScreen screen{*table, 524, 320};
    double time = 1'000'000;

    explicit FullScreen(bool trigger) {
        osc->Param_ALL_Default();
        osc->sch_time_div = 5000;
        osc->sch_Trigger(1) = trigger ? 1 : 0;
        screen.draw_Graph_zero(*osc, device);
        for (int i = 0; i <= osc->t_memory_MAX; ++i) Sample();
    }

    void Sample() {
        for (int16_t k = 0; k < 6; ++k) table->CAN11_Value(k) = 2.0 * std::sin(time / 700.0 + k) + k;
        screen.Run_Graph(*osc, time);
        time += kSamplePeriod;
    }
};

void BM_FreeRunRedraw(benchmark::State& state) {
    FullScreen s(false);
    for (auto _ : state) s.Sample();
}
BENCHMARK(BM_FreeRunRedraw)->Unit(benchmark::kMillisecond);

// A capture of channel 1 in progress, triggered 1500 samples ago: about 1500 points before the
// trigger position and 1500 after it per channel.
void BM_TriggerRedraw(benchmark::State& state) {
    FullScreen s(true);
    for (auto _ : state) {
        s.osc->trig_ch_now = 1;
        s.osc->trig_state(1) = 1;
        s.osc->trig_time(1) = s.time;
        s.osc->trig_mem_array = (s.osc->Array_mem_now + s.osc->t_memory_MAX + 1 - 1500) % (s.osc->t_memory_MAX + 1);
        s.Sample();
    }
}
BENCHMARK(BM_TriggerRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
