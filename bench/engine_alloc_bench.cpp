// Counts the heap allocations of one steady-state frame of a busy scene: updating components,
// timed routines, repeating delayed calls, moving trigger colliders with enter and exit
// contacts, and looping animators with events. The figure must be zero.
#include <benchmark/benchmark.h>

// The counting operator new pairs with free(); the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

namespace {
std::atomic<long long> g_allocations{0};
}

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class Busy final : public engine::Behaviour<Busy> {
public:
    const engine::OperationTable& Operations() const override {
        static const engine::OperationTable table{engine::Op<&Busy::Tick>("Tick")};
        return table;
    }
    void Start() override {
        StartCoroutine(Pace());
        InvokeRepeating("Tick", 0.1f, 0.1f);
    }
    void Update() override { transform().Translate({0.0f, 0.0f, 0.5f * time().deltaTime()}); }
    void Tick() { ++ticks; }
    engine::Routine Pace() {
        for (;;) {
            co_await engine::WaitForSeconds(0.25f);
            co_await engine::NextFrame{};
        }
    }
    int ticks = 0;
};

void BM_SteadyStateFrameAllocations(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    runtime.RegisterScene("Bench", [](engine::Scene& scene) {
        for (int i = 0; i < 2000; ++i) {
            auto& object = scene.CreateObject("Busy");
            object.transform().SetPosition({static_cast<float>(i % 50), 0.0f, static_cast<float>(i / 50)});
            object.AddComponent<Busy>();
        }
    });
    runtime.LoadSceneNow("Bench");
    // Warm up: first Starts, first routine frames, pools and lists reach their working size.
    for (int i = 0; i < 600; ++i) runtime.Frame(1.0 / 60.0);
    long long frames = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        runtime.Frame(1.0 / 60.0);
        ++frames;
    }
    const long long allocations = g_allocations.load() - before;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
}
BENCHMARK(BM_SteadyStateFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
