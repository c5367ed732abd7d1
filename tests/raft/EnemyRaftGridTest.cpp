/*
 * Brings floating pieces, crew and a barrel into contact with an enemy raft, and also drives its
 * cells directly, to check how the raft grows, fills up and returns to plain cells. Plan chooses
 * the active cells and the crew, and EnemyScene builds the raft from it. Tests that need a contact
 * call Anchor and Settle first and then MoveTo, which carries the object to an edge of a cell. The
 * outcome is read both from the Enemy's counters and from which objects are active, since the two
 * have to change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "enemy/EnemyScene.h"

namespace {

using enemy_test::EnemyScene;
using enemy_test::Piece;
using enemy_test::SceneSetup;

// Cell 0 of the default template at grid (0, 0); its neighbours in wiring order are 1 (right, +z),
// 2 (back, +x), 4 (left, -z) and 5 (front, -x).
constexpr int kRight = 1;
constexpr int kBack = 2;
constexpr int kLeft = 4;

// Changes only the first enemy of the default setup. Without arguments its raft is cell 0 with one
// crew member.
SceneSetup Plan(std::vector<int> active = {0}, int crew = 1) {
    SceneSetup s;
    s.enemies[0].active = std::move(active);
    s.enemies[0].crew = crew;
    return s;
}

// The whole default template, which leaves no cell to grow into.
std::vector<int> AllCells() {
    return {0, 1, 2, 3, 4, 5};
}

// Compares addresses, so the same kind of turret on another cell does not count as held.
bool Holds(const std::vector<engine::GameObject*>& list, const engine::GameObject* o) {
    return std::find(list.begin(), list.end(), o) != list.end();
}

// A piece touching the right edge of cell 0: the special kinds attach the right neighbour, nearest
// to the contact; a plain piece is parked first, so the neighbour nearest to the pool (far behind
// the raft, along -z) is attached instead.
struct GrowthCase {
    Piece piece;
    int newCell;
    // The raft starts with 4 places. A new cell adds 4, making 8, and a tower or tent adds its 4
    // extra slots, making 12.
    int availableCapacity;
    int fans, towers, tents;
    // These start at 4 and 5. A tower raises the damage factor to 5 and a tent the health factor
    // to 6; the other kinds leave both alone.
    int damageFactor, healthFactor;
};

class PieceContact : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(PieceContact, GrowsTheRaftByOneCellOfTheKind) {
    const GrowthCase& c = GetParam();
    // Two crew members make the factors visible in the products: a tower gives 2 * 5 = 10 damage
    // and a tent 2 * 6 = 12 health.
    EnemyScene scene(Plan({0}, 2));
    auto& r = scene.rig();
    scene.Anchor(r);
    scene.Settle();
    FloatingRaft& piece = scene.piece(c.piece);

    scene.MoveTo(piece.gameObject(), scene.EdgePoint(r, 0, {0, 1}));

    EXPECT_FALSE(piece.gameObject().activeSelf()) << "the piece leaves the water";
    EXPECT_EQ(r.activeCells(), 2);
    EXPECT_TRUE(r.cell(c.newCell).active());
    Enemy& e = *r.enemy;
    EXPECT_EQ(e.availableCapacity, c.availableCapacity);
    EXPECT_EQ(e.numberOfFans, c.fans);
    EXPECT_EQ(e.numberOfTowers, c.towers);
    EXPECT_EQ(e.numberOfTents, c.tents);
    EXPECT_EQ(e.damageFactor, c.damageFactor);
    EXPECT_EQ(e.healthFactor, c.healthFactor);
    // A plain piece adds a bare cell, so there is no special object to look for.
    if (c.piece != Piece::Regular) {
        EXPECT_TRUE(r.cell(c.newCell).specials[static_cast<std::size_t>(c.piece)]->activeSelf());
    }
    if (c.piece == Piece::Tower) {
        EXPECT_EQ(e.Damage(), e.capacity * c.damageFactor);
    }
    if (c.piece == Piece::Tower || c.piece == Piece::Tent) {
        EXPECT_EQ(r.cell(c.newCell).part->units.size(), 8u) << "the extra slots joined";
    }
    if (c.piece == Piece::Tent) {
        EXPECT_EQ(e.Health(), e.capacity * c.healthFactor);
    }
    engine::GameObject* turret = r.cell(c.newCell).specials[static_cast<std::size_t>(c.piece)];
    // A turret has to be in the list of its own colour and missing from the other two. For pieces
    // that are not turrets all three lines expect it to be missing.
    EXPECT_EQ(Holds(e.greenTurrets, turret), c.piece == Piece::GreenTurret);
    EXPECT_EQ(Holds(e.blueTurrets, turret), c.piece == Piece::BlueTurret);
    EXPECT_EQ(Holds(e.redTurrets, turret), c.piece == Piece::RedTurret);
}

INSTANTIATE_TEST_SUITE_P(
    EnemyRaftGrid, PieceContact,
    ::testing::Values(GrowthCase{Piece::Regular, kLeft, 8, 0, 0, 0, 4, 5},
                      GrowthCase{Piece::Magnet, kRight, 8, 0, 0, 0, 4, 5},
                      GrowthCase{Piece::Fan, kRight, 8, 1, 0, 0, 4, 5},
                      // Eight more places: the cell's own four and the tower's four extra.
                      GrowthCase{Piece::Tower, kRight, 12, 0, 1, 0, 5, 5},
                      GrowthCase{Piece::Tent, kRight, 12, 0, 0, 1, 4, 6},
                      GrowthCase{Piece::GreenTurret, kRight, 8, 0, 0, 0, 4, 5},
                      GrowthCase{Piece::BlueTurret, kRight, 8, 0, 0, 0, 4, 5},
                      GrowthCase{Piece::RedTurret, kRight, 8, 0, 0, 0, 4, 5}),
    [](const auto& info) { return std::string(enemy_test::TypeOf(info.param.piece)); });

TEST(EnemyRaftGrid, ACompleteRaftLeavesEveryPieceAfloat) {
    EnemyScene scene(Plan(AllCells(), 2));
    auto& r = scene.rig();
    scene.Anchor(r);
    scene.Settle();
    for (Piece p : enemy_test::kAllPieces) {
        FloatingRaft& piece = scene.piece(p);
        const glm::vec3 at = scene.EdgePoint(r, kRight, {0, 1});
        scene.MoveTo(piece.gameObject(), at);
        EXPECT_TRUE(piece.gameObject().activeSelf()) << enemy_test::TypeOf(p);
        // The exact position is compared: a refused piece is neither parked nor pushed aside.
        EXPECT_EQ(piece.transform().position(), at) << enemy_test::TypeOf(p);
        // Moves the piece far away again, so that the next one meets the raft alone.
        scene.MoveTo(piece.gameObject(), {0.0f, 0.0f, 120.0f});
    }
    // Six cells with 4 places each, unchanged by eight refused pieces.
    EXPECT_EQ(r.enemy->availableCapacity, 24);
    EXPECT_EQ(r.enemy->numberOfFans + r.enemy->numberOfTowers + r.enemy->numberOfTents, 0);
}

TEST(EnemyRaftGrid, APieceOnACellWithoutAFreeNeighbourStillLeavesTheWater) {
    // Cell 3 at (1, 1) has the neighbours 1 and 2, both on, while cells 4 and 5 are still free.
    EnemyScene scene(Plan({0, 1, 2, 3}, 1));
    auto& r = scene.rig();
    scene.Anchor(r);
    scene.Settle();
    FloatingRaft& piece = scene.piece(Piece::Fan);
    // The outer back edge of cell 3, so the contact is with that cell and not with one that still
    // has a free neighbour.
    scene.MoveTo(piece.gameObject(), scene.EdgePoint(r, 3, {1, 0}));
    EXPECT_FALSE(piece.gameObject().activeSelf());
    // The fan is used up without any gain. A piece stays afloat only when the whole raft is
    // complete, not when just the touched cell has nowhere to grow.
    EXPECT_EQ(r.activeCells(), 4);
    EXPECT_EQ(r.enemy->numberOfFans, 0);
}

// Floating crew: taken while there is room, also in a fight; left afloat at full capacity.
struct UnitCase {
    const char* name;
    std::vector<int> active;
    int crew;
    // Written straight to the enemy before the contact. The crew is full when its number equals
    // this.
    int availableCapacity;
    bool inFight;
    bool taken;
};
// GoogleTest finds this overload through the argument's type and prints the case by its name
// instead of its raw bytes.
void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << c.name;
}

class UnitContact : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitContact, TakesTheUnitWhileThereIsRoom) {
    const UnitCase& c = GetParam();
    EnemyScene scene(Plan(c.active, c.crew));
    auto& r = scene.rig();
    r.enemy->availableCapacity = c.availableCapacity;
    scene.Anchor(r);
    scene.Settle();
    if (c.inFight) {
        // Puts the player 0.8 in front of the enemy, along -x, which must start a fight. The unit
        // then comes from the right edge, a different side.
        scene.MoveTo(*scene.playerRoot, r.position() + glm::vec3(-0.8f, 0.0f, 0.0f));
        ASSERT_TRUE(r.enemy->IsInCombat());
    }
    FloatingUnit& unit = *scene.units[0];
    scene.MoveTo(unit.gameObject(), scene.EdgePoint(r, 0, {0, 1}));
    EXPECT_EQ(!unit.gameObject().activeSelf(), c.taken);
    // The counter and the crew seen on deck have to agree, whether the unit was taken or left.
    EXPECT_EQ(r.enemy->capacity, c.crew + (c.taken ? 1 : 0));
    EXPECT_EQ(r.crewOnDeck(), c.crew + (c.taken ? 1 : 0));
    // The plain products are expected only outside a fight. With one crew member and one taken
    // aboard they are 2 * 5 = 10 health and 2 * 4 = 8 damage.
    if (c.taken && !c.inFight) {
        EXPECT_EQ(r.enemy->Health(), r.enemy->capacity * r.enemy->healthFactor);
        EXPECT_EQ(r.enemy->Damage(), r.enemy->capacity * r.enemy->damageFactor);
    }
}

INSTANTIATE_TEST_SUITE_P(EnemyRaftGrid, UnitContact,
                         ::testing::Values(UnitCase{"Roaming", {0}, 1, 4, false, true},
                                           UnitCase{"InAFight", {0}, 1, 4, true, true},
                                           UnitCase{"FullCrew", {0}, 4, 4, false, false},
                                           UnitCase{"FullCrewInAFight", {0}, 4, 4, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Placement order: the touching cell's slots, then the first non-full active neighbour, then the
// first non-full active cell of the raft's list.
TEST(EnemyRaftGrid, AUnitGoesToTheTouchingCellThenANeighbourThenTheRaft) {
    EnemyScene scene(Plan({0, 1, 3}, 4));
    auto& r = scene.rig();
    // Room for three cells of 4, so the raft as a whole accepts units although cell 0 is full.
    r.enemy->availableCapacity = 12;
    scene.Anchor(r);
    scene.Settle();
    // The whole crew must sit in cell 0, or the first unit would stay there and not move on to a
    // neighbour.
    ASSERT_EQ(r.cell(0).occupied(), 4);

    // Cell 0 is full: its first active neighbour with room is cell 1.
    scene.MoveTo(scene.units[0]->gameObject(), scene.EdgePoint(r, 0, {-1, 0}));
    EXPECT_EQ(r.cell(kRight).occupied(), 1);

    // Fill cell 1, then touch cell 1 again: its active neighbours 0 and 3 ... 0 is full, 3 is not.
    for (int i = 1; i < 4; ++i) r.cell(kRight).slots[static_cast<std::size_t>(i)]->SetActive(true);
    // Slots switched on by hand bypass the pickup, so the counter is brought in line: 4 in cell 0
    // and 4 in cell 1. The next unit makes it 9.
    r.enemy->capacity = 8;
    scene.MoveTo(scene.units[1]->gameObject(), scene.EdgePoint(r, kRight, {-1, 0}));
    EXPECT_EQ(r.cell(3).occupied(), 1);
    EXPECT_EQ(r.enemy->capacity, 9);
}

TEST(EnemyRaftGrid, ABarrelExplodesOnContact) {
    EnemyScene scene(Plan());
    auto& r = scene.rig();
    scene.Anchor(r);
    scene.Settle();
    scene.MoveTo(scene.barrel->gameObject(), scene.EdgePoint(r, 0, {0, 1}));
    EXPECT_FALSE(scene.barrel->barrel->activeSelf()) << "the model is hidden while it explodes";
    // With its collider off the barrel cannot touch anything a second time while it explodes.
    EXPECT_FALSE(scene.barrel->m_collider->enabled());
    // The explosion does not cost the raft its cell.
    EXPECT_EQ(r.activeCells(), 1);
}

// Special kinds by code, as a raft build gives them: the tower and the tent refresh damage or
// health with the factor as it is, and add no places.
struct SpecialCase {
    // The code given to TurnOnSpecialPart. Both 7 and 0 show the red turret.
    int type;
    Piece shown;
    int fans, towers, tents;
};

class SpecialPart : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialPart, ShowsTheObjectAndCountsIt) {
    const SpecialCase& c = GetParam();
    EnemyScene scene(Plan({0, 1}, 3));
    auto& r = scene.rig();
    scene.Anchor(r);
    scene.Settle();
    Enemy& e = *r.enemy;
    // Brings damage and health to 1, so that a refresh stands out. With 3 crew a tower sets damage
    // to 3 * 4 = 12 and a tent sets health to 3 * 5 = 15, while the value not refreshed stays at
    // 1.
    e.stats = {1, 0, 1, 1.0f};
    r.cell(1).part->TurnOnSpecialPart(c.type);

    for (Piece p : enemy_test::kAllPieces) {
        if (p == Piece::Regular) continue;
        EXPECT_EQ(r.cell(1).specials[static_cast<std::size_t>(p)]->activeSelf(), p == c.shown)
            << enemy_test::TypeOf(p);
    }
    EXPECT_EQ(e.numberOfFans, c.fans);
    EXPECT_EQ(e.numberOfTowers, c.towers);
    EXPECT_EQ(e.numberOfTents, c.tents);
    // Two cells of 4 places. Unlike a tower or tent picked up from the water, one switched on by
    // code leaves this number alone.
    EXPECT_EQ(e.availableCapacity, 8);
    EXPECT_EQ(e.damageFactor, 4);
    EXPECT_EQ(e.healthFactor, 5);
    EXPECT_EQ(e.Damage(), c.towers ? 3 * 4 : 1);
    EXPECT_EQ(e.Health(), c.tents ? 3 * 5 : 1);
    engine::GameObject* shown = r.cell(1).specials[static_cast<std::size_t>(c.shown)];
    // A turret switched on by its code is also entered in the list of its colour, which
    // TurnOnOneOfTheTurrets does not do.
    EXPECT_EQ(Holds(e.greenTurrets, shown), c.shown == Piece::GreenTurret);
    EXPECT_EQ(Holds(e.blueTurrets, shown), c.shown == Piece::BlueTurret);
    EXPECT_EQ(Holds(e.redTurrets, shown), c.shown == Piece::RedTurret);
}

INSTANTIATE_TEST_SUITE_P(
    EnemyRaftGrid, SpecialPart,
    ::testing::Values(SpecialCase{1, Piece::GreenTurret, 0, 0, 0}, SpecialCase{2, Piece::Fan, 1, 0, 0},
                      SpecialCase{3, Piece::Magnet, 0, 0, 0}, SpecialCase{4, Piece::BlueTurret, 0, 0, 0},
                      SpecialCase{5, Piece::Tower, 0, 1, 0}, SpecialCase{6, Piece::Tent, 0, 0, 1},
                      SpecialCase{7, Piece::RedTurret, 0, 0, 0}, SpecialCase{0, Piece::RedTurret, 0, 0, 0}),
    [](const auto& info) { return "Type" + std::to_string(info.param.type); });

TEST(EnemyRaftGrid, OneOfTheTurretsShowsOneTurretWithoutRegisteringIt) {
    EnemyScene scene(Plan(AllCells()));
    auto& r = scene.rig();
    scene.Settle();
    for (auto& cell : r.cells) {
        // Which of the three appears is left open, so the test counts the turrets that show
        // instead of naming one.
        cell.part->TurnOnOneOfTheTurrets();
        int shown = 0;
        for (Piece p : {Piece::GreenTurret, Piece::BlueTurret, Piece::RedTurret})
            shown += cell.specials[static_cast<std::size_t>(p)]->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
    // Six turrets are showing by now, one on each cell, yet the enemy counts none of them.
    EXPECT_EQ(r.enemy->GetNumberOfAvailableTurrets(), 0);
}

// A rebuilt raft starts from plain cells: a cell going off sends its crew home and off, drops the
// tower's extra slots and switches every special object off.
TEST(EnemyRaftGrid, ACellThatGoesOffIsPlainAgain) {
    EnemyScene scene(Plan({0}, 1));
    auto& r = scene.rig();
    scene.Anchor(r);
    scene.Settle();
    scene.MoveTo(scene.piece(Piece::Tower).gameObject(), scene.EdgePoint(r, 0, {0, 1}));
    auto& cell = r.cell(kRight);
    ASSERT_TRUE(cell.active());
    ASSERT_EQ(cell.part->units.size(), 8u);
    // Code 4 adds the blue turret to a cell that already has a tower, so more than one special
    // object has to go off later.
    cell.part->TurnOnSpecialPart(4);
    // Takes the units 0, 2 and 4: two of the cell's own slots and the first extra one, so both
    // kinds have crew to send home.
    for (int i = 0; i < 3; ++i) cell.part->units[static_cast<std::size_t>(i * 2)]->SetActive(true);
    scene.Seconds(2.0);  // the crew wanders off its starting spots
    // Makes sure that at least one of them has left its place. Otherwise the later check of the
    // starting positions would pass without anything being sent home.
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
        const auto& u = *cell.part->units[static_cast<std::size_t>(i * 2)]->GetComponent<EnemyUnit>();
        moved = moved || u.transform().localPosition() != u.startingPosition;
    }
    EXPECT_TRUE(moved);

    r.enemy->DisableAllExtraRafts();

    EXPECT_FALSE(cell.active());
    for (Piece p : enemy_test::kAllPieces) {
        if (p == Piece::Regular) continue;
        EXPECT_FALSE(cell.specials[static_cast<std::size_t>(p)]->activeSelf());
    }
    // Only the cell's own four slots stay in the list.
    EXPECT_EQ(cell.part->units.size(), 4u);
    // Walks the two holders and not the part's list, because that list has already dropped the
    // extra slots, and they must be reset as well.
    for (auto* holder : {&cell.slots, &cell.extraSlots})
        for (engine::GameObject* slot : *holder) {
            EXPECT_FALSE(slot->activeSelf()) << slot->name();
            EXPECT_EQ(slot->transform().localPosition(), slot->GetComponent<EnemyUnit>()->startingPosition);
            // No walking target may be left over for the cell's next life.
            EXPECT_EQ(slot->GetComponent<EnemyUnit>()->currentMovementPoint, nullptr);
        }

    // A second tower life gives the cell its four extra slots once more, not twice.
    scene.MoveTo(scene.piece(Piece::Tower, 1).gameObject(), scene.EdgePoint(r, 0, {0, 1}));
    EXPECT_EQ(cell.part->units.size(), 8u);
}

TEST(EnemyRaftGrid, EdgesFollowTheCellsThatComeAndGo) {
    EnemyScene scene(Plan({0}, 1));
    auto& r = scene.rig();
    scene.Anchor(r);
    scene.Settle();
    auto& home = r.cell(0);
    EXPECT_TRUE(home.rightFence->activeSelf());
    EXPECT_TRUE(home.corners[3]->activeSelf());  // up right

    // Switched on directly, and no frame runs before the checks, so the fences and corners of both
    // cells must follow at once.
    r.cell(kRight).object->SetActive(true);
    EXPECT_FALSE(home.rightFence->activeSelf());
    EXPECT_FALSE(home.corners[1]->activeSelf());  // bottom right
    EXPECT_FALSE(home.corners[3]->activeSelf());
    // A corner on the far side from the new cell stays.
    EXPECT_TRUE(home.corners[0]->activeSelf());
    // The shared edge loses its fence on both sides, and the raft's right border moves to the new
    // cell.
    EXPECT_FALSE(r.cell(kRight).leftFence->activeSelf());
    EXPECT_TRUE(r.cell(kRight).rightFence->activeSelf());
}

TEST(EnemyRaftGrid, WanderingTakesTheFirstActiveNeighbourOtherThanTheOneBefore) {
    EnemyScene scene(Plan({0, 1, 2}, 1));
    auto& r = scene.rig();
    scene.Settle();
    EnemyRaftPart& home = *r.cell(0).part;
    EnemyRaftPart* a = r.cell(kRight).part;
    EnemyRaftPart* b = r.cell(kBack).part;
    // Asked five times, since a random choice could hit the right neighbour once by luck.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(home.GetNextNeighbour(a), b);
    EXPECT_EQ(home.GetNextNeighbour(b), a);
    // With no cell before, the first active neighbour in wiring order is taken, which is cell 1.
    EXPECT_EQ(home.GetNextNeighbour(nullptr), a);

    r.cell(kBack).object->SetActive(false);
    EXPECT_EQ(home.GetNextNeighbour(a), a) << "the one before, when it is the only one";
    r.cell(kRight).object->SetActive(false);
    // With every neighbour off the result is null, even though a previous cell is given, so
    // callers have to expect it.
    EXPECT_EQ(home.GetNextNeighbour(a), nullptr);
}

}  // namespace
