/*
 * Runs Fan frame by frame in a small scene. A fan wired to a joystick puts its look-at point at
 * minus the stick's vertical on x and its horizontal on z, a fan with an agent puts it at the
 * negated velocity, and the engine turns to face the point. FanWorld builds one of each and keeps
 * pointers to them; the tests set the stick or the agent's destination, run frames and read the
 * point's local position.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Joystick.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshBuildSettings.h"
#include "engine/NavMeshSystem.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"
#include "spawning/Fan.h"

namespace {

constexpr float kLookHeight = 0.4f;

// A base listed ahead of SceneFixture, so these null initialisers run before the scene is built.
// In the other order they would wipe the pointers the build has just stored.
struct FanHandles {
    engine::Joystick* stick = nullptr;
    engine::GameObject* playerFanObject = nullptr;
    Fan* playerFan = nullptr;
    Fan* enemyFan = nullptr;
    engine::NavMeshAgent* enemyAgent = nullptr;
};

/// A fan piece: the turning engine and the point it faces, both at the same height.
Fan& AddFan(engine::Scene& s, const char* cell, const glm::vec3& at, engine::GameObject* raft = nullptr) {
    engine::GameObject& c = s.CreateObject(cell, raft);
    c.transform().SetPosition(at);
    engine::GameObject& f = s.CreateObject("Fan", &c);
    Fan& fan = f.AddComponent<Fan>();
    fan.engine = &s.CreateObject("Engine", &f).transform();
    fan.engine->SetLocalPosition({0.0f, kLookHeight, 0.0f});
    fan.lookAtTarget = &s.CreateObject("Look At", &f).transform();
    // Starts off centre, so a test that finds the point at x = 0, z = 0 knows the fan moved it
    // there.
    fan.lookAtTarget->SetLocalPosition({0.3f, kLookHeight, 0.2f});
    return fan;
}

/// A fan on the player's raft, wired to the on-screen stick, and one on an enemy raft that an
/// agent steers over open water.
struct FanWorld : FanHandles, fixtures::SceneFixture {
    FanWorld()
        : fixtures::SceneFixture([this](engine::Scene& s) {
              engine::NavMeshBuildSettings water;
              // Holds both the enemy raft's start at x = -6, z = 4 and the destination at x = 20,
              // z = -10 used below.
              water.waterMin = {-30.0f, -30.0f};
              water.waterMax = {30.0f, 30.0f};
              s.runtime().navigation().Build(water);
              stick = &s.CreateObject("Joystick").AddComponent<engine::Joystick>();
              playerFan = &AddFan(s, "Raft 1", {2.0f, 0.0f, 1.0f});
              playerFan->SetupJoystick(stick);
              playerFanObject = &playerFan->gameObject();
              engine::GameObject& enemy = s.CreateObject("Enemy Raft");
              enemy.transform().SetPosition({-6.0f, 0.0f, 4.0f});
              enemyAgent = &enemy.AddComponent<engine::NavMeshAgent>();
              enemyFan = &AddFan(s, "Raft 1", {0.0f, 0.0f, 0.0f}, &enemy);
              enemyFan->agent = enemyAgent;
          }) {}
};

void ExpectFacing(const Fan& fan, const char* what) {
    const glm::vec3 to = fan.lookAtTarget->position() - fan.engine->position();
    // A centred point coincides with the engine, which leaves no direction to compare and nothing
    // to normalise.
    if (glm::length(to) < 1e-6f) return;
    const glm::vec3 forward = fan.engine->forward();
    EXPECT_NEAR(glm::dot(forward, glm::normalize(to)), 1.0f, 1e-4f) << what << ": the engine faces its point";
}

TEST(Fan, APlayerFanPointsWhereTheStickDrives) {
    struct Case {
        glm::vec2 stick;  // horizontal, vertical
        glm::vec3 look;
    } cases[] = {
        {{0.0f, 1.0f}, {-1.0f, kLookHeight, 0.0f}},
        {{1.0f, 0.0f}, {0.0f, kLookHeight, 1.0f}},
        {{-0.6f, 0.8f}, {-0.8f, kLookHeight, -0.6f}},
        {{0.0f, -1.0f}, {1.0f, kLookHeight, 0.0f}},
    };
    FanWorld w;
    for (const Case& c : cases) {
        // Stick (-0.6, 0.8) gives x = -0.8 and z = -0.6: vertical goes to x with its sign turned,
        // horizontal to z unchanged.
        w.stick->SetInput(c.stick);
        w.Frames(1);
        const glm::vec3 look = w.playerFan->lookAtTarget->localPosition();
        EXPECT_NEAR(look.x, c.look.x, 1e-6f) << c.stick.x << ", " << c.stick.y;
        EXPECT_EQ(look.y, kLookHeight) << "the height of the point stays";
        EXPECT_NEAR(look.z, c.look.z, 1e-6f) << c.stick.x << ", " << c.stick.y;
        ExpectFacing(*w.playerFan, "player fan");
    }
    w.stick->PointerUp();
    w.Frames(1);
    EXPECT_EQ(w.playerFan->lookAtTarget->localPosition(), glm::vec3(0.0f, kLookHeight, 0.0f)) << "at rest";
}

TEST(Fan, AnEnemyFanOnAStillRaftCentresItsPoint) {
    FanWorld w;
    // The stick is pushed on purpose: an enemy fan that listened to it would move its point to z =
    // 1.
    w.stick->SetInput({1.0f, 0.0f});
    w.Frames(2);
    EXPECT_EQ(w.enemyFan->lookAtTarget->localPosition(), glm::vec3(0.0f, kLookHeight, 0.0f))
        << "without a stick the fan follows its raft's agent, which stands still";
}

TEST(Fan, AnEnemyFanPointsAgainstItsRaftsVelocity) {
    FanWorld w;
    w.Frames(1);
    ASSERT_TRUE(w.enemyAgent->SetDestination({20.0f, 0.0f, -10.0f}));
    bool moved = false;
    for (int i = 0; i < 60; ++i) {
        const glm::vec3 v = w.enemyAgent->velocity();  // the fan turns before the agents move
        w.Frames(1);
        const glm::vec3 look = w.enemyFan->lookAtTarget->localPosition();
        EXPECT_FLOAT_EQ(look.x, -v.x);
        EXPECT_EQ(look.y, kLookHeight);
        EXPECT_FLOAT_EQ(look.z, -v.z);
        ExpectFacing(*w.enemyFan, "enemy fan");
        // Guards against a pass on zero velocities alone; one frame of real travel towards the
        // destination is enough.
        moved |= v.x > 1.0f && v.z < -0.5f;
    }
    EXPECT_TRUE(moved) << "the raft got under way towards +x, -z";
}

TEST(Fan, TheRoutineStartsOnceAndDeactivationEndsIt) {
    FanWorld w;
    w.stick->SetInput({0.0f, 1.0f});
    w.Frames(2);
    ASSERT_EQ(w.playerFan->lookAtTarget->localPosition().x, -1.0f);
    w.playerFanObject->SetActive(false);
    w.playerFanObject->SetActive(true);
    // A running routine would now give x = 0, z = 1, so the old values prove that it ended.
    w.stick->SetInput({1.0f, 0.0f});
    w.Frames(5);
    EXPECT_EQ(w.playerFan->lookAtTarget->localPosition().x, -1.0f) << "activating again does not restart it";
    EXPECT_EQ(w.playerFan->lookAtTarget->localPosition().z, 0.0f);
}

TEST(Fan, APausedGameLeavesTheEngineAsItIs) {
    FanWorld w;
    // This frame centres the point, which makes z = 0 the value that must survive the pause.
    w.Frames(1);
    w.runtime().SetTimeScale(0.0f);
    w.stick->SetInput({1.0f, 0.0f});
    w.Frames(10);
    EXPECT_EQ(w.playerFan->lookAtTarget->localPosition().z, 0.0f);
    w.runtime().SetTimeScale(1.0f);
    w.Frames(1);
    EXPECT_EQ(w.playerFan->lookAtTarget->localPosition().z, 1.0f);
}

}  // namespace
