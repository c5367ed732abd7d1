/*
 * Checks how an enemy raft is built, matched to the player's strength and cleared away again. Plan
 * describes the raft a scene starts with; the test then calls the enemy directly and reads cells,
 * crew, capacity and stats back from the rig. Each test makes a scene of its own. Building, raft
 * levels and strength matching are parameterised, with inputs and expected results side by side in
 * the case tables.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "enemy/EnemyScene.h"

namespace {

using enemy_test::Cell;
using enemy_test::EnemyRig;
using enemy_test::EnemyScene;
using enemy_test::Piece;
using enemy_test::SceneSetup;

SceneSetup Plan(std::vector<int> active = {0}, int crew = 0, Stats stats = {0, 0, 0, 1.0f}) {
    SceneSetup s;
    s.enemies[0].active = std::move(active);
    s.enemies[0].crew = crew;
    s.enemies[0].stats = stats;
    s.enemies[0].area = -1;
    return s;
}

/// The special kind a cell was built as: the one special object that is on, else "Regular".
std::string KindOf(const Cell& c) {
    std::string kind = "Regular";
    int on = 0;
    for (Piece p : enemy_test::kAllPieces) {
        engine::GameObject* o = c.specials[static_cast<std::size_t>(p)];
        if (o && o->activeSelf()) {
            kind = enemy_test::TypeOf(p);
            ++on;
        }
    }
    // Two specials on at once give a name that no test expects, so a rebuild that leaves an old
    // special on fails instead of passing as the last one found.
    return on > 1 ? "several" : kind;
}

// The first three numbers are the arguments of StartSetup, the rest what must follow. The cases
// hold to four places per active cell, a crew limited to those places but at least 1, and damage
// from the crew asked for rather than the crew placed.
struct SetupCase {
    const char* name;
    int rafts, units, raftLevel;
    int activeCells, availableCapacity, crew, damage, health;
};
void PrintTo(const SetupCase& c, std::ostream* os) {
    *os << c.name;
}

class Setup : public ::testing::TestWithParam<SetupCase> {};

TEST_P(Setup, BuildsCellsCrewAndStats) {
    const SetupCase& c = GetParam();
    EnemyScene scene(Plan());
    EnemyRig& r = scene.rig();
    scene.Anchor(r);
    r.enemy->StartSetup(c.rafts, c.units, c.raftLevel);

    EXPECT_EQ(r.activeCells(), c.activeCells);
    // At raft level 0 or 1 only regular cells are drawn. The level 4 case has a single cell, so
    // this loop does not run for it.
    for (int i = 1; i < c.activeCells; ++i) EXPECT_EQ(KindOf(r.cell(i)), "Regular");
    EXPECT_EQ(r.enemy->availableCapacity, c.availableCapacity);
    EXPECT_EQ(r.enemy->capacity, c.crew);
    EXPECT_EQ(r.crewOnDeck(), c.crew);
    EXPECT_EQ(r.enemy->Damage(), c.damage) << "the crew asked for";
    EXPECT_EQ(r.enemy->Health(), c.health) << "5 per crew member placed";
    EXPECT_TRUE(r.enemy->IsImportant());
}

// MoreCrewThanPlaces asks for 12 on 2 cells: 2 * 4 = 8 places, so 8 are placed and health is 8 * 5
// = 40, while damage stays 12. OneCellNoCrew asks for 0 and still gets one member, with health 5
// but damage 0.
INSTANTIATE_TEST_SUITE_P(EnemySetup, Setup,
                         ::testing::Values(SetupCase{"ThreeCellsFiveCrew", 3, 5, 0, 3, 12, 5, 5, 25},
                                           SetupCase{"OneCellNoCrew", 1, 0, 4, 1, 4, 1, 0, 5},
                                           SetupCase{"MoreCrewThanPlaces", 2, 12, 1, 2, 8, 8, 12, 40},
                                           SetupCase{"MoreCellsThanTheGrid", 9, 1, 0, 6, 24, 1, 1, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// Cells 0 and 1 are on before the build, so only cell 2 is left to turn on. Counting cell 1 again
// would give 12 places instead of 8.
TEST(EnemySetup, ACellAlreadyOnKeepsWhatItCarriesAndAddsNoPlaces) {
    EnemyScene scene(Plan({0, 1}, 1));
    EnemyRig& r = scene.rig();
    scene.Anchor(r);
    r.cell(1).part->TurnOnSpecialPart(2);
    r.enemy->StartSetup(3, 2, 0);
    EXPECT_EQ(KindOf(r.cell(1)), "Fan");
    EXPECT_EQ(r.activeCells(), 3);
    EXPECT_EQ(r.enemy->availableCapacity, 8) << "4, and 4 for cell 2 alone";
}

// Starts with more than the build asks for, so any cell, crew member or special left over shows in
// the counts.
TEST(EnemySetup, TheFourPartSetupClearsThePreviousBuild) {
    EnemyScene scene(Plan({0, 1, 2, 3}, 10));
    EnemyRig& r = scene.rig();
    scene.Anchor(r);
    r.cell(1).part->TurnOnSpecialPart(5);
    r.enemy->StartSetup(2, 1, 0, false);
    EXPECT_EQ(r.activeCells(), 2);
    EXPECT_EQ(KindOf(r.cell(1)), "Regular");
    EXPECT_EQ(r.enemy->capacity, 1);
    EXPECT_EQ(r.crewOnDeck(), 1);
    EXPECT_FALSE(r.enemy->IsImportant());
}

// A build is no news: pools rebuild rafts all level long, and the log would fill with it.
TEST(EnemySetup, BuildingARaftWritesNothingToTheLog) {
    EnemyScene scene(Plan({0}, 1));
    EnemyRig& r = scene.rig();
    scene.Anchor(r);
    engine::Log& log = scene.runtime().services().log();
    // Copied after the scene is up, so lines written during construction do not count and later
    // ones cannot reach both sides of the comparison.
    const std::vector<std::string> before = log.lines();
    r.enemy->StartSetup(3, 2, 1);
    r.enemy->StartSetup(2, 3, 0, false);
    r.enemy->TurnOnUnits(1);
    EXPECT_EQ(log.lines(), before);
}

// Each raft level above 1 adds a kind to the draw, in the order green, fan, magnet, blue, tower,
// tent, red; level 8 draws from 0 to 37 and 34 to 37 gives red.
struct LevelCase {
    int raftLevel;
    std::set<std::string> kinds;
};

class RaftLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(RaftLevel, DrawsOnlyTheKindsOfTheLevel) {
    const LevelCase& c = GetParam();
    EnemyScene scene(Plan());
    EnemyRig& r = scene.rig();
    scene.Anchor(r);
    std::set<std::string> seen;
    // 60 builds of 5 cells make 300 draws. Red has 4 of 38 numbers at level 8, about 32 hits on an
    // even draw, so a missing kind is hardly bad luck. The four-part setup is needed here: the
    // three-part one leaves cells that are on as they are, and nothing would be drawn again.
    for (int build = 0; build < 60; ++build) {
        r.enemy->StartSetup(6, 1, c.raftLevel, true);
        for (int i = 1; i < 6; ++i) seen.insert(KindOf(r.cell(i)));
    }
    EXPECT_EQ(seen, c.kinds);
}

INSTANTIATE_TEST_SUITE_P(
    EnemySetup, RaftLevel,
    ::testing::Values(
        LevelCase{0, {"Regular"}}, LevelCase{1, {"Regular"}}, LevelCase{2, {"Regular", "GreenTurret"}},
        LevelCase{3, {"Regular", "GreenTurret", "Fan"}},
        LevelCase{5, {"Regular", "GreenTurret", "Fan", "Magnet", "BlueTurret"}},
        LevelCase{8, {"Regular", "GreenTurret", "Fan", "Magnet", "BlueTurret", "Tower", "Tent", "RedTurret"}},
        LevelCase{12,
                  {"Regular", "GreenTurret", "Fan", "Magnet", "BlueTurret", "Tower", "Tent", "RedTurret"}}),
    [](const auto& info) { return "Level" + std::to_string(info.param.raftLevel); });

// Matching the player's strength: nothing but a refresh within 3; more crew against a stronger
// player; fewer against a weaker one, down to the last crew member.
struct StrengthCase {
    const char* name;
    int crew;
    Stats enemy;
    int playerStrength;
    int minCrew, maxCrew;
};
void PrintTo(const StrengthCase& c, std::ostream* os) {
    *os << c.name;
}

class Strength : public ::testing::TestWithParam<StrengthCase> {};

TEST_P(Strength, MatchesTheCrewToThePlayer) {
    const StrengthCase& c = GetParam();
    EnemyScene scene(Plan({0, 1, 2}, c.crew, c.enemy));
    EnemyRig& r = scene.rig();
    scene.Anchor(r);
    scene.player->stats = {20, 0, c.playerStrength, 1.0f};
    r.enemy->ChangeStrength(c.playerStrength, 20, scene.fight);

    EXPECT_GE(r.enemy->capacity, c.minCrew);
    EXPECT_LE(r.enemy->capacity, c.maxCrew);
    // Close starts at health 3 with 2 crew and must end at 2 * 5 = 10, which shows that the
    // refresh heals even when the crew stays the same.
    EXPECT_EQ(r.enemy->Health(), r.enemy->capacity * 5) << "full health from the crew";
    EXPECT_EQ(r.enemy->Damage(), r.enemy->capacity * 4);
    EXPECT_EQ(r.enemy->currentEnemy, nullptr);
    // Members taken off must be dying, one for one: going from 5 to 1 leaves 4. Every slot needs
    // an EnemyUnit, since the component is dereferenced directly.
    int dying = 0;
    for (auto& cell : r.cells)
        for (engine::GameObject* slot : cell.slots) dying += slot->GetComponent<EnemyUnit>()->Died() ? 1 : 0;
    EXPECT_EQ(dying, c.crew > r.enemy->capacity ? c.crew - r.enemy->capacity : 0);
}

// The bounds form a range because the change has a random part of 0 to 2. SomewhatStronger is 14
// against 9: a gap of 5 less 0 to 2 removes 3 to 5 of the 8 members.
INSTANTIATE_TEST_SUITE_P(
    EnemySetup, Strength,
    ::testing::Values(
        // Within 3 of the player (10 against 8): only the refresh, which heals.
        StrengthCase{"Close", 2, {3, 0, 8, 1.0f}, 10, 2, 2},
        // 3 against 10, and the raft does not expect to win: 7 - (0 to 2) more crew.
        StrengthCase{"Weaker", 1, {5, 0, 3, 1.0f}, 10, 6, 8},
        // 20 against 3 with health to spare: 17 - (0 to 2) fewer, but the last one stays.
        StrengthCase{"Stronger", 5, {100, 0, 20, 1.0f}, 3, 1, 1},
        StrengthCase{"SomewhatStronger", 8, {100, 0, 14, 1.0f}, 9, 3, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The raft begins with three cells, six crew, a special and a moved root, so each reset has
// something to undo.
TEST(EnemySetup, LeavingWithTheBossGivesNoRewardAndClearsTheBuild) {
    EnemyScene scene(Plan({0, 1, 2}, 6, {30, 0, 24, 1.0f}));
    EnemyRig& r = scene.rig();
    r.cell(1).part->TurnOnSpecialPart(4);
    r.root->transform().SetLocalPosition({5, 0, 5});
    r.enemy->DieAfterBoss();
    EXPECT_FALSE(r.root->activeSelf());
    EXPECT_EQ(r.activeCells(), 1);
    EXPECT_EQ(r.crewOnDeck(), 0);
    EXPECT_EQ(r.enemy->GetNumberOfAvailableTurrets(), 0);
    EXPECT_EQ(r.root->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(scene.fight->events.empty());
}

// The planned 99s must not survive: 3 crew give health 3 * 5 = 15 and damage 3. The flag goes in
// through the constructor's callback because the stats are read right after construction.
TEST(EnemySetup, ATrainingRaftTakesItsStatsFromItsCrew) {
    SceneSetup setup = Plan({0}, 3, {99, 0, 99, 1.0f});
    EnemyScene scene(setup, [](EnemyScene& s, engine::Scene&) { s.rig().enemy->isTraning = true; });
    EXPECT_EQ(scene.rig().enemy->Health(), 15);
    EXPECT_EQ(scene.rig().enemy->Damage(), 3);
    EXPECT_EQ(scene.rig().enemy->NumberOfParts(), 2) << "one more than its active cells";
}

}  // namespace
