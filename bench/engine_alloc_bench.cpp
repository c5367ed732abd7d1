// Counts the heap allocations of one steady-state frame of a busy scene: updating components,
// timed routines, repeating delayed calls, moving trigger colliders with enter and exit
// contacts, and looping animators with events. The figure must be zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Component.h"
#include "engine/Rigidbody.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"

#include "AllocationCounter.h"

namespace {

long long g_contacts = 0, g_beats = 0;

class Busy final : public engine::Behaviour<Busy> {
public:
    const engine::OperationTable& Operations() const override {
        static const engine::OperationTable table{engine::Op<&Busy::Tick>("Tick"),
                                                  engine::Op<&Busy::Beat>("Beat")};
        return table;
    }
    void OnTriggerEnter(engine::Collider&) override { ++g_contacts; }
    void OnTriggerExit(engine::Collider&) override { ++g_contacts; }
    void Beat() { ++g_beats; }
    void Start() override {
        StartCoroutine(Pace());
        InvokeRepeating("Tick", 0.1f, 0.1f);
    }
    // Back and forth across the gates, so contacts begin and end all the time.
    void Update() override {
        travelled += time().deltaTime();
        const float z = 3.0f * std::sin(travelled);
        auto p = transform().position();
        GetComponent<engine::Rigidbody>()->MovePosition({p.x, p.y, base + z});
    }
    float travelled = 0.0f;
    float base = 0.0f;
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
    engine::AnimatorControllerDesc desc;
    desc.name = "beat";
    desc.defaultState = "Loop";
    desc.states.push_back({"Loop", 0.5f, true, 1.0f, {{0.25f, "Beat"}}});
    auto controller = engine::AnimatorController::Create(desc, runtime.services().log());
    runtime.RegisterScene("Bench", [&controller](engine::Scene& scene) {
        for (int i = 0; i < 2000; ++i) {
            auto& object = scene.CreateObject("Busy");
            const float x = static_cast<float>(i % 50) * 2.0f, z = static_cast<float>(i / 50) * 8.0f;
            object.transform().SetPosition({x, 0.0f, z});
            object.AddComponent<engine::Rigidbody>().SetKinematic(true);
            object.AddComponent<engine::CapsuleCollider>(0.4f, 1.0f);
            object.AddComponent<Busy>().base = z;
            object.AddComponent<engine::Animator>().SetController(controller);
        }
        for (int i = 0; i < 250; ++i) {
            auto& gate = scene.CreateObject("Gate");
            gate.transform().SetPosition(
                {static_cast<float>(i % 50) * 2.0f, 0.0f, static_cast<float>(i / 50) * 8.0f});
            gate.AddComponent<engine::BoxCollider>(glm::vec3(1.0f, 2.0f, 1.0f)).SetTrigger(true);
        }
    });
    runtime.LoadSceneNow("Bench");
    // Warm up: first Starts, first routine frames, pools and lists reach their working size.
    for (int i = 0; i < 600; ++i) runtime.Frame(1.0 / 60.0);
    long long frames = 0;
    g_contacts = g_beats = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        runtime.Frame(1.0 / 60.0);
        ++frames;
    }
    const long long allocations = g_allocations.load() - before;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Shows that the frame did the work it claims to: contacts and animation events happened.
    state.counters["contacts_per_frame"] = static_cast<double>(g_contacts) / static_cast<double>(frames);
    state.counters["events_per_frame"] = static_cast<double>(g_beats) / static_cast<double>(frames);
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
}
BENCHMARK(BM_SteadyStateFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
