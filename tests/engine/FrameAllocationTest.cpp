// A steady frame of the engine allocates nothing: every heap allocation of the program is
// counted over frames of busy scenes once they have settled. The counting operator new makes
// this its own test program (skiff_engine_alloc_tests).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Component.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/TrailRenderer.h"

#include "../../bench/AllocationCounter.h"

namespace {

/// Frames of a settled scene: the first Starts, routine frames, pools and lists reach their
/// working size in the warm-up, and the frames after it are counted.
constexpr int kWarmUpFrames = 600;
constexpr int kCountedFrames = 300;

long long SteadyFrameAllocations(engine::Runtime& runtime) {
    for (int i = 0; i < kWarmUpFrames; ++i) runtime.Frame(1.0 / 60.0);
    const long long before = g_allocations.load();
    for (int i = 0; i < kCountedFrames; ++i) runtime.Frame(1.0 / 60.0);
    return g_allocations.load() - before;
}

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
        InvokeRepeating<&Busy::Tick>(0.1f, 0.1f);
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

// Updating components, timed routines, repeating delayed calls, moving trigger colliders with
// enter and exit contacts, and looping animators with events.
TEST(FrameAllocation, ABusySceneOfBodiesRoutinesAndAnimatorsAllocatesNothing) {
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    engine::AnimatorControllerDesc desc;
    desc.name = "beat";
    desc.defaultState = "Loop";
    desc.states.push_back({"Loop", 0.5f, true, 1.0f, {{0.25f, "Beat"}}});
    auto controller = engine::AnimatorController::Create(desc, runtime.services().log());
    runtime.RegisterScene("Busy", [&controller](engine::Scene& scene) {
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
    runtime.LoadSceneNow("Busy");
    g_contacts = g_beats = 0;
    EXPECT_EQ(SteadyFrameAllocations(runtime), 0);
    // The frames did the work they claim to: contacts and animation events happened.
    EXPECT_GT(g_contacts, kCountedFrames);
    EXPECT_GT(g_beats, kCountedFrames);
}

/// Fires on its animation's event, and flips its animator between firing and idle.
class Gunner final : public engine::Behaviour<Gunner> {
public:
    const engine::OperationTable& Operations() const override {
        static const engine::OperationTable table{engine::Op<&Gunner::Fire>("Fire")};
        return table;
    }
    void Awake() override {
        animator = GetComponent<engine::Animator>();
        audio = GetComponent<engine::AudioSource>();
        flash = GetComponent<engine::ParticleSystem>();
    }
    void Update() override {
        transform().Translate({0.0f, 0.0f, 2.0f * time().deltaTime()});
        if (++frames % 90 != 0) return;
        animator->SetTrigger(firing ? "StopFiring" : "StartFiring");
        firing = !firing;
    }
    void Fire() {
        audio->PlayOneShot("Shot");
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

// Looping animators whose events fire shots, triggers flipping states, one-shot sounds,
// replayed particle effects and moving trails.
TEST(FrameAllocation, ASceneFullOfPresentationStateAllocatesNothing) {
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    engine::AnimatorControllerDesc d;
    d.name = "Gunner";
    d.states = {{"Idle", 1.0f, true, 1.0f, {}},
                {"Firing", 0.2f, true, 1.0f, {{0.0f, "Fire"}, {0.1f, "Fire"}}}};
    d.transitions = {{"Idle", "Firing", "StartFiring", {}, false, true},
                     {"Firing", "Idle", "StopFiring", {}, false, true}};
    auto controller = engine::AnimatorController::Create(d, runtime.services().log());
    runtime.RegisterScene("Gunners", [&controller](engine::Scene& scene) {
        for (int i = 0; i < 1000; ++i) {
            auto& object = scene.CreateObject("Gunner");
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
    runtime.LoadSceneNow("Gunners");
    EXPECT_EQ(SteadyFrameAllocations(runtime), 0);
}

}  // namespace
