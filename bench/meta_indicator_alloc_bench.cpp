// Six marked enemy rafts, the boss among them, circle the camera at different speeds and
// distances, so that every frame some are on screen (boxes with health, damage and name), some
// off screen or behind the camera (arrows with distance, chevrons and colour), and some switch
// between the two. Reports the cost of one steady-state frame of the off-screen indicator and
// its heap allocations, which must be zero: widgets come from the pools, texts change in place.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "../tests/meta/IndicatorScene.h"

#include "AllocationCounter.h"

namespace {

using indicator_test::IndicatorScene;

void BM_IndicatorFrame(benchmark::State& state) {
    indicator_test::SceneSetup setup;
    setup.boxes = 6;
    setup.arrows = 6;
    setup.rafts.clear();
    for (int i = 0; i < 6; ++i) {
        indicator_test::RaftLayout r;
        r.stats = {20 + 30 * i, 0, 5 + 4 * i, 1.0f};
        r.boss = i == 5;
        setup.rafts.push_back(r);
    }
    IndicatorScene scene(setup);

    long long frame = 0;
    auto step = [&] {
        for (std::size_t i = 0; i < scene.rafts.size(); ++i) {
            const float k = static_cast<float>(i);
            const float angle = 0.01f * (1.0f + 0.3f * k) * static_cast<float>(frame);
            const float radius = 30.0f + 25.0f * k;
            scene.PutAt(scene.rafts[i],
                        {radius * std::sin(angle), 4.0f * k - 10.0f, radius * std::cos(angle)});
        }
        scene.Frames(1);
        ++frame;
    };
    // Warm up: every widget has been handed out and woken, every text has held a long value.
    for (int i = 0; i < 2000; ++i) step();

    long long frames = 0;
    int switches = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        const Indicator* was = scene.Widget(scene.rafts[0]);
        step();
        switches += scene.Widget(scene.rafts[0]) != was ? 1 : 0;
        ++frames;
    }
    const long long allocations = g_allocations.load() - before;
    if (allocations != 0)
        std::fprintf(stderr, "a steady indicator frame allocated %lld times\n", allocations);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["widget_switches"] = static_cast<double>(switches);
}
BENCHMARK(BM_IndicatorFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
