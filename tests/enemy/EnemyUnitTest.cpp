/*
 * Watches single crew members while the scene runs, to check where they walk, when a fight stops
 * them and how they start again. Most tests pass RunUntil a condition that is never true, so it
 * runs for the whole time given and its callback samples the unit along the way. Fights are
 * started by moving the player's raft next to the enemy, and ended by leaving the player 1 health.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemy/EnemyScene.h"

namespace {

using enemy_test::EnemyRig;
using enemy_test::EnemyScene;
using enemy_test::SceneSetup;

// Both sides have 1000 health and 1 damage, so a fight outlasts the test's waiting time unless the
// test lowers the player's health.
SceneSetup Plan(std::vector<int> active, int crew) {
    SceneSetup s;
    s.enemies[0].active = std::move(active);
    s.enemies[0].crew = crew;
    s.enemies[0].stats = {1000, 0, 1, 1.0f};
    s.playerStats = {1000, 0, 1, 1.0f};
    return s;
}

bool Holds(const std::vector<engine::Transform*>& spots, const engine::Transform* t) {
    return std::find(spots.begin(), spots.end(), t) != spots.end();
}

// A unit that hops to a neighbour cell takes that cell's spot only when the spot is on; otherwise it
// keeps heading for the spot it had.
TEST(EnemyUnit, AHopToANeighbourSkipsASpotThatIsOff) {
    EnemyScene scene(Plan({0, 1}, 1));
    EnemyRig& r = scene.rig();
    scene.Anchor(r);
    // With every spot of cell 1 off, no hop into that cell has a valid spot to take.
    for (engine::Transform* spot : r.cell(1).spots) spot->gameObject().SetActive(false);
    EnemyUnit& unit = r.cell(0).unit(0);

    int hops = 0;
    EnemyRaftPart* cell = unit.raftParent;
    engine::Transform* point = unit.currentMovementPoint;
    scene.RunUntil([] { return false; }, 60.0,
                   [&] {
                       // cell and point still hold the previous sample here, so a change of
                       // raftParent marks the hop itself. The target is wrong only if it is both a
                       // spot of cell 1 and new since that sample.
                       if (unit.raftParent != cell && unit.raftParent == r.cell(1).part) {
                           ++hops;
                           EXPECT_FALSE(Holds(r.cell(1).spots, unit.currentMovementPoint) &&
                                        unit.currentMovementPoint != point)
                               << "a spot that is off was taken on the hop";
                       }
                       cell = unit.raftParent;
                       point = unit.currentMovementPoint;
                   });
    // Without a hop the check in the callback never runs, and the test would pass without having
    // tested anything.
    EXPECT_GT(hops, 0);
}

TEST(EnemyUnit, WalksBetweenTheSpotsOfItsCellAndItsNeighbours) {
    EnemyScene scene(Plan({0, 1}, 1));
    EnemyRig& r = scene.rig();
    scene.Anchor(r);
    EnemyUnit& unit = r.cell(0).unit(0);
    bool visitedNeighbour = false;
    scene.RunUntil([] { return false; }, 30.0,
                   [&] {
                       const glm::vec3 p = unit.transform().position();
                       for (engine::Transform* spot : r.cell(1).spots)
                           visitedNeighbour = visitedNeighbour || glm::distance(p, spot->position()) <= 0.5f;
                   });
    EXPECT_TRUE(visitedNeighbour);
    // Walking onto a neighbour cell does not reparent the unit: its parent is the slot, and the
    // slot's parent is still cell 0.
    EXPECT_EQ(unit.transform().parent()->parent(), &r.cell(0).object->transform())
        << "it stays in its own slot";
}

// Fights stop and restart the walk; a unit never ends up with two walks, so it still moves one step of
// 0.022 a tick, whatever the raft does.
TEST(EnemyUnit, AfterSeveralFightsTheUnitStillWalksOneStepATick) {
    EnemyScene scene(Plan({0}, 2));
    EnemyRig& r = scene.rig();
    scene.fight->tickAmount = 0;
    for (int fight = 0; fight < 3; ++fight) {
        // The previous round sank the player's raft, so it is switched on again and its health and
        // combat flag are reset before it can be fought once more.
        scene.playerRoot->SetActive(true);
        scene.player->stats.health = 1;
        scene.player->isInCombat = false;
        scene.Anchor(r);
        scene.Settle();
        scene.MoveTo(*scene.playerRoot, r.position() + glm::vec3(-0.8f, 0.0f, 0.0f));
        ASSERT_TRUE(r.enemy->IsInCombat()) << fight;
        // The enemy's first tick sinks the player's raft; the crew walks on.
        ASSERT_TRUE(scene.RunUntil([&] { return !r.enemy->IsInCombat(); }, 3.0)) << fight;
        // Gives the crew time to walk before the next fight stops them, so every round goes
        // through a stop and a restart.
        scene.Seconds(1.0);
    }

    EnemyUnit& unit = r.cell(0).unit(0);
    const engine::Transform& home = r.cell(0).object->transform();
    // Measured from the cell, so that movement of the raft itself is not taken for a step of the
    // unit.
    glm::vec3 last = unit.transform().position() - home.position();
    float longest = 0.0f;
    int steps = 0;
    scene.RunUntil([] { return false; }, 10.0,
                   [&] {
                       const glm::vec3 now = unit.transform().position() - home.position();
                       const float step = glm::distance(now, last);
                       longest = std::max(longest, step);
                       steps += step > 0.02f ? 1 : 0;
                       last = now;
                   });
    // The lower bound proves the unit walks at all. The upper one catches a second walk: two steps
    // in one tick would be 0.044, well over 0.022 plus the rounding margin.
    EXPECT_GT(steps, 10);
    EXPECT_LE(longest, EnemyUnit::kStepLength + 1e-4f);
}

TEST(EnemyUnit, AFightTurnsTheCrewToThePlayerAndItsEndTurnsThemBack) {
    EnemyScene scene(Plan({0}, 1));
    EnemyRig& r = scene.rig();
    scene.fight->tickAmount = 0;
    scene.Anchor(r);
    scene.Settle();
    EnemyUnit& unit = r.cell(0).unit(0);
    scene.MoveTo(*scene.playerRoot, r.position() + glm::vec3(-0.8f, 0.0f, 3.0f));
    scene.MoveTo(*scene.playerRoot, r.position() + glm::vec3(-0.8f, 0.0f, 0.0f));
    ASSERT_TRUE(r.enemy->IsInCombat());
    EXPECT_FALSE(unit.shouldStartMoving);
    // Read during the fight, while the unit faces the player; this is the rotation it must have
    // again once the fight ends.
    const glm::quat before = unit.originalRotation;
    const glm::vec3 at = unit.transform().position();
    scene.Seconds(2.0);
    EXPECT_EQ(unit.transform().position(), at) << "no walking while firing";

    scene.player->stats.health = 1;  // the enemy's next tick sinks the player's raft
    ASSERT_TRUE(scene.RunUntil([&] { return !r.enemy->IsInCombat(); }, 2.0));
    EXPECT_EQ(unit.transform().rotation(), before);
    EXPECT_NE(unit.currentMovementPoint, nullptr);
    scene.Seconds(2.0);
    EXPECT_NE(unit.transform().position(), at) << "walking again";
}

}  // namespace
