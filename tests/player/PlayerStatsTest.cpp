// The player raft's figures: the bases taken before the first frame, the refresh formulas, the
// tower and tent factors, capacity, the saved levels, reward drops and the raft's label.
#include <gtest/gtest.h>

#include <climits>

#include "engine/Text.h"
#include "fixtures/RaftTemplate.h"
#include "meta/StatsCanvas.h"
#include "progress/SaveManager.h"
#include "progress/SaveState.h"

namespace {

using raft_test::Piece;
using raft_test::RaftLayout;
using raft_test::RaftScene;

// With zero bases and a tick of 1, the figures a test reads come from the crew and the factors
// alone.
RaftLayout OneCell(Player::Stats stats = {0, 0, 0, 1.0f}, int crew = 1) {
    RaftLayout setup = raft_test::CentreOnly();
    setup.stats = stats;
    setup.startingCrew = crew;
    return setup;
}

TEST(PlayerStats, SceneStatsBecomeTheBasesBeforeTheFirstFrame) {
    struct Case {
        Player::Stats stats;
        int crew;
        int health, damage;
        float tick;
    };
    // With the starting factors a crew member adds 5 health and 4 damage to the bases. The second
    // row is 7 + 2 × 5 = 17 health and 3 + 2 × 4 = 11 damage, and its last stat of 4 turns into a
    // tick time of 1 / 4 = 0.25.
    for (const Case& c : {Case{{0, 0, 0, 1.0f}, 1, 5, 4, 1.0f}, Case{{7, 0, 3, 4.0f}, 2, 17, 11, 0.25f}}) {
        RaftScene raft(OneCell(c.stats, c.crew));
        raft.Frames(1);
        EXPECT_EQ(raft.player->startHealth, c.stats.health);
        EXPECT_EQ(raft.player->startDamage, c.stats.damage);
        EXPECT_EQ(raft.player->Health(), c.health);
        EXPECT_EQ(raft.player->Damage(), c.damage);
        EXPECT_FLOAT_EQ(raft.player->tickTime, c.tick);
    }
}

TEST(PlayerStats, RefreshOverwritesDamageTakenWithTheFormula) {
    RaftScene raft(OneCell({10, 0, 2, 1.0f}, 3));
    raft.Frames(1);
    Player& p = *raft.player;
    // The halved health must leave no trace: the refresh sets 10 + 4 × 5 = 30 from the base and
    // the crew count, and does not add to what was left.
    p.SetHealth(p.Health() / 2);
    p.capacity = 4;
    p.RefreshHealth();
    p.RefreshDamage();
    EXPECT_EQ(p.Health(), 10 + 4 * 5);
    EXPECT_EQ(p.Damage(), 2 + 4 * 4);
}

TEST(PlayerStats, CapacityIsFullWhenTheCrewReachesThePlaces) {
    RaftScene raft(OneCell({}, 3));
    raft.Frames(1);
    // One cell has four places. Three crew leave room, four fill it, and five, past the limit,
    // must still read as full, so an equality test would not do.
    EXPECT_FALSE(raft.player->CheckIfCapacityFull());
    raft.player->capacity = 4;
    EXPECT_TRUE(raft.player->CheckIfCapacityFull());
    raft.player->capacity = 5;
    EXPECT_TRUE(raft.player->CheckIfCapacityFull());
}

struct FactorCase {
    int count, level, factor;
};

TEST(PlayerStats, DamageFactorFromTowersTruncatesWithoutABase) {
    RaftScene raft(OneCell());
    raft.Frames(1);
    Player& p = *raft.player;
    // The rows fit trunc(count × (0.5 × (level + 1) + 1)) with a minimum of 1. Three towers at
    // level 0 give 4.5, cut to 4; five at level 3 give 5 × 3 = 15; no towers give 1 and not 0. The
    // last row comes to about 3 × 10^9, beyond an int, and must stop at INT_MAX instead of
    // wrapping.
    for (const FactorCase& c :
         {FactorCase{1, 0, 1}, FactorCase{3, 0, 4}, FactorCase{1, 2, 2}, FactorCase{2, 1, 4},
          FactorCase{5, 3, 15}, FactorCase{0, 0, 1}, FactorCase{3, 2000000000, INT_MAX}}) {
        p.numberOfTowers = c.count;
        p.towerLevel = c.level;
        p.RefreshDamageFactor();
        EXPECT_EQ(p.damageFactor, c.factor) << c.count << " towers at level " << c.level;
    }
}

TEST(PlayerStats, HealthFactorFromTentsTruncatesAboveTheBaseOfFive) {
    RaftScene raft(OneCell());
    raft.Frames(1);
    Player& p = *raft.player;
    // The rows fit 5 + trunc(count × (0.5 × level + 1)). Three tents at level 3 add 7.5, cut to 7,
    // for 12; one at level 5 adds 3.5, cut to 3, for 8. Without tents the level has no effect and
    // the base of 5 remains. The last row must stop at INT_MAX as well.
    for (const FactorCase& c :
         {FactorCase{1, 0, 6}, FactorCase{2, 1, 8}, FactorCase{0, 4, 5}, FactorCase{3, 3, 12},
          FactorCase{1, 5, 8}, FactorCase{3, 2000000000, INT_MAX}}) {
        p.numberOfTents = c.count;
        p.tentLevel = c.level;
        p.RefreshHealthFactor();
        EXPECT_EQ(p.healthFactor, c.factor) << c.count << " tents at level " << c.level;
    }
}

TEST(PlayerStats, TowersAttachedAtALevelSetTheDamageFactorAtOnce) {
    RaftLayout setup = OneCell({0, 0, 0, 1.0f}, 2);
    RaftScene raft(setup);
    raft.Frames(1);
    // The level is set before a tower joins, because attaching is what recomputes the factor. With
    // a zero base and two crew, the damage is twice the factor.
    raft.player->towerLevel = 2;
    raft.MoveTo(raft.pieces[static_cast<int>(Piece::Tower)][0]->gameObject(), raft.EdgePoint(4, {0, 1}));
    EXPECT_EQ(raft.player->damageFactor, 2);  // trunc(0.5 × 3 + 1)
    EXPECT_EQ(raft.player->Damage(), 4);
    raft.MoveTo(raft.pieces[static_cast<int>(Piece::Tower)][1]->gameObject(), raft.EdgePoint(4, {0, -1}));
    // The cut is made on the total and not per tower: 2 × 2.5 = 5, where two towers cut to 2
    // apiece would give 4.
    EXPECT_EQ(raft.player->damageFactor, 5);
    EXPECT_EQ(raft.player->Damage(), 10);
}

TEST(PlayerStats, NumberOfPartsCountsTheCellsOnTheWaterAsTheRaftGrows) {
    RaftLayout setup = OneCell();
    // Cell 5 is already on the water next to cell 4, so the pieces below join at other sides of
    // cell 4.
    setup.active = {4, 5};
    RaftScene raft(setup);
    EXPECT_EQ(raft.player->NumberOfParts(), 0) << "nothing counted before the first frame";
    raft.Frames(1);
    EXPECT_EQ(raft.player->NumberOfParts(), 2);
    // A plain piece and a special one each add a cell.
    raft.MoveTo(raft.pieces[static_cast<int>(Piece::Regular)][0]->gameObject(), raft.EdgePoint(4, {0, -1}));
    EXPECT_EQ(raft.player->NumberOfParts(), 3);
    raft.MoveTo(raft.pieces[static_cast<int>(Piece::Fan)][0]->gameObject(), raft.EdgePoint(4, {1, 0}));
    EXPECT_EQ(raft.player->NumberOfParts(), 4);
    EXPECT_EQ(raft.player->NumberOfParts(), raft.ActiveCells());
}

TEST(PlayerStats, SetupLevelsCopiesTheSavedLevelsAndHandsTheFanLevelOn) {
    {
        RaftScene raft(OneCell(), [](RaftScene&, engine::Scene& s) {
            s.CreateObject("Save").AddComponent<SaveManager>();
        });
        raft.Frames(1);
        SaveState& saved = *SaveManager::instance->state;
        // The numbers all differ, so a level copied into the wrong field shows up.
        saved.greenLevel = 1;
        saved.redLevel = 2;
        saved.blueLevel = 3;
        saved.fanLevel = 4;
        saved.towerLevel = 5;
        saved.tentLevel = 6;
        saved.magnetLevel = 7;
        raft.player->SetupLevels();
        const Player& p = *raft.player;
        EXPECT_EQ(p.greenWeaponLevel, 1);
        EXPECT_EQ(p.redWeaponLevel, 2);
        EXPECT_EQ(p.blueWeaponLevel, 3);
        EXPECT_EQ(p.fanLevel, 4);
        EXPECT_EQ(p.towerLevel, 5);
        EXPECT_EQ(p.tentLevel, 6);
        EXPECT_EQ(raft.movement->fanLevel, 4);
        // The factors follow the levels only at their next refresh.
        EXPECT_EQ(p.damageFactor, 4);
        // With no tents this would be 5 after a refresh too, so the damage factor above is the
        // telling one: it keeps its starting 4, while a refresh without towers gives 1 in the
        // table test.
        EXPECT_EQ(p.healthFactor, 5);
    }
    // The manager went with its runtime; leave no stale singleton to later tests.
    SaveManager::instance = nullptr;
}

TEST(PlayerStats, RewardPieceDropsAtTheFrontEdgeOfTheBoxWithinItsWidth) {
    RaftScene raft(OneCell());
    // The raft stands away from the origin, so a drop worked out without its position would miss
    // the expected spot.
    raft.root->transform().SetPosition({3.0f, 0.0f, -2.0f});
    raft.Frames(1);
    // A fan piece collected earlier waits in its pool.
    FloatingRaft& fan = *raft.pieces[static_cast<int>(Piece::Fan)][0];
    raft.MoveTo(fan.gameObject(), raft.EdgePoint(4, {0, 1}));
    ASSERT_FALSE(fan.gameObject().activeSelf());
    // The box is read once the fan has joined, so it is the same box that CreateFan measures from.
    const glm::vec3 size = raft.colliderCreator->m_collider->size();
    const glm::vec3 at = raft.root->transform().position();

    raft.player->CreateFan();

    ASSERT_TRUE(fan.gameObject().activeSelf());
    const glm::vec3 drop = fan.transform().position();
    // The front is +z. The offsets use the box's full size, not half of it: size.z - 1 ahead of
    // the raft, and up to size.x to either side.
    EXPECT_NEAR(drop.z, at.z + size.z - 1.0f, 1e-5f);
    EXPECT_GE(drop.x, at.x - size.x);
    EXPECT_LE(drop.x, at.x + size.x);
    EXPECT_EQ(drop.y, 0.0f);
    // A kind whose pool is empty drops nothing.
    raft.player->CreateTent();
    for (FloatingRaft* tent : raft.pieces[static_cast<int>(Piece::Tent)])
        EXPECT_EQ(tent->transform().position().z, 0.0f);
}

TEST(PlayerStats, LabelShowsTheFiguresAndANameWhileTheRaftIsOn) {
    StatsCanvas* label = nullptr;
    RaftScene raft(OneCell({0, 0, 0, 1.0f}, 2), [&](RaftScene& r, engine::Scene& s) {
        // The canvas is created outside the raft's hierarchy. Switching the raft off would not
        // hide it by itself, so the checks at the end show that the player passes the change on.
        engine::GameObject& canvas = s.CreateObject("Stats Canvas");
        label = &canvas.AddComponent<StatsCanvas>();
        label->healthText = &s.CreateObject("Health", &canvas).AddComponent<engine::Text>();
        label->damageText = &s.CreateObject("Damage", &canvas).AddComponent<engine::Text>();
        label->nameText = &s.CreateObject("Name", &canvas).AddComponent<engine::Text>();
        r.player->statsCanvas = label;
    });
    raft.Frames(1);
    EXPECT_EQ(label->healthText->text(), "10");
    EXPECT_EQ(label->damageText->text(), "8");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // what follows the prefix is left open.
    EXPECT_EQ(label->nameText->text().rfind("Player#", 0), 0u);
    raft.root->SetActive(false);
    EXPECT_FALSE(label->gameObject().activeSelf());
    raft.root->SetActive(true);
    EXPECT_TRUE(label->gameObject().activeSelf());
}

}  // namespace
