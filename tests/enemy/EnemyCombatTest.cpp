#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "enemy/EnemyScene.h"

namespace {

using enemy_test::EnemyRig;
using enemy_test::EnemyScene;
using enemy_test::Piece;
using enemy_test::SceneSetup;
using Strings = std::vector<std::string>;

SceneSetup FightSetup(std::vector<int> active, int crew, Stats enemy, Stats player = {20, 0, 10, 1.0f}) {
    SceneSetup s;
    s.enemies[0].active = std::move(active);
    s.enemies[0].crew = crew;
    s.enemies[0].stats = enemy;
    s.playerStats = player;
    return s;
}

/// The player's raft drives up to cell 0 of a raft held still: its trigger touches the cell and
/// the fight starts.
void Engage(EnemyScene& scene, EnemyRig& r) {
    scene.Anchor(r);
    scene.Settle();
    scene.MoveTo(*scene.playerRoot, r.position() + glm::vec3(-0.8f, 0.0f, 0.0f));
}

// ---------------------------------------------------------------------------------------------
// Manning: the enemy mans every turret of a colour when 2n <= C (the player needs 2n < C).

/// The colour orders of a fight start: the enemy's own as the player reads them, the player's
/// counters, and the enemy's counters of that answer, which it mans in.
struct Orders {
    Strings own, answer, taken;
};
// Blue turrets only: blue is the largest count and red (the tie's last) the smallest.
const Orders kBlueLeads{{"Blue", "Green", "Red"}, {"Red", "Blue", "Green"}, {"Green", "Red", "Blue"}};
// Green turrets only, a colour of each, or none: the ties keep green first and red last.
const Orders kGreenLeads{{"Green", "Blue", "Red"}, {"Blue", "Red", "Green"}, {"Red", "Green", "Blue"}};

struct ManningCase {
    const char* name;
    std::vector<int> active;
    int crew;
    int capacity;                              // the raft's count; -1 keeps the crew on deck
    std::vector<std::pair<int, int>> turrets;  // cell, special type
    const Orders* orders;
    std::array<int, 3> manned;  // green, red, blue
    int crewOnDeck;
};
void PrintTo(const ManningCase& c, std::ostream* os) {
    *os << c.name;
}

class EnemyManning : public ::testing::TestWithParam<ManningCase> {};

TEST_P(EnemyManning, TakesTurretsByTheCountersOfThePlayersColours) {
    const ManningCase& c = GetParam();
    EnemyScene scene(FightSetup(c.active, c.crew, {100, 0, 4, 1.0f}));
    EnemyRig& r = scene.rig();
    if (c.capacity >= 0) r.enemy->capacity = c.capacity;
    for (auto [cell, type] : c.turrets) r.cell(cell).part->TurnOnSpecialPart(type);

    Engage(scene, r);
    ASSERT_TRUE(r.enemy->IsInCombat());

    EXPECT_EQ(scene.fight->enemyPriorities, c.orders->own);
    EXPECT_EQ(scene.fight->priorities, c.orders->answer);
    EXPECT_EQ((Strings{r.enemy->firstPriority, r.enemy->secondPriority, r.enemy->thirdPriority}),
              c.orders->taken);
    EXPECT_EQ(r.enemy->numberOfActiveGreenTurrets, c.manned[0]);
    EXPECT_EQ(r.enemy->numberOfActiveRedTurrets, c.manned[1]);
    EXPECT_EQ(r.enemy->numberOfActiveBlueTurrets, c.manned[2]);
    EXPECT_EQ(r.crewOnDeck(), c.crewOnDeck);
    int gunners = 0;
    for (auto [cell, type] : c.turrets) {
        const Piece kind = type == 1 ? Piece::GreenTurret : type == 4 ? Piece::BlueTurret : Piece::RedTurret;
        auto* turret = r.cell(cell).specials[static_cast<std::size_t>(kind)]->GetComponent<Turret>();
        gunners += turret->gunner1->activeSelf() ? 1 : 0;
        EXPECT_EQ(turret->unitsManningTheTurret.size(), turret->gunner1->activeSelf() ? 2u : 0u);
    }
    EXPECT_EQ(gunners, c.manned[0] + c.manned[1] + c.manned[2]);
}

INSTANTIATE_TEST_SUITE_P(
    EnemyCombat, EnemyManning,
    ::testing::Values(
        // name, cells on, crew, counted crew, turrets, orders, manned green red blue, crew left on deck
        // The player's raft in the same spot would man one turret only.
        ManningCase{"FourCrewTwoBlue", {0, 1, 2}, 4, -1, {{1, 4}, {2, 4}}, &kBlueLeads, {0, 0, 2}, 0},
        ManningCase{"ThreeCrewTwoBlue", {0, 1, 2}, 3, -1, {{1, 4}, {2, 4}}, &kBlueLeads, {0, 0, 1}, 1},
        ManningCase{
            "SixCrewThreeGreen", {0, 1, 2, 3}, 6, -1, {{1, 1}, {2, 1}, {3, 1}}, &kGreenLeads, {3, 0, 0}, 0},
        // 2n > C: the bound C / 2 is read again after each turret, so 5 crew man one of three.
        ManningCase{
            "FiveCrewThreeGreen", {0, 1, 2, 3}, 5, -1, {{1, 1}, {2, 1}, {3, 1}}, &kGreenLeads, {1, 0, 0}, 3},
        ManningCase{
            "OneOfEachColour", {0, 1, 2, 3}, 4, -1, {{1, 1}, {2, 4}, {3, 7}}, &kGreenLeads, {1, 1, 0}, 0},
        ManningCase{"NoTurrets", {0}, 4, -1, {}, &kGreenLeads, {0, 0, 0}, 4},
        // The count says four, one is on deck: no turret finds two, none is manned, nobody hides.
        ManningCase{"FewerOnDeckThanCounted", {0, 1, 2}, 1, 4, {{1, 4}, {2, 4}}, &kBlueLeads, {0, 0, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The bonus, the pace and the ticks.

TEST(EnemyCombat, MannedTurretsAddTheirBonusAndTheTickGrows) {
    EnemyScene scene(FightSetup({0, 1, 2}, 4, {100, 0, 4, 1.0f}, {40, 0, 10, 1.0f}));
    EnemyRig& r = scene.rig();
    r.cell(1).part->TurnOnSpecialPart(4);
    r.cell(2).part->TurnOnSpecialPart(4);
    scene.fight->blueShare = 0.5f;
    scene.fight->tickAmount = 0;
    Engage(scene, r);

    // Two blue turrets against a raft half of whose turrets are blue: trunc((1 + 0.55) × 2) = 3.
    EXPECT_EQ(r.enemy->turretDamage, 3);
    EXPECT_EQ(r.enemy->Damage(), 7);
    scene.Seconds(1.1);
    ASSERT_FALSE(scene.fight->hits.empty());
    for (int hit : scene.fight->hits) EXPECT_EQ(hit, 2) << "trunc(3 × 0.5) + 1 a tick";
}

struct PaceCase {
    const char* name;
    Stats enemy;
    Stats player;
    float tickTime;
};
void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.name;
}

class Pace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pace, TicksOneAtATimeFromASecondAfterTheStart) {
    const PaceCase& c = GetParam();
    EnemyScene scene(FightSetup({0}, 1, c.enemy, c.player));
    scene.fight->tickAmount = 0;
    Engage(scene, scene.rig());
    Enemy& e = *scene.rig().enemy;
    EXPECT_FLOAT_EQ(e.tickTime, c.tickTime);

    scene.Seconds(0.9);
    EXPECT_TRUE(scene.fight->hits.empty());
    scene.Seconds(0.2 + 3.0 * c.tickTime);
    EXPECT_EQ(scene.fight->hits, (std::vector<int>{1, 1, 1, 1})) << "no turrets: 1 a tick";
}

INSTANTIATE_TEST_SUITE_P(
    EnemyCombat, Pace,
    ::testing::Values(
        // 1 × 10 against (10 / 12) × 9 = 7.5: the enemy expects to lose, so 10 / 8 is cut to 4.5 / 10.
        PaceCase{"ExpectsToLose", {9, 0, 8, 1.0f}, {10, 0, 12, 1.0f}, 0.45f},
        // A tie counts as a win at the fight start: 3.5 / 10.
        PaceCase{"TieIsAWin", {10, 0, 5, 1.0f}, {10, 0, 5, 1.0f}, 0.35f},
        // 10 / 20 × 7 is just the cap, not above it: the pace stays.
        PaceCase{"AtTheCap", {50, 0, 20, 1.0f}, {7, 0, 5, 1.0f}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Crew loss: every 5 points one crew member, one per hit however large, while more than one is on.

struct LossCase {
    const char* name;
    int crew;
    int amount;
    int ticks;
    int lost;
};
void PrintTo(const LossCase& c, std::ostream* os) {
    *os << c.name;
}

class CrewLoss : public ::testing::TestWithParam<LossCase> {};

TEST_P(CrewLoss, CostsOneCrewMemberEveryFivePoints) {
    const LossCase& c = GetParam();
    EnemyScene scene(FightSetup({0, 1}, c.crew, {100, 0, 1, 1.0f}, {1000, 0, 1, 1.0f}));
    EnemyRig& r = scene.rig();
    scene.fight->tickAmount = c.amount;
    Engage(scene, r);
    scene.Seconds(0.5 + c.ticks);

    EXPECT_EQ(r.enemy->Health(), 100 - c.amount * c.ticks);
    EXPECT_EQ(r.enemy->capacity, c.crew - c.lost);
    int dying = 0;
    for (auto& cell : r.cells)
        for (engine::GameObject* slot : cell.slots) dying += slot->GetComponent<EnemyUnit>()->Died() ? 1 : 0;
    EXPECT_EQ(dying, c.lost);
}

INSTANTIATE_TEST_SUITE_P(EnemyCombat, CrewLoss,
                         ::testing::Values(LossCase{"OnePointTicks", 4, 1, 10, 2},
                                           LossCase{"OneBigHit", 3, 12, 1, 1},
                                           LossCase{"TwoBigHits", 5, 12, 2, 2},
                                           LossCase{"DownToTheLastOne", 2, 3, 6, 1},
                                           LossCase{"LoneCrew", 1, 5, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The ends of a fight.

TEST(EnemyCombat, ADestroyedRaftRewardsEndsThePlayersFightAndGoesBackToItsPool) {
    for (bool boss : {false, true}) {
        SceneSetup setup = FightSetup({0, 1, 2}, 3, {3, 0, 4, 1.0f});
        setup.enemies[0].isBoss = boss;
        EnemyScene scene(setup);
        EnemyRig& r = scene.rig();
        r.cell(1).part->TurnOnSpecialPart(4);
        scene.fight->tickAmount = 5;
        Engage(scene, r);
        scene.Seconds(1.1);

        EXPECT_FALSE(r.root->activeSelf()) << boss;
        EXPECT_EQ(r.root->transform().localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(r.activeCells(), 1) << "only the starting cell stays on";
        for (auto& cell : r.cells)
            for (engine::GameObject* slot : cell.slots) EXPECT_FALSE(slot->activeSelf());
        EXPECT_EQ(r.enemy->GetNumberOfAvailableTurrets(), 0);
        EXPECT_FALSE(r.enemy->IsInCombat());
        EXPECT_EQ(r.enemy->currentEnemy, scene.fight) << "left set after a death";

        // The reward before the player hears that the fight is over; the crew reward is 2.
        ASSERT_FALSE(scene.fight->events.empty());
        EXPECT_EQ(scene.fight->events.back(), "stop");
        EXPECT_EQ(scene.fight->events[scene.fight->events.size() - 2], "units 2");
        EXPECT_EQ(scene.fight->stopCombatCalls, 1);
        EXPECT_FALSE(scene.player->isInCombat);
        // The level controller is off: nothing is counted.
        EXPECT_EQ(scene.controller->numberOfDestroyedEnemies, 0);
    }
}

TEST(EnemyCombat, AfterWinningTheRaftRoamsAgainWithItsCrewsDamageAndTheHealthTheFightLeft) {
    EnemyScene scene(FightSetup({0, 1, 2}, 4, {50, 0, 16, 1.0f}, {3, 0, 10, 1.0f}));
    EnemyRig& r = scene.rig();
    r.cell(1).part->TurnOnSpecialPart(4);
    r.cell(2).part->TurnOnSpecialPart(4);
    NavigationManager& area = scene.area();
    area.GetPoint();
    area.GetPoint();
    Engage(scene, r);
    EXPECT_EQ(r.enemy->Damage(), 18) << "two blue turrets add 2";
    ASSERT_TRUE(scene.RunUntil([&] { return !scene.playerRoot->activeSelf(); }, 5.0));

    const int health = r.enemy->Health();
    EXPECT_LT(health, 50);
    EXPECT_FALSE(r.enemy->IsInCombat());
    EXPECT_EQ(r.enemy->currentEnemy, nullptr);
    EXPECT_EQ(r.enemy->Damage(), 16) << "the bonus is gone: 0 + 4 crew × 4";
    EXPECT_EQ(r.enemy->numberOfActiveBlueTurrets, 0);
    EXPECT_EQ(r.crewOnDeck(), 4) << "the gunners are back on deck";
    // The deck was refilled, then a patrol point drawn, and the routine's first check, with the
    // player gone, drew the point furthest from it.
    EXPECT_EQ(area.movementPoints.size(), 1u);
    EXPECT_TRUE(r.movement->isGoingToFurthestPoint);
    EXPECT_FALSE(r.agent->isStopped());
    EXPECT_TRUE(r.agent->updatePosition());

    const glm::vec3 before = r.position();
    scene.Seconds(2.0);
    EXPECT_GT(glm::distance(r.position(), before), 1.0f) << "back on its way";
    EXPECT_EQ(r.enemy->Health(), health) << "nothing heals it after the fight";
}

TEST(EnemyCombat, AFightHoldsTheRaftStillAndTurnsItsCrewToThePlayer) {
    EnemyScene scene(FightSetup({0, 1}, 6, {100, 0, 4, 1.0f}, {1000, 0, 1, 1.0f}));
    EnemyRig& r = scene.rig();
    scene.fight->tickAmount = 0;
    scene.Settle();
    Engage(scene, r);
    r.agent->SetStopped(false);  // the fight alone must hold it
    EXPECT_TRUE(r.enemy->IsInCombat());

    const glm::vec3 at = r.position();
    scene.Seconds(3.0);
    EXPECT_EQ(r.position(), at);
    EXPECT_TRUE(r.enemy->IsInCombat());
    const glm::vec3 player = scene.playerRoot->transform().position();
    for (auto& cell : r.cells)
        for (engine::GameObject* slot : cell.slots) {
            if (!slot->activeSelf()) continue;
            const glm::vec3 way = player - slot->transform().position();
            const glm::vec3 facing = slot->transform().forward();
            EXPECT_GT(glm::dot(glm::normalize(glm::vec2(way.x, way.z)),
                               glm::normalize(glm::vec2(facing.x, facing.z))),
                      0.999f)
                << slot->name();
        }
}

// The same fight against the player's raft with its own side of the fight: each end leaves both
// rafts as the other expects.
TEST(EnemyCombat, AgainstThePlayersOwnRaftEitherSideCanWin) {
    for (bool playerWins : {true, false}) {
        SceneSetup setup = FightSetup({0, 1}, 4, {playerWins ? 5 : 500, 0, 16, 1.0f},
                                      {playerWins ? 500 : 5, 0, playerWins ? 60 : 1, 1.0f});
        setup.fightStandIn = false;
        EnemyScene scene(setup);
        EnemyRig& r = scene.rig();
        scene.player->isTraining = false;
        Engage(scene, r);
        ASSERT_TRUE(r.enemy->IsInCombat()) << playerWins;
        ASSERT_EQ(r.enemy->currentEnemy, static_cast<IPlayable*>(scene.player));
        ASSERT_TRUE(scene.RunUntil([&] { return !r.enemy->IsInCombat(); }, 10.0)) << playerWins;
        EXPECT_EQ(r.root->activeSelf(), !playerWins);
        EXPECT_EQ(scene.playerRoot->activeSelf(), playerWins);
        if (playerWins) {
            EXPECT_FALSE(scene.player->isInCombat);
        } else {
            EXPECT_EQ(r.enemy->currentEnemy, nullptr);
            EXPECT_EQ(r.enemy->Damage(), r.enemy->capacity * 4);
            EXPECT_FALSE(r.agent->isStopped());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The reward: half of the time one piece of a kind the raft carries (or a plain one), dropped in
// front of the player's raft; always two crew.

struct RewardCase {
    const char* name;
    std::vector<std::pair<int, int>> specials;  // cell, special type
    std::set<std::string> kinds;
};
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class Reward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(Reward, DropsAPieceOfAKindTheRaftCarried) {
    const RewardCase& c = GetParam();
    EnemyScene scene(FightSetup({0}, 1, {3, 0, 1, 1.0f}, {1000, 0, 10, 1.0f}));
    EnemyRig& r = scene.rig();
    scene.fight->tickAmount = 5;
    std::set<std::string> seen;
    const glm::vec3 player = scene.playerRoot->transform().position();
    for (int fight = 0; fight < 16; ++fight) {
        // The level controller's build of a pooled raft, next to the player's raft.
        r.root->transform().SetPosition(player + glm::vec3(0.8f, 0.0f, 0.0f));
        r.root->SetActive(true);
        r.enemy->StartSetup(4, 2, 0, true);
        for (auto [cell, type] : c.specials) r.cell(cell).part->TurnOnSpecialPart(type);
        r.enemy->SetHealth(3);
        scene.Anchor(r);
        const std::size_t before = scene.fight->drops.size();
        ASSERT_TRUE(scene.RunUntil([&] { return !r.root->activeSelf(); }, 3.0)) << fight;
        if (scene.fight->drops.size() == before) continue;
        const std::string kind = scene.fight->drops.back();
        seen.insert(kind);
        // The piece of that kind left its pool for the water in front of the player's raft.
        int index = 0;
        while (enemy_test::TypeOf(enemy_test::kAllPieces[static_cast<std::size_t>(index)]) != kind) ++index;
        engine::GameObject& piece = *scene.parked[static_cast<std::size_t>(index)];
        EXPECT_TRUE(piece.activeSelf()) << kind;
        const glm::vec3 at = piece.transform().position();
        const float depth = scene.player->colliderCreator->m_collider->size().z - 1.0f;
        EXPECT_NEAR(at.z, player.z + depth, 1e-5f) << kind;
        EXPECT_LE(std::abs(at.x - player.x), scene.player->colliderCreator->m_collider->size().x) << kind;
        // Back to its pool for the next fight.
        piece.GetComponent<FloatingRaft>()->ReturnToPool();
    }
    EXPECT_FALSE(seen.empty());
    for (const std::string& kind : seen) EXPECT_TRUE(c.kinds.count(kind)) << kind;
    EXPECT_EQ(scene.fight->rewardUnits, std::vector<int>(16, 2));
}

INSTANTIATE_TEST_SUITE_P(
    EnemyCombat, Reward,
    ::testing::Values(RewardCase{"PlainCells", {}, {"Regular"}},
                      RewardCase{"FanAndGreenTurret", {{1, 2}, {2, 1}}, {"Regular", "Fan", "GreenTurret"}},
                      RewardCase{"TowerTentAndRedTurret",
                                 {{1, 5}, {2, 6}, {3, 7}},
                                 {"Regular", "Tower", "Tent", "RedTurret"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
