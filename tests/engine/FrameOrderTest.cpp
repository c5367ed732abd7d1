// The order of one frame, seen from a single component that receives every kind of call: the
// documented order in docs/engine.md, checked end to end through the real subsystems.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/BoxCollider.h"
#include "engine/Component.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"

namespace {

std::vector<std::string>* g_log = nullptr;

class Witness final : public engine::Behaviour<Witness> {
public:
    const engine::OperationTable& Operations() const override {
        static const engine::OperationTable t{engine::Op<&Witness::Delayed>("Delayed"),
                                              engine::Op<&Witness::Clip>("Clip")};
        return t;
    }
    void Start() override {
        Note("Start");
        StartCoroutine(Wait());
        Invoke("Delayed", 0.04f);
    }
    void FixedUpdate() override {
        if (time().frameCount() == watchedFrame) Note("FixedUpdate");
    }
    void Update() override {
        if (time().frameCount() == watchedFrame) Note("Update");
    }
    void LateUpdate() override {
        if (time().frameCount() == watchedFrame) Note("LateUpdate");
    }
    void OnTriggerEnter(engine::Collider&) override { Note("OnTriggerEnter"); }
    void Delayed() { Note("delayed call"); }
    void Clip() { Note("animation event"); }
    engine::Routine Wait() {
        co_await engine::WaitForSeconds(0.04f);
        Note("routine");
    }
    void Note(const char* what) {
        if (time().frameCount() == watchedFrame) g_log->push_back(what);
    }
    std::uint64_t watchedFrame = 0;
};

/// Moves its body into the trigger during the fixed step of the watched frame.
class Diver final : public engine::Behaviour<Diver> {
public:
    void FixedUpdate() override {
        if (time().frameCount() == frame) GetComponent<engine::Rigidbody>()->MovePosition({0, 0, 0});
    }
    std::uint64_t frame = 0;
};

TEST(FrameOrder, EveryKindOfCallInItsPlace) {
    std::vector<std::string> log;
    g_log = &log;
    Witness* witness = nullptr;
    Diver* diver = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        auto& gate = s.CreateObject("gate");
        gate.AddComponent<engine::BoxCollider>().SetTrigger(true);
        witness = &gate.AddComponent<Witness>();
        engine::AnimatorControllerDesc desc;
        desc.name = "clip";
        desc.defaultState = "Loop";
        // 0.06 s into its first loop: crossed in frame 4, with the routine and the delayed call.
        desc.states.push_back({"Loop", 1.0f, true, 1.0f, {{0.06f, "Clip"}}});
        gate.AddComponent<engine::Animator>().SetController(
            engine::AnimatorController::Create(desc, s.runtime().services().log()));

        auto& buoy = s.CreateObject("buoy");
        buoy.transform().SetPosition({10, 0, 0});
        buoy.AddComponent<engine::Rigidbody>().SetKinematic(true);
        buoy.AddComponent<engine::BoxCollider>();
        diver = &buoy.AddComponent<Diver>();
    });
    // Frame 1 runs the Starts at 1/60 s; the waits of 0.04 s end on frame 4 (0.0667 s). The
    // animator has advanced since frame 1, so its event at 0.06 s of the clip also falls in frame 4.
    witness->watchedFrame = 1;
    f.Frames(1);
    // The first 1/60 s holds no whole fixed step of 0.02 s.
    EXPECT_EQ(log, (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
    log.clear();
    witness->watchedFrame = 4;
    diver->frame = 4;
    f.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"FixedUpdate", "OnTriggerEnter", "Update", "routine",
                                             "delayed call", "animation event", "LateUpdate"}));
    g_log = nullptr;
}

}  // namespace
