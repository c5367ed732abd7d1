// 10,000 timed routines that each wait a short, staggered time and resume, over and over:
// the cost of one resume with its scheduling (timer wheel insert, expiry, coroutine resume).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

namespace {

std::int64_t g_resumes = 0;

class Waiter final : public engine::Behaviour<Waiter> {
public:
    void Start() override { StartCoroutine(Loop()); }
    engine::Routine Loop() {
        const float seconds = wait;  // kept in the frame: the figure is the scheduler's, not the component's
        for (;;) {
            co_await engine::WaitForSeconds(seconds);
            ++g_resumes;
        }
    }
    float wait = 0.05f;
};

void BM_RoutineResume(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    runtime.RegisterScene("Bench", [count](engine::Scene& scene) {
        for (int i = 0; i < count; ++i) {
            // Waits spread over one to four frames, so every frame resumes a share of them.
            scene.CreateObject("Waiter").AddComponent<Waiter>().wait = 0.016f * static_cast<float>(1 + i % 4);
        }
    });
    runtime.LoadSceneNow("Bench");
    for (int i = 0; i < 10; ++i) runtime.Frame(1.0 / 60.0);
    g_resumes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) runtime.Frame(1.0 / 60.0);
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    // The whole frame is charged to the resumes: an upper bound on the cost of each.
    state.counters["ns_per_resume"] = ns / static_cast<double>(g_resumes);
    state.counters["resumes_per_frame"] =
        static_cast<double>(g_resumes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
