/*
 * Times layout plus background drawing for a 524 x 320 picture with default settings, once with
 * channel 1's trigger off and once with it on.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/gdi/picture.h"
#include "scope/background.h"
#include "scope/screen_layout.h"
#include "settings/oscilloscope.h"

namespace {

// Layout and background of the 524 x 320 screen with six shown channels, as a settings change does.
void BM_ScreenBackground(benchmark::State& state) {
    auto osc = std::make_unique<scope::Oscilloscope>();
    osc->Param_ALL_Default();
    // The benchmark argument, 0 or 1, becomes channel 1's trigger setting, which gives the two
    // registered runs.
    osc->sch_Trigger(1) = static_cast<int32_t>(state.range(0));
    gdi::Picture picture(524, 320);
    const scope::BackgroundTexts texts{"Brivane Ver1.13", {"エンジン回転", "車速", "水温", "Ch4", "Ch5", "Ch6"}};
    for (auto _ : state) {
        // Layout is redone before every draw, as a settings change redoes both.
        scope::LayoutScreen(*osc, picture.Width(), picture.Height());
        scope::DrawBackground(*osc, texts, picture);
        benchmark::DoNotOptimize(picture.Image().constBits());
    }
}
BENCHMARK(BM_ScreenBackground)->ArgName("trigger")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
