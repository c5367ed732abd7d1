// The player's side of a fight, from the raft's box touching an enemy cell to either end: manning
// by counter colours, the pace, the ticks, crew lost every five points, the won fight with its
// reward, the lost fight and the revive. Everything runs through contacts, delayed calls, routines
// and animation events; the enemy is the game's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "player/FightScene.h"

namespace {

using fight_test::EnemyRig;
using fight_test::EnemySetup;
using fight_test::FightScene;
using fight_test::FightSetup;
using fight_test::kBlueType;
using fight_test::kGreenType;
using fight_test::kRedType;
using raft_test::Piece;
using Strings = std::vector<std::string>;

/// The player's raft on a 3 by 3 grid: `active` cells on, `crew` as {cell, count}.
FightSetup Plan(std::vector<int> active, std::vector<glm::ivec2> crew, EnemySetup enemy = {}) {
    FightSetup setup;
    setup.raft.active = std::move(active);
    setup.raft.crew = std::move(crew);
    setup.enemies = {std::move(enemy)};
    return setup;
}

EnemySetup Foe(int crew, Stats stats, std::vector<std::pair<int, int>> specials = {},
               std::vector<int> active = {0}) {
    EnemySetup e;
    e.crew = crew;
    e.stats = stats;
    e.specials = std::move(specials);
    e.active = std::move(active);
    return e;
}

/// When the player's ticks begin, counted in frames from now, and what the first one dealt.
struct FirstHit {
    double seconds = 0.0;
    int amount = 0;
};
FirstHit WaitForFirstHit(FightScene& scene, Enemy& enemy, double limit = 4.0) {
    const int before = enemy.Health();
    int frames = 0;
    while (enemy.Health() == before && frames < static_cast<int>(limit * 60.0)) {
        scene.Frames(1);
        ++frames;
    }
    return {frames / 60.0, before - enemy.Health()};
}
constexpr double kOneFrame = 1.0 / 60.0;

// ---------------------------------------------------------------------------------------------
// Boarding

TEST(PlayerFightStart, TheRaftsBoxTouchingAnEnemyCellStartsBothSides) {
    FightScene scene(Plan({4}, {{4, 3}}, Foe(1, {40, 0, 4, 1.0f})));
    scene.SetPlayerFigures(100, 20);
    Player& player = scene.player();
    EnemyRig& enemy = scene.rig();
    const std::size_t pulses = scene.raft.runtime().services().haptics().played().size();

    ASSERT_TRUE(scene.Engage(enemy));
    EXPECT_EQ(player.currentEnemy, enemy.enemy);
    EXPECT_TRUE(enemy.enemy->IsInCombat());
    EXPECT_EQ(enemy.enemy->currentEnemy, &player);
    // Held still: the stick no longer steers and the body stands.
    EXPECT_FALSE(scene.raft.movement->isAbleToMove);
    EXPECT_TRUE(scene.raft.body->isKinematic());
    // The warning pulse, the battle view and the zoom point between the two rafts.
    const auto& played = scene.raft.runtime().services().haptics().played();
    ASSERT_GT(played.size(), pulses);
    EXPECT_EQ(played[pulses], engine::HapticPulse::Warning);
    EXPECT_EQ(scene.raft.battleCamera->priority(), CameraController::kBattleOnPriority);
    const glm::vec3 mid = (enemy.position() + scene.playerRoot().transform().position()) * 0.5f;
    EXPECT_NEAR(player.battleZoomInPoint->position().x, mid.x, 1e-4f);
    EXPECT_NEAR(player.battleZoomInPoint->position().z, mid.z, 1e-4f);
    EXPECT_TRUE(player.shoot1Audio->isPlaying());
    EXPECT_TRUE(player.shoutAudio->isPlaying());
    EXPECT_TRUE(player.shoot2Audio->isPlaying());
    // A crew that lost one in the fight could bring all but one back.
    EXPECT_EQ(player.deactivatedUnitsCounter, 2);
    // No turret: the ticks start after a second.
    EXPECT_TRUE(player.IsInvoking("StartFighting"));
    const FirstHit hit = WaitForFirstHit(scene, *enemy.enemy);
    EXPECT_NEAR(hit.seconds, 1.0, 1.5 * kOneFrame);
    EXPECT_EQ(hit.amount, 1);
    // The crew turned to the enemy and fire: the shots come out of the crew's pool.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(scene.unit(4, slot).m_animator->IsInState("Firing")) << "slot " << slot;
    EXPECT_GT(scene.crewShots->GetNumberOfActiveObjects(), 0);
}

TEST(PlayerFightStart, AMagnetsRangeReachingAnEnemyIsNoBoarding) {
    FightScene scene(Plan({4}, {{4, 1}}, Foe(1, {40, 0, 4, 1.0f})));
    scene.cell(4).part->TurnOnMagnet();
    scene.Frames(2);
    Player& player = scene.player();
    EnemyRig& enemy = scene.rig();
    // The magnet's range (radius 3) reaches the enemy's cell; the raft's box (about 0.6 from the
    // centre) does not.
    scene.raft.MoveTo(scene.playerRoot(), enemy.position() - glm::vec3(0.0f, 0.0f, 2.5f));
    scene.Frames(3);
    EXPECT_FALSE(player.isInCombat);
    EXPECT_FALSE(enemy.enemy->IsInCombat());
    // Sailing on until the box touches: now it is a fight.
    ASSERT_TRUE(scene.Engage(enemy));
    EXPECT_TRUE(enemy.enemy->IsInCombat());
}

TEST(PlayerFightStart, ARaftInAFightBoardsNobodyElse) {
    FightSetup setup = Plan({4}, {{4, 2}}, Foe(1, {400, 0, 1, 1.0f}));
    EnemySetup second = Foe(1, {400, 0, 1, 1.0f});
    second.name = "Second Enemy";
    second.at = {1.3f, 0.0f, 6.0f};
    setup.enemies.push_back(second);
    FightScene scene(std::move(setup));
    scene.SetPlayerFigures(1000, 5);
    ASSERT_TRUE(scene.Engage(scene.rig(0)));
    // The second raft drifts into the fighting raft's box.
    scene.raft.MoveTo(*scene.rig(1).root,
                      scene.playerRoot().transform().position() + glm::vec3(0.9f, 0.0f, 0.0f));
    scene.Frames(3);
    EXPECT_EQ(scene.player().currentEnemy, scene.rig(0).enemy);
    EXPECT_FALSE(scene.rig(1).enemy->IsInCombat());
}

// ---------------------------------------------------------------------------------------------
// Manning: the player mans every turret of a colour only when 2n < C (the enemy needs 2n <= C).

struct ManningCase {
    const char* name;
    std::vector<int> active;                     // player cells on
    std::vector<glm::ivec2> crew;                // {cell, count}
    int capacity;                                // the raft's count; -1 keeps the crew on board
    std::vector<std::pair<int, Piece>> turrets;  // player turret pieces: {cell, kind}
    std::vector<std::pair<int, int>> enemyTurrets;
    Strings enemyColours;  // the enemy's priorities as the player reads them
    Strings taken;         // the player's counters
    int green, red, blue;
    int crewOnDeck;
    int budgetLeft;
    int turretDamage;
};

void PrintTo(const ManningCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerManning : public ::testing::TestWithParam<ManningCase> {};

TEST_P(PlayerManning, TakesTurretsByTheCountersOfTheEnemysColours) {
    const ManningCase& c = GetParam();
    EnemySetup enemy = Foe(4, {400, 0, 4, 1.0f}, c.enemyTurrets, {0, 1, 2, 3, 4});
    FightScene scene(Plan(c.active, c.crew, enemy));
    Player& player = scene.player();
    for (auto [cell, kind] : c.turrets) {
        RaftPart& part = *scene.cell(cell).part;
        if (kind == Piece::GreenTurret) part.TurnOnGreenTurret();
        if (kind == Piece::BlueTurret) part.TurnOnBlueTurret();
        if (kind == Piece::RedTurret) part.TurnOnRedTurret();
    }
    if (c.capacity >= 0) player.capacity = c.capacity;
    scene.SetPlayerFigures(1000, 10);
    scene.Frames(2);

    ASSERT_TRUE(scene.Engage(scene.rig()));
    EXPECT_EQ(scene.rig().enemy->priorities, c.enemyColours);
    EXPECT_EQ((Strings{player.firstPriority, player.secondPriority, player.thirdPriority}), c.taken);
    EXPECT_EQ(player.GetPriorities(), c.taken);
    EXPECT_EQ(player.numberOfActiveGreenTurrets, c.green);
    EXPECT_EQ(player.numberOfActiveRedTurrets, c.red);
    EXPECT_EQ(player.numberOfActiveBlueTurrets, c.blue);
    EXPECT_EQ(scene.crewOnDeck(), c.crewOnDeck);
    EXPECT_EQ(player.capacityAvailableForTurrets, c.budgetLeft);
    int manned = 0;
    for (auto [cell, kind] : c.turrets) {
        Turret& turret = scene.turret(cell, kind);
        const bool on = turret.gunner1->activeSelf();
        manned += on ? 1 : 0;
        EXPECT_EQ(turret.gunner2->activeSelf(), on);
        EXPECT_EQ(turret.unitsManningTheTurret.size(), on ? 2u : 0u);
    }
    EXPECT_EQ(manned, c.green + c.red + c.blue);
    EXPECT_EQ(player.turretDamage, c.turretDamage);
    EXPECT_EQ(player.Damage(), 10 + c.turretDamage);
    // Manned turrets hold the ticks back a second longer.
    const FirstHit hit = WaitForFirstHit(scene, *scene.rig().enemy);
    EXPECT_NEAR(hit.seconds, manned > 0 ? 2.0 : 1.0, 1.5 * kOneFrame);
    EXPECT_EQ(hit.amount, c.turretDamage / 2 + 1);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerCombat, PlayerManning,
    ::testing::Values(
        // 2 x 4 < 6 fails: the limited loop mans one (C 4), a second (C 2), then 2 < 1 ends it.
        ManningCase{"SixCrewFourGreenAgainstRedFirst",
                    {1, 3, 4, 5, 7},
                    {{4, 4}, {1, 2}},
                    -1,
                    {{1, Piece::GreenTurret},
                     {3, Piece::GreenTurret},
                     {5, Piece::GreenTurret},
                     {7, Piece::GreenTurret}},
                    {{1, kRedType}},
                    {"Red", "Blue", "Green"},
                    {"Green", "Red", "Blue"},
                    2,
                    0,
                    0,
                    2,
                    2,
                    // Green bonus 1 + 0 × 1.1 per turret; the enemy has no green.
                    2},
        // Five green at C = 10: three (C 4); then the one red, 2 < 4 (C 2); then the one blue, 2 < 2 fails
        // and the limited loop still mans it (C 0).
        ManningCase{"TenCrewFiveGreenThenRedAndBlue",
                    {0, 1, 2, 3, 4, 5, 6, 7},
                    {{4, 4}, {3, 4}, {5, 2}},
                    -1,
                    {{0, Piece::GreenTurret},
                     {1, Piece::GreenTurret},
                     {2, Piece::GreenTurret},
                     {6, Piece::GreenTurret},
                     {7, Piece::GreenTurret},
                     {3, Piece::RedTurret},
                     {5, Piece::BlueTurret}},
                    {{1, kRedType}},
                    {"Red", "Blue", "Green"},
                    {"Green", "Red", "Blue"},
                    3,
                    1,
                    1,
                    0,
                    0,
                    // Green 3 × 1 = 3; red 1 × (1 + 1 × 1.1) = 2.1 → 2; blue 1.
                    6},
        // Where the enemy mans both (2n <= C), the player's 2n < C mans one: C = 4, i = 0 mans (C 2), 1 < 1
        // ends.
        ManningCase{"FourCrewTwoBlue",
                    {3, 4, 5},
                    {{4, 4}},
                    -1,
                    {{3, Piece::BlueTurret}, {5, Piece::BlueTurret}},
                    {{1, kGreenType}},
                    {"Green", "Blue", "Red"},
                    {"Blue", "Red", "Green"},
                    0,
                    0,
                    1,
                    2,
                    2,
                    1},
        // No turrets on either raft: the enemy reads Green, Blue, Red; the counters Blue, Red, Green.
        ManningCase{"NoTurrets",
                    {4},
                    {{4, 3}},
                    -1,
                    {},
                    {},
                    {"Green", "Blue", "Red"},
                    {"Blue", "Red", "Green"},
                    0,
                    0,
                    0,
                    3,
                    3,
                    0},
        // A count above the crew on board: the second turret finds one crew member only, stays empty and
        // costs no budget (C 5 → 3).
        ManningCase{"TooFewOnBoardForTheSecondTurret",
                    {3, 4, 5},
                    {{4, 3}},
                    5,
                    {{3, Piece::GreenTurret}, {5, Piece::GreenTurret}},
                    {{1, kRedType}},
                    {"Red", "Blue", "Green"},
                    {"Green", "Red", "Blue"},
                    1,
                    0,
                    0,
                    1,
                    3,
                    1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerFightManning, WeaponLevelsCountWithoutMannedTurretsAndTheTurretsComeBackAfterTheFight) {
    FightScene scene(Plan({3, 4, 5}, {{4, 4}}, Foe(1, {3, 0, 1, 1.0f})));
    Player& player = scene.player();
    scene.cell(3).part->TurnOnGreenTurret();
    player.redWeaponLevel = 2;
    player.blueWeaponLevel = 1;
    // Little health: the enemy's ticks, paced to its cap, cost no crew before the player's first one.
    scene.SetPlayerFigures(12, 10);
    ASSERT_TRUE(scene.Engage(scene.rig()));
    // The enemy (no turrets) gives Green, Blue, Red, so green comes last: 2 < 4 mans it.
    EXPECT_EQ(player.numberOfActiveGreenTurrets, 1);
    EXPECT_EQ(player.turretDamage, 1 + 2 + 1);
    EXPECT_EQ(scene.crewOnDeck(), 2);
    // The enemy goes down; the turret lets its crew go and the bonus is gone.
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.rig().root->activeSelf(); }, 6.0));
    Turret& turret = scene.turret(3, Piece::GreenTurret);
    EXPECT_FALSE(turret.gunner1->activeSelf());
    EXPECT_TRUE(turret.unitsManningTheTurret.empty());
    EXPECT_EQ(scene.crewOnDeck(), 4);
    EXPECT_EQ(player.Damage(), 10);
    EXPECT_EQ(player.numberOfActiveGreenTurrets, 0);
}

// ---------------------------------------------------------------------------------------------
// The pace: single-precision estimates, ties a win, the cap.

struct PaceCase {
    const char* name;
    int playerHealth, playerDamage, enemyHealth, enemyDamage;
    bool playerWins;
    float tick;
};

void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerPace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PlayerPace, FollowsTheEstimateAndTheCap) {
    const PaceCase& c = GetParam();
    FightScene scene(Plan({4}, {{4, 1}}, Foe(1, {c.enemyHealth, 0, c.enemyDamage, 1.0f})));
    scene.SetPlayerFigures(c.playerHealth, c.playerDamage);
    ASSERT_TRUE(scene.Engage(scene.rig()));
    EXPECT_EQ(scene.player().AmIGoingToWin(), c.playerWins);
    EXPECT_FLOAT_EQ(scene.player().tickTime, c.tick);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerCombat, PlayerPace,
    ::testing::Values(
        // s = 10 / 5 = 2; 2 × 20 > 3.5, so 3.5 / 20.
        PaceCase{"CappedWhenWinning", 200, 5, 20, 4, true, 0.175f},
        // 10 / 50 × 4 = 0.8 stays under the cap.
        PaceCase{"UnderTheCap", 200, 50, 4, 4, true, 0.2f},
        // f(20) × 20 = 10 = f(10) × 10: a tie counts as a win, cap 3.5.
        PaceCase{"TieIsAWin", 10, 20, 20, 10, true, 0.175f},
        // f(30) × 30 is 10 exactly in single precision (a shade above in double): still a tie.
        PaceCase{"SinglePrecisionTie", 10, 30, 30, 10, true, 3.5f / 30.0f},
        PaceCase{"CappedWhenLosing", 5, 4, 40, 30, false, 4.5f / 40.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerFightPace, TheEnemysOwnEstimateCountsTheSameTieAsAWinButItsMovementAsALoss) {
    // The player's 20 damage and 10 health against the enemy's 10 damage and 20 health: 0.5 × 20 = 1 × 10.
    FightScene scene(Plan({4}, {{4, 1}}, Foe(1, {20, 0, 10, 1.0f})));
    scene.SetPlayerFigures(10, 20);
    ASSERT_TRUE(scene.Engage(scene.rig()));
    Enemy& enemy = *scene.rig().enemy;
    EXPECT_TRUE(scene.player().AmIGoingToWin());
    EXPECT_TRUE(enemy.AmIGoingToWin());
    EXPECT_FALSE(enemy.AmIGoingToWin(static_cast<const IPlayable&>(scene.player())));
    EXPECT_FLOAT_EQ(enemy.tickTime, 3.5f / 10.0f);
}

// ---------------------------------------------------------------------------------------------
// Crew lost every five points

TEST(PlayerFightCrewLoss, EveryFivePointsOneCrewMemberGoesOverboardUntilOneIsLeft) {
    // The enemy ticks 1 point at the pace of its cap; the player's figures keep both afloat.
    FightScene scene(Plan({4}, {{4, 3}}, Foe(1, {4000, 0, 1, 1.0f})));
    scene.SetPlayerFigures(1000, 1);
    Player& player = scene.player();
    ASSERT_TRUE(scene.Engage(scene.rig()));
    const int start = player.Health();
    auto taken = [&] { return start - player.Health(); };

    ASSERT_TRUE(scene.RunUntil([&] { return taken() >= 4; }, 20.0));
    EXPECT_EQ(player.capacity, 3);
    EXPECT_EQ(player.healthDecreaseCounter, 4);
    ASSERT_TRUE(scene.RunUntil([&] { return taken() >= 5; }, 20.0));
    EXPECT_EQ(player.capacity, 2);
    EXPECT_EQ(player.healthDecreaseCounter, 0);
    // The first crew member in slot order plays its death, then drops into the water where it stood.
    Unit& first = scene.unit(4, 0);
    EXPECT_TRUE(first.Died());
    engine::GameObject& slot = first.gameObject();
    scene.Frames(1);
    EXPECT_TRUE(first.m_animator->IsInState("Dead"));
    const glm::vec3 fellAt = first.GetCharacter()->transform().position();
    // The others still fire.
    EXPECT_FALSE(scene.unit(4, 1).Died());
    EXPECT_TRUE(scene.unit(4, 1).m_animator->IsInState("Firing"));
    ASSERT_TRUE(scene.RunUntil([&] { return !slot.activeSelf(); }, 2.0));
    ASSERT_EQ(player.createdUnits.size(), 1u);
    engine::GameObject& dropped = *player.createdUnits[0];
    EXPECT_TRUE(dropped.activeSelf());
    EXPECT_NEAR(dropped.transform().position().x, fellAt.x, 1e-4f);
    EXPECT_NEAR(dropped.transform().position().z, fellAt.z, 1e-4f);

    ASSERT_TRUE(scene.RunUntil([&] { return taken() >= 10; }, 20.0));
    EXPECT_EQ(player.capacity, 1);
    EXPECT_TRUE(scene.unit(4, 1).Died());
    // The last one stays, however much more the raft takes.
    ASSERT_TRUE(scene.RunUntil([&] { return taken() >= 22; }, 30.0));
    EXPECT_EQ(player.capacity, 1);
    EXPECT_EQ(player.healthDecreaseCounter, 0);
    EXPECT_FALSE(scene.unit(4, 2).Died());
}

TEST(PlayerFightCrewLoss, AHeavyHitCostsOneCrewMemberAndDropsTheRestOfTheCount) {
    // Five green turrets manned against a raft of green turrets: (1 + 1.1) × 5 = 10.5 → 10, so the enemy
    // ticks trunc(10 × 0.5) + 1 = 6.
    EnemySetup enemy =
        Foe(10, {4000, 0, 4, 1.0f},
            {{0, kGreenType}, {1, kGreenType}, {2, kGreenType}, {3, kGreenType}, {4, kGreenType}},
            {0, 1, 2, 3, 4});
    FightScene scene(Plan({3, 4, 5}, {{4, 4}, {5, 1}}, enemy));
    scene.cell(3).part->TurnOnGreenTurret();
    scene.SetPlayerFigures(4000, 1);
    Player& player = scene.player();
    ASSERT_TRUE(scene.Engage(scene.rig()));
    ASSERT_EQ(scene.rig().enemy->numberOfActiveGreenTurrets, 5);
    const int start = player.Health();
    ASSERT_TRUE(scene.RunUntil([&] { return player.Health() < start; }, 3.0));
    EXPECT_EQ(start - player.Health(), 6);
    EXPECT_EQ(player.capacity, 4);
    EXPECT_EQ(player.healthDecreaseCounter, 0);
    const int after = player.Health();
    ASSERT_TRUE(scene.RunUntil([&] { return player.Health() < after; }, 3.0));
    EXPECT_EQ(player.capacity, 3);
    EXPECT_EQ(player.healthDecreaseCounter, 0);
}

// ---------------------------------------------------------------------------------------------
// The two ends

TEST(PlayerFightEnd, ABeatenEnemyDropsItsRewardAndTheRaftSailsOnHealed) {
    // Three cells along z keep the reward crew clear of the cells.
    FightScene scene(Plan({3, 4, 5}, {{4, 4}}, Foe(2, {6, 0, 4, 1.0f})));
    scene.SetPlayerFigures(60, 50);
    Player& player = scene.player();
    EnemyRig& enemy = scene.rig();
    ASSERT_TRUE(scene.Engage(enemy));
    std::vector<engine::GameObject*> knockedOff;
    ASSERT_TRUE(scene.RunUntil(
        [&] {
            if (player.isInCombat) knockedOff = player.createdUnits;
            return !enemy.root->activeSelf();
        },
        10.0));

    // Both sides stand down.
    EXPECT_FALSE(player.isInCombat);
    EXPECT_EQ(player.currentEnemy, nullptr);
    EXPECT_FALSE(enemy.enemy->IsInCombat());
    EXPECT_TRUE(scene.raft.movement->isAbleToMove);
    EXPECT_FALSE(scene.raft.body->isKinematic());
    EXPECT_FALSE(player.IsInvoking("StartFighting"));
    EXPECT_EQ(scene.raft.battleCamera->priority(), CameraController::kBattleOffPriority);
    EXPECT_FALSE(player.shoot1Audio->isPlaying());
    EXPECT_FALSE(player.shoutAudio->isPlaying());
    EXPECT_FALSE(player.shoot2Audio->isPlaying());
    EXPECT_EQ(player.deactivatedUnitsCounter, 0);
    EXPECT_EQ(player.healthDecreaseCounter, 0);
    // Full health and damage from the crew that is left.
    EXPECT_EQ(player.Health(), player.startHealth + player.capacity * player.healthFactor);
    EXPECT_EQ(player.Damage(), player.startDamage + player.capacity * player.damageFactor);
    // The crew knocked off in the fight stay on the water; the record of them is cleared.
    EXPECT_TRUE(player.createdUnits.empty());
    for (engine::GameObject* u : knockedOff) EXPECT_TRUE(u->activeSelf());
    // Two reward crew: the first at the front edge of the raft's box, the second at the back, each
    // within the box's width.
    const glm::vec3 size = scene.raft.colliderCreator->m_collider->size();
    const glm::vec3 at = scene.playerRoot().transform().position();
    const float edge = size.z - 1.0f;
    std::vector<FloatingUnit*> reward;
    for (FloatingUnit* u : scene.FloatingCrewOnWater())
        if (std::find(knockedOff.begin(), knockedOff.end(), &u->gameObject()) == knockedOff.end())
            reward.push_back(u);
    ASSERT_EQ(reward.size(), 2u);
    EXPECT_NEAR(reward[0]->transform().position().z, at.z + edge, 1e-4f);
    EXPECT_NEAR(reward[1]->transform().position().z, at.z - edge, 1e-4f);
    for (FloatingUnit* u : reward) EXPECT_LE(std::abs(u->transform().position().x - at.x), size.x + 1e-4f);
    // Half of the time a floating piece too, at the front edge.
    int pieces = 0;
    for (engine::GameObject* piece : scene.parkedPieces) {
        if (!piece->activeSelf()) continue;
        ++pieces;
        EXPECT_NEAR(piece->transform().position().z, at.z + edge, 1e-4f);
    }
    EXPECT_LE(pieces, 1);
    // The crew cease fire.
    for (int s = 0; s < 4; ++s) {
        Unit& u = scene.unit(4, s);
        if (u.gameObject().activeSelf() && !u.Died()) {
            EXPECT_FALSE(u.m_animator->IsInState("Firing")) << s;
        }
    }
    // The zoom point comes home a moment later.
    EXPECT_TRUE(player.IsInvoking("ReturnBattleZoomInPoint"));
    scene.Seconds(1.6);
    EXPECT_EQ(player.battleZoomInPoint->localPosition(), glm::vec3(0.0f));
}

TEST(PlayerFightEnd, ABeatenRaftReportsItsDeathAndTheEnemyRoamsOn) {
    FightScene scene(Plan({4}, {{4, 3}}, Foe(4, {400, 0, 30, 1.0f})));
    scene.SetPlayerFigures(12, 4);
    Player& player = scene.player();
    EnemyRig& enemy = scene.rig();
    ASSERT_TRUE(scene.Engage(enemy));
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.playerRoot().activeSelf(); }, 10.0));

    // The level hears of it: the stage-fail panel and its sound.
    EXPECT_TRUE(scene.ui.fail3.panel->gameObject().activeSelf());
    EXPECT_TRUE(scene.levelLoseAudio->isPlaying());
    EXPECT_TRUE(player.loseAudio->isPlaying());
    // The enemy goes back to roaming with damage from its crew.
    EXPECT_FALSE(enemy.enemy->IsInCombat());
    EXPECT_EQ(enemy.enemy->currentEnemy, nullptr);
    EXPECT_EQ(enemy.enemy->Damage(),
              enemy.enemy->startDamage + enemy.enemy->capacity * enemy.enemy->damageFactor);
    // The raft keeps its fight flag and what a revive needs; the crew it lost go back to the pool.
    EXPECT_TRUE(player.isInCombat);
    EXPECT_EQ(player.currentEnemy, nullptr);
    EXPECT_EQ(player.deactivatedUnitsCounter, 2);
    EXPECT_TRUE(player.createdUnits.empty());
    EXPECT_TRUE(scene.FloatingCrewOnWater().empty());
    EXPECT_EQ(scene.raft.battleCamera->priority(), CameraController::kBattleOffPriority);
    // Nothing ticks any more on either side.
    const int enemyHealth = enemy.enemy->Health();
    scene.Seconds(2.0);
    EXPECT_EQ(enemy.enemy->Health(), enemyHealth);
    EXPECT_TRUE(scene.ui.fail3.panel->gameObject().activeSelf());
}

struct ReviveCase {
    const char* name;
    int crew;
    int health;  // with the enemy ticking 1, crew go at 5 and 10 points
    int capacityAtDeath;
    int capacityAfter;  // the revive fills inactive slots, lost ones or not, up to crew - 1
};

void PrintTo(const ReviveCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerRevive : public ::testing::TestWithParam<ReviveCase> {};

TEST_P(PlayerRevive, BringsTheRaftBackWithItsCrewAndFullHealth) {
    const ReviveCase& c = GetParam();
    FightScene scene(Plan({4}, {{4, c.crew}}, Foe(4, {4000, 0, 1, 1.0f})));
    scene.SetPlayerFigures(c.health, 1);
    Player& player = scene.player();
    EnemyRig& enemy = scene.rig();
    ASSERT_TRUE(scene.Engage(enemy));
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.playerRoot().activeSelf(); }, 20.0));
    EXPECT_EQ(player.capacity, c.capacityAtDeath);
    // A crew member still playing its death went overboard with the raft.
    for (int s = 0; s < 4; ++s)
        EXPECT_FALSE(scene.unit(4, s).gameObject().activeSelf() && scene.unit(4, s).Died());

    // The enemy sails off; the continue advert is watched to the end.
    enemy.root->transform().SetPosition(scene.playerRoot().transform().position() +
                                        glm::vec3(0.0f, 0.0f, 8.0f));
    const std::size_t pulses = scene.raft.runtime().services().haptics().played().size();
    scene.controller->RevivePlayer();
    EXPECT_TRUE(scene.playerRoot().activeSelf());
    EXPECT_FALSE(player.isInCombat);
    EXPECT_EQ(player.deactivatedUnitsCounter, 0);
    EXPECT_EQ(player.capacity, c.capacityAfter);
    EXPECT_EQ(scene.crewOnDeck(), c.capacityAfter);
    EXPECT_EQ(player.Health(), player.startHealth + c.capacityAfter * player.healthFactor);
    EXPECT_TRUE(scene.raft.movement->isAbleToMove);
    const auto& played = scene.raft.runtime().services().haptics().played();
    ASSERT_GT(played.size(), pulses);
    EXPECT_EQ(played[pulses], engine::HapticPulse::RigidImpact);
    // The crew are alive again and walk.
    scene.Frames(2);
    for (int s = 0; s < 4; ++s) {
        Unit& u = scene.unit(4, s);
        if (!u.gameObject().activeSelf()) continue;
        ASSERT_NE(u.m_animator, nullptr) << "slot " << s << " shows a character";
        EXPECT_TRUE(u.GetCharacter()->activeSelf()) << s;
        EXPECT_FALSE(u.Died()) << s;
        EXPECT_TRUE(u.m_animator->IsInState("Idle")) << s;
    }
    // And the raft can fight again.
    ASSERT_TRUE(scene.Engage(enemy));
    EXPECT_TRUE(enemy.enemy->IsInCombat());
}

INSTANTIATE_TEST_SUITE_P(PlayerCombat, PlayerRevive,
                         ::testing::Values(
                             // Lost at 5 and 10 points, down at 12: both come back.
                             ReviveCase{"TwoLostTwoBack", 3, 12, 1, 3},
                             // Lost one, down at 7: the counter is 2, so a never used slot fills too.
                             ReviveCase{"FillsAnInactiveSlotThatNobodyLost", 3, 7, 2, 4},
                             // A lone crew member: nobody to bring back.
                             ReviveCase{"LoneCrewMember", 1, 3, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
