// One frame of a scene of 10,000 objects, each with a component that updates every frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Component.h"
#include "engine/Runtime.h"

namespace {

class Spinner final : public engine::Behaviour<Spinner> {
public:
    void Update() override { angle += 90.0f * time().deltaTime(); }
    float angle = 0.0f;
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    runtime.RegisterScene("Bench", [count](engine::Scene& scene) {
        for (int i = 0; i < count; ++i) scene.CreateObject("Spinner").AddComponent<Spinner>();
    });
    runtime.LoadSceneNow("Bench");
    runtime.Frame(1.0 / 60.0);  // the Starts run on the first frame
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) runtime.Frame(1.0 / 60.0);
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["ns_per_component"] = ns / static_cast<double>(state.iterations()) / count;
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
