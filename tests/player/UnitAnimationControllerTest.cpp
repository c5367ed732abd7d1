// The crew's animation events in fights: the firing clip's shots, and the end of the death clip,
// which takes the fallen overboard (with a floating unit for the player's crew, held inside the
// water) and frees the slot.
#include <gtest/gtest.h>

#include <vector>

#include "player/FightScene.h"

namespace {

using fight_test::EnemySetup;
using fight_test::FightScene;
using fight_test::FightSetup;

FightSetup Plan(int crew, Stats enemy, int enemyCrew = 1) {
    FightSetup setup;
    setup.raft.crew = {{4, crew}};
    EnemySetup e;
    e.crew = enemyCrew;
    e.stats = enemy;
    e.active = {0, 1};
    setup.enemies = {e};
    return setup;
}

TEST(CrewEvents, FiringCrewShootOnceALoopFromTheCrewsShots) {
    FightScene scene(Plan(2, {4000, 0, 1, 1.0f}));
    scene.SetPlayerFigures(20, 1);
    ASSERT_TRUE(scene.Engage(scene.rig()));
    EXPECT_EQ(scene.crewShots->GetNumberOfActiveObjects(), 0);
    // The shot comes a quarter second into each half-second loop: at 0.25 and 0.75 for both.
    scene.Seconds(0.5);
    EXPECT_EQ(scene.crewShots->GetNumberOfActiveObjects(), 2);
    scene.Seconds(0.45);
    EXPECT_EQ(scene.crewShots->GetNumberOfActiveObjects(), 4);
}

TEST(CrewEvents, AFallenCrewMemberLandsInsideTheWater) {
    FightScene scene(Plan(2, {4000, 0, 1, 1.0f}));
    scene.SetPlayerFigures(1000, 1);
    // The fight is far east, beyond the water's edge at x = 47.
    scene.raft.MoveTo(scene.playerRoot(), {60.0f, 0.0f, 0.0f});
    scene.raft.MoveTo(*scene.rig().root, {60.0f, 0.0f, 6.0f});
    ASSERT_TRUE(scene.Engage(scene.rig()));
    Player& player = scene.player();
    ASSERT_TRUE(scene.RunUntil([&] { return player.capacity == 1; }, 20.0));
    Unit& fallen = scene.unit(4, 0);
    ASSERT_TRUE(fallen.Died());
    const glm::vec3 at = fallen.GetCharacter()->transform().position();
    ASSERT_GT(at.x, 47.0f);
    ASSERT_TRUE(scene.RunUntil([&] { return !player.createdUnits.empty(); }, 2.0));
    EXPECT_FALSE(fallen.gameObject().activeSelf());
    const glm::vec3 dropped = player.createdUnits[0]->transform().position();
    EXPECT_FLOAT_EQ(dropped.x, 47.0f);
    EXPECT_NEAR(dropped.z, at.z, 1e-4f);
    EXPECT_EQ(fallen.GetCharacter()->transform().localPosition(), glm::vec3(0.0f));
}

TEST(CrewEvents, EnemyCrewOnlyLeaveTheirSlots) {
    // The player's ticks, paced to its cap, take the enemy's crew one by one every five points.
    FightScene scene(Plan(1, {400, 0, 1, 1.0f}, 3));
    scene.SetPlayerFigures(4000, 1);
    Enemy& enemy = *scene.rig().enemy;
    ASSERT_TRUE(scene.Engage(scene.rig()));
    ASSERT_TRUE(scene.RunUntil([&] { return enemy.capacity == 2; }, 20.0));
    engine::GameObject& slot = *scene.rig().cell(0).slots[0];
    ASSERT_TRUE(slot.GetComponent<EnemyUnit>()->Died());
    ASSERT_TRUE(scene.RunUntil([&] { return !slot.activeSelf(); }, 2.0));
    EXPECT_TRUE(scene.FloatingCrewOnWater().empty());
    EXPECT_TRUE(scene.player().createdUnits.empty());
}

TEST(CrewEvents, ADyingCrewMemberStaysDownWhenTheFightIsWon) {
    // The enemy ticks 1 point every 4.5 / 22 s from the first second, so the second crew member falls at
    // about 2.8 s; the player's ticks (1 s apart, 3 needed) sink the enemy at 3 s, in the middle of its
    // death.
    FightScene scene(Plan(3, {3, 0, 4, 1.0f}));
    scene.SetPlayerFigures(22, 10);
    Player& player = scene.player();
    ASSERT_TRUE(scene.Engage(scene.rig()));
    ASSERT_TRUE(scene.RunUntil([&] { return player.capacity == 1; }, 5.0));
    Unit& falling = scene.unit(4, 1);
    ASSERT_TRUE(falling.Died());
    engine::GameObject& slot = falling.gameObject();
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.rig().root->activeSelf(); }, 2.0));
    ASSERT_FALSE(player.isInCombat);
    ASSERT_TRUE(slot.activeSelf()) << "still playing its death";
    const glm::vec3 at = slot.transform().position();
    ASSERT_TRUE(scene.RunUntil([&] { return !slot.activeSelf(); }, 2.0));
    EXPECT_EQ(slot.transform().position(), at) << "no walk while falling";
    EXPECT_FALSE(falling.IsInvoking("StartMoving"));
    // The survivor walks on.
    EXPECT_FALSE(scene.unit(4, 2).Died());
    EXPECT_TRUE(scene.unit(4, 2).gameObject().activeSelf());
}

}  // namespace
