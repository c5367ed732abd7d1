// Counts the heap allocations of one steady-state frame of a scene full of presentation state:
// looping animators whose events fire shots, triggers flipping states, one-shot sounds, replayed
// particle effects and moving trails. The figure must be zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "engine/TrailRenderer.h"

#include "AllocationCounter.h"

namespace {

/// Fires on its animation's event, and flips its animator between firing and idle.
class Gunner final : public engine::Behaviour<Gunner> {
public:
    // Links the name "Fire" to the method. The events of the "Firing" state use the same string,
    // so the two must match. The table is static and is built once, on the first call.
    const engine::OperationTable& Operations() const override {
        static const engine::OperationTable table{engine::Op<&Gunner::Fire>("Fire")};
        return table;
    }
    // Update and Fire use these pointers unchecked, so the object needs all three components. The
    // scene adds Gunner after them.
    void Awake() override {
        animator = GetComponent<engine::Animator>();
        audio = GetComponent<engine::AudioSource>();
        flash = GetComponent<engine::ParticleSystem>();
    }
    void Update() override {
        transform().Translate({0.0f, 0.0f, 2.0f * time().deltaTime()});
        // At 60 frames a second this passes every 1.5 s: on updates 90, 180, 270 and so on.
        if (++frames % 90 != 0) return;
        // The choice rests on this flag, not on the animator's state, so the two must start in
        // step: the first trigger sent is "StartFiring", which leads out of "Idle".
        animator->SetTrigger(firing ? "StopFiring" : "StartFiring");
        firing = !firing;
    }
    void Fire() {
        audio->PlayOneShot("Shot");
        // Keeps at most eight shots pending after each call, so the list cannot grow without end
        // and allocate during the timed frames.
        if (audio->pendingOneShots() > 8) audio->ClearPendingOneShots();
        flash->Stop();
        flash->Play();
    }
    engine::Animator* animator = nullptr;
    engine::AudioSource* audio = nullptr;
    engine::ParticleSystem* flash = nullptr;
    int frames = 0;
    bool firing = false;
};

// The library may call this several times with different iteration counts; each call builds and
// warms up its own scene.
void BM_AnimatedFrameAllocations(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    engine::AnimatorControllerDesc d;
    d.name = "Gunner";
    d.states = {{"Idle", 1.0f, true, 1.0f, {}},
                {"Firing", 0.2f, true, 1.0f, {{0.0f, "Fire"}, {0.1f, "Fire"}}}};
    d.transitions = {{"Idle", "Firing", "StartFiring", {}, false, true},
                     {"Firing", "Idle", "StopFiring", {}, false, true}};
    auto controller = engine::AnimatorController::Create(d, runtime.services().log());
    runtime.RegisterScene("Bench", [&controller](engine::Scene& scene) {
        for (int i = 0; i < 1000; ++i) {
            auto& object = scene.CreateObject("Gunner");
            // Rows of 40: object 41 stands at x 1, z 1.
            object.transform().SetPosition({static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)});
            object.AddComponent<engine::Animator>(controller);
            object.AddComponent<engine::AudioSource>("Engine", 2.0f).SetLoop(true);
            auto& flash = object.AddComponent<engine::ParticleSystem>();
            flash.SetDuration(0.1f);
            flash.SetLoop(false);
            object.AddComponent<engine::TrailRenderer>().SetTime(0.5f);
            object.AddComponent<Gunner>();
        }
    });
    runtime.LoadSceneNow("Bench");
    // Warm up: first Starts, lists and queues reach their working size.
    for (int i = 0; i < 600; ++i) runtime.Frame(1.0 / 60.0);
    long long frames = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        runtime.Frame(1.0 / 60.0);
        ++frames;
    }
    // Taken before the counters are filled, since adding those can allocate as well.
    const long long allocations = g_allocations.load() - before;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Tests the total, not the average: one allocation in 1,000 frames would show as only 0.001
    // but still fails the run.
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
}
BENCHMARK(BM_AnimatedFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
