#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/CapsuleCollider.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"
#include "progress/SaveManager.h"
#include "spawning/FloatingRaft.h"
#include "spawning/FloatingUnit.h"
#include "spawning/FloatingWorld.h"
#include "spawning/Magnet.h"

namespace {

constexpr float kRange = 2.0f;  // the template's pull radius
constexpr float kUnitHeight = 0.3f;

struct MagnetHandles {
    engine::GameObject* magnetA = nullptr;
    engine::GameObject* magnetB = nullptr;
    engine::GameObject* unit = nullptr;
    engine::GameObject* piece = nullptr;
};

/// A magnet piece on a raft cell: a trigger capsule of radius 2 with its range ring as third child.
engine::GameObject& AddMagnet(engine::Scene& s, engine::GameObject& raft, const char* cell,
                              const glm::vec3& at) {
    engine::GameObject& c = s.CreateObject(cell, &raft);
    c.transform().SetLocalPosition(at);
    engine::GameObject& m = s.CreateObject("Magnet", &c);
    auto& trigger = m.AddComponent<engine::CapsuleCollider>(kRange, 1.0f);
    trigger.SetTrigger(true);
    m.AddComponent<Magnet>();
    s.CreateObject("Base", &m);
    s.CreateObject("Coil", &m);
    s.CreateObject("Range", &m).transform().SetLocalScale({kRange, 1.0f, kRange});
    m.SetActive(false);  // a cell's special object is off until the piece is collected
    return m;
}

/// Something floating: a small capsule on a kinematic body, far from the raft.
engine::GameObject& AddFloating(engine::Scene& s, const char* name, const char* tag) {
    engine::GameObject& o = s.CreateObject(name);
    o.SetTag(tag);
    o.AddComponent<engine::CapsuleCollider>(0.1f, 0.2f);
    o.AddComponent<engine::Rigidbody>().SetKinematic(true);
    o.transform().SetPosition({20.0f, kUnitHeight, 20.0f});
    return o;
}

/// The player's raft (a kinematic body) with two magnet cells three units apart, a floating unit
/// and a floating raft piece, and the progress record that holds the magnet level.
struct MagnetWorld : MagnetHandles, fixtures::SceneFixture {
    MagnetWorld()
        : fixtures::SceneFixture([this](engine::Scene& s) {
              spawning_test::AddStringManager(s);
              engine::GameObject& raft = s.CreateObject("Player Raft");
              raft.AddComponent<engine::Rigidbody>().SetKinematic(true);
              magnetA = &AddMagnet(s, raft, "Raft 1", {0.0f, 0.0f, 0.0f});
              magnetB = &AddMagnet(s, raft, "Raft 2", {3.0f, 0.0f, 0.0f});
              unit = &AddFloating(s, "Floating Unit", spawning_test::kUnitTag);
              unit->AddComponent<FloatingUnit>();
              piece = &AddFloating(s, "Floating Raft", spawning_test::kPieceTags[0]);
              piece->AddComponent<FloatingRaft>();
              // Last: the manager moves itself out of the scene's roots as it wakes.
              s.CreateObject("Save").AddComponent<SaveManager>();
          }) {}

    /// Puts the object somewhere and runs long enough for a physics step to see it there.
    void Place(engine::GameObject& o, const glm::vec3& at) {
        o.transform().SetPosition(at);
        Frames(2);
    }
    glm::vec3 UnitPosition() const { return unit->transform().position(); }
    /// How far the unit moves in one frame.
    glm::vec3 OneFrameStep() {
        const glm::vec3 before = UnitPosition();
        Frames(1);
        return UnitPosition() - before;
    }
    static float RangeRadius(const engine::GameObject& magnet) {
        return magnet.GetComponent<engine::CapsuleCollider>()->radius();
    }
};

void ExpectStepToward(const glm::vec3& step, const glm::vec3& from, const glm::vec3& to, const char* what) {
    glm::vec3 d(to.x - from.x, 0.0f, to.z - from.z);
    d = glm::normalize(d) * FloatingUnit::kDriftStep;
    EXPECT_NEAR(step.x, d.x, 1e-4f) << what;
    EXPECT_EQ(step.y, 0.0f) << what << ": the unit keeps its height";
    EXPECT_NEAR(step.z, d.z, 1e-4f) << what;
}

TEST(Magnet, EachEnablingEnlargesRangeAndRadiusByTheSavedLevel) {
    struct Case {
        int level;
        float first, second;  // factor after the first and the second enabling
    } cases[] = {{0, 1.0f, 1.0f}, {2, 1.2f, 1.44f}, {3, 1.3f, 1.69f}};
    for (const Case& c : cases) {
        MagnetWorld w;
        SaveManager::instance->state->magnetLevel = c.level;
        w.magnetA->SetActive(true);
        const Magnet& magnet = *w.magnetA->GetComponent<Magnet>();
        ASSERT_EQ(magnet.range(), &w.magnetA->transform().GetChild(2)) << "the range is the third child";
        EXPECT_NEAR(MagnetWorld::RangeRadius(*w.magnetA), kRange * c.first, 1e-5f) << "level " << c.level;
        EXPECT_NEAR(magnet.range()->localScale().x, kRange * c.first, 1e-5f) << "level " << c.level;
        EXPECT_NEAR(magnet.range()->localScale().z, kRange * c.first, 1e-5f) << "level " << c.level;
        EXPECT_EQ(magnet.range()->localScale().y, 1.0f);
        // The cell is lost and regained: the magnet grows again, on top of what it was.
        w.magnetA->SetActive(false);
        w.magnetA->SetActive(true);
        EXPECT_NEAR(MagnetWorld::RangeRadius(*w.magnetA), kRange * c.second, 1e-5f) << "level " << c.level;
        EXPECT_NEAR(magnet.range()->localScale().x, kRange * c.second, 1e-5f) << "level " << c.level;
        EXPECT_NEAR(magnet.range()->localScale().z, kRange * c.second, 1e-5f) << "level " << c.level;
        EXPECT_EQ(magnet.range()->localScale().y, 1.0f);
    }
}

TEST(Magnet, AUnitInRangeDriftsTowardsItAtOneStepAFrame) {
    MagnetWorld w;
    w.magnetA->SetActive(true);
    w.Frames(3);
    EXPECT_EQ(w.OneFrameStep(), glm::vec3(0.0f)) << "out of range, the unit floats still";
    w.Place(*w.unit, {1.2f, kUnitHeight, 0.9f});
    for (int i = 0; i < 5; ++i) {
        const glm::vec3 from = w.UnitPosition();
        ExpectStepToward(w.OneFrameStep(), from, w.magnetA->transform().position(), "drifting");
    }
    EXPECT_EQ(w.UnitPosition().y, kUnitHeight);
}

TEST(Magnet, LeavingTheRangeStopsTheDrift) {
    MagnetWorld w;
    w.magnetA->SetActive(true);
    w.Place(*w.unit, {1.5f, kUnitHeight, 0.0f});
    ASSERT_NE(w.OneFrameStep(), glm::vec3(0.0f));
    w.Place(*w.unit, {9.0f, kUnitHeight, 0.0f});
    for (int i = 0; i < 10; ++i) EXPECT_EQ(w.OneFrameStep(), glm::vec3(0.0f));
}

TEST(Magnet, InTwoMagnetsTheLastEnteredPullsAndLeavingEitherStops) {
    MagnetWorld w;
    w.magnetA->SetActive(true);
    w.magnetB->SetActive(true);
    const glm::vec3 a = w.magnetA->transform().position();
    const glm::vec3 b = w.magnetB->transform().position();
    w.Place(*w.unit, {-1.0f, kUnitHeight, 0.0f});  // in A only
    glm::vec3 from = w.UnitPosition();
    ExpectStepToward(w.OneFrameStep(), from, a, "towards A");

    w.Place(*w.unit, {1.5f, kUnitHeight, 0.6f});  // now in both: B entered last
    from = w.UnitPosition();
    ExpectStepToward(w.OneFrameStep(), from, b, "towards B, entered last");

    w.Place(*w.unit, {4.0f, kUnitHeight, 0.0f});  // out of A, still in B
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(w.OneFrameStep(), glm::vec3(0.0f))
            << "leaving A stopped the drift, though the unit is in B";
}

TEST(Magnet, RaftPiecesAreNotPulled) {
    MagnetWorld w;
    w.magnetA->SetActive(true);
    w.Place(*w.piece, {1.0f, kUnitHeight, 0.5f});
    w.Frames(10);
    EXPECT_EQ(w.piece->transform().position(), glm::vec3(1.0f, kUnitHeight, 0.5f));
}

TEST(Magnet, ALostMagnetPullsNoMore) {
    MagnetWorld w;
    w.magnetA->SetActive(true);
    w.Place(*w.unit, {1.5f, kUnitHeight, 1.0f});
    ASSERT_NE(w.OneFrameStep(), glm::vec3(0.0f));
    w.magnetA->SetActive(false);  // its cell was lost in a fight
    w.Frames(2);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(w.OneFrameStep(), glm::vec3(0.0f));
    EXPECT_EQ(w.unit->GetComponent<FloatingUnit>()->drift(), nullptr);
}

TEST(Magnet, ACollectedUnitComesBackWithoutADrift) {
    MagnetWorld w;
    w.magnetA->SetActive(true);
    engine::GameObject& park = w.scene().CreateObject("Unit Pool");
    auto* floating = w.unit->GetComponent<FloatingUnit>();
    floating->poolParent = &park.transform();
    w.Place(*w.unit, {1.5f, kUnitHeight, 0.0f});
    ASSERT_NE(floating->drift(), nullptr);
    floating->ReturnToPool();
    w.Frames(2);
    EXPECT_EQ(floating->drift(), nullptr);
    // Back on the water far from any magnet, as the next spawn puts it.
    w.unit->transform().SetParent(nullptr, true);
    w.unit->transform().SetPosition({15.0f, kUnitHeight, 15.0f});
    w.unit->SetActive(true);
    w.Frames(2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.OneFrameStep(), glm::vec3(0.0f));
}

TEST(FloatingUnit, DirectionIsFlatAndZeroRightAboveTheTarget) {
    MagnetWorld w;
    struct Case {
        glm::vec3 unit, target, expected;
    } cases[] = {
        {{0, 0, 0}, {3, 5, 4}, {0.6f, 0, 0.8f}},
        {{1, 2, 1}, {1, -7, 1}, {0, 0, 0}},
        {{2, 0, 0}, {-2, 0, 0}, {-1, 0, 0}},
    };
    auto* floating = w.unit->GetComponent<FloatingUnit>();
    for (const Case& c : cases) {
        w.unit->transform().SetPosition(c.unit);
        w.magnetA->transform().SetPosition(c.target);
        const glm::vec3 d = floating->GetDirectionVector(w.magnetA->transform());
        EXPECT_NEAR(d.x, c.expected.x, 1e-6f);
        EXPECT_EQ(d.y, 0.0f);
        EXPECT_NEAR(d.z, c.expected.z, 1e-6f);
    }
}

}  // namespace
