// Crew picked up through real contacts: which slot a floating unit takes (the touching cell, a
// neighbour, anywhere on the raft), refusals, extra slots of towers and tents, and wandering.
#include <gtest/gtest.h>

#include <set>

#include "engine/Haptics.h"
#include "fixtures/RaftTemplate.h"

namespace {

using raft_test::Piece;
using raft_test::RaftLayout;
using raft_test::RaftScene;

constexpr glm::ivec2 kRight{0, 1}, kFront{-1, 0};

std::vector<bool> Occupied(const std::vector<engine::GameObject*>& slots) {
    std::vector<bool> out;
    for (const engine::GameObject* s : slots) out.push_back(s->activeSelf());
    return out;
}

// A row of cells along z: 0, 1, 2, ... with the given ones on board and crew.
RaftLayout Row(int n, std::vector<int> active, std::vector<glm::ivec2> crew) {
    RaftLayout setup;
    for (int k = 0; k < n; ++k) setup.cells.push_back({0, k});
    setup.active = std::move(active);
    setup.crew = std::move(crew);
    return setup;
}

TEST(CrewPlacement, UnitTakesTheFirstFreeSlotOfTheTouchingCell) {
    RaftScene raft(Row(1, {0}, {{0, 1}}));
    raft.Frames(2);
    ASSERT_EQ(raft.player->Health(), 5);
    raft.runtime().services().haptics().ClearRecord();
    FloatingUnit& floating = *raft.units[1];  // kind 2
    ASSERT_EQ(floating.type, 2);

    raft.MoveTo(floating.gameObject(), raft.EdgePoint(0, kRight));

    EXPECT_EQ(Occupied(raft.cell(0).slots), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(raft.player->capacity, 2);
    EXPECT_EQ(raft.player->Health(), 10);
    EXPECT_EQ(raft.player->Damage(), 8);
    // Kind 2 shows the second character model.
    engine::GameObject& slot = *raft.cell(0).slots[1];
    EXPECT_FALSE(slot.GetComponent<Unit>()->character1->activeSelf());
    EXPECT_TRUE(slot.GetComponent<Unit>()->character2->activeSelf());
    EXPECT_FALSE(floating.gameObject().activeSelf());
    EXPECT_EQ(raft.unitPickupAudio->playCount(), 1u);
    EXPECT_EQ(raft.runtime().services().haptics().played(),
              std::vector<engine::HapticPulse>{engine::HapticPulse::RigidImpact});
}

TEST(CrewPlacement, FullCellPassesTheUnitToItsFirstNonFullActiveNeighbour) {
    // The touched cell's neighbours in wiring order: inactive, full, not full, not full. The
    // raft's own cell order would pick the left cell (3) first; the neighbour order picks the back (7).
    RaftLayout setup;
    setup.cells = raft_test::Grid(3, 3);
    setup.active = {4, 5, 7, 3};
    setup.crew = {{4, 4}, {5, 4}, {7, 1}, {3, 1}};
    setup.wiringOrder = {4, 1, 5, 7, 3, 0, 2, 6, 8};
    RaftScene raft(setup);
    raft.Frames(2);
    raft.MoveTo(raft.units[0]->gameObject(), raft.EdgePoint(4, kFront));

    EXPECT_EQ(Occupied(raft.cell(7).slots), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Occupied(raft.cell(3).slots), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(raft.player->capacity, 11);
    EXPECT_FALSE(raft.units[0]->gameObject().activeSelf());
}

TEST(CrewPlacement, WithAllActiveNeighboursFullTheRaftsCellOrderDecides) {
    // Cells 0 1 2 3 in a row; the unit touches cell 0, whose only neighbour (1) is full.
    // The player's list puts cell 3 before cell 2, so the unit lands on cell 3, far away.
    RaftLayout setup = Row(4, {0, 1, 2, 3}, {{0, 4}, {1, 4}, {2, 3}, {3, 1}});
    setup.playerOrder = {0, 1, 3, 2};
    RaftScene raft(setup);
    raft.Frames(2);
    raft.MoveTo(raft.units[0]->gameObject(), raft.EdgePoint(0, kFront));

    EXPECT_EQ(Occupied(raft.cell(3).slots), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Occupied(raft.cell(2).slots), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(raft.player->capacity, 13);
}

TEST(CrewPlacement, FullSingleCellWithPlacesToSpareButNoSlotPlacesNothingAndConsumesTheUnit) {
    // A template that offers more places than slots: the pickup is taken, nobody is placed.
    RaftLayout setup = Row(2, {0}, {{0, 4}});
    setup.availableCapacity = 8;
    RaftScene raft(setup);
    raft.Frames(2);
    raft.MoveTo(raft.units[0]->gameObject(), raft.EdgePoint(0, kFront));

    EXPECT_EQ(raft.player->capacity, 4);
    EXPECT_FALSE(raft.units[0]->gameObject().activeSelf());
    EXPECT_EQ(raft.unitPickupAudio->playCount(), 1u);
    for (const auto* slot : raft.cell(1).slots) EXPECT_FALSE(slot->activeSelf());
}

TEST(CrewPlacement, FullRaftRefusesTheUnitWhichStaysOnTheWater) {
    RaftScene raft(Row(1, {0}, {{0, 4}}));
    raft.Frames(2);
    ASSERT_TRUE(raft.player->CheckIfCapacityFull());
    raft.runtime().services().haptics().ClearRecord();
    engine::GameObject& unit = raft.units[0]->gameObject();
    const glm::vec3 at = raft.EdgePoint(0, kFront);

    raft.MoveTo(unit, at);

    EXPECT_TRUE(unit.activeSelf());
    EXPECT_EQ(unit.transform().position(), at);
    EXPECT_EQ(raft.player->capacity, 4);
    EXPECT_EQ(raft.cannotCollectUnitAudio->playCount(), 1u);
    EXPECT_EQ(raft.unitPickupAudio->playCount(), 0u);
    EXPECT_EQ(raft.runtime().services().haptics().played(),
              std::vector<engine::HapticPulse>{engine::HapticPulse::SoftImpact});
}

TEST(CrewPlacement, UnitTouchingTheRaftDuringAFightIsIgnored) {
    RaftScene raft(Row(1, {0}, {{0, 1}}));
    raft.Frames(2);
    raft.player->isInCombat = true;
    raft.runtime().services().haptics().ClearRecord();
    engine::GameObject& unit = raft.units[0]->gameObject();

    raft.MoveTo(unit, raft.EdgePoint(0, kFront));

    EXPECT_TRUE(unit.activeSelf());
    EXPECT_EQ(raft.player->capacity, 1);
    EXPECT_EQ(raft.unitPickupAudio->playCount(), 0u);
    EXPECT_EQ(raft.cannotCollectUnitAudio->playCount(), 0u);
    EXPECT_TRUE(raft.runtime().services().haptics().played().empty());
}

class ExtraSlots : public ::testing::TestWithParam<Piece> {};

TEST_P(ExtraSlots, TowerAndTentCellsAppendTheirExtraSlotsAndTakeCrewInThem) {
    RaftLayout setup = Row(2, {0}, {{0, 4}});
    setup.floatingUnits = 5;
    RaftScene raft(setup);
    raft.Frames(2);
    raft.MoveTo(raft.pieces[static_cast<std::size_t>(GetParam())][0]->gameObject(),
                raft.EdgePoint(0, kRight));
    raft_test::Cell& grown = raft.cell(1);
    ASSERT_TRUE(grown.active());

    std::vector<engine::GameObject*> expected = grown.slots;
    expected.insert(expected.end(), grown.extraSlots.begin(), grown.extraSlots.end());
    EXPECT_EQ(grown.part->units, expected);
    EXPECT_EQ(raft.player->availableCapacity, 12);

    // Five more crew: the full first cell passes them on; the fifth takes the first extra slot.
    for (int i = 0; i < 5; ++i)
        raft.MoveTo(raft.units[static_cast<std::size_t>(i)]->gameObject(), raft.EdgePoint(0, kFront));
    EXPECT_EQ(Occupied(grown.part->units),
              (std::vector<bool>{true, true, true, true, true, false, false, false}));
    EXPECT_EQ(raft.player->capacity, 9);
}

INSTANTIATE_TEST_SUITE_P(TowerAndTent, ExtraSlots, ::testing::Values(Piece::Tower, Piece::Tent),
                         [](const ::testing::TestParamInfo<Piece>& info) {
                             return std::string(raft_test::NameOf(info.param));
                         });

// Wandering: which neighbour a crew member moves to from a cell.
class Wandering : public ::testing::Test {
protected:
    // A plus-shaped raft around the centre 4; the neighbours wired front, left, right, back.
    RaftScene Raft(std::vector<int> active) {
        RaftLayout setup;
        setup.cells = raft_test::Grid(3, 3);
        setup.active = std::move(active);
        setup.crew = {{setup.active.front(), 1}};
        return RaftScene(setup);
    }
};

TEST_F(Wandering, WithoutAPreviousCellTheFirstActiveNeighbourIsTaken) {
    RaftScene raft = Raft({4, 5, 7});
    raft.Frames(1);
    engine::Random before = raft.runtime().services().random();
    EXPECT_EQ(raft.cell(4).part->GetNextNeighbour(nullptr), raft.cell(5).part);
    // No draw is made.
    EXPECT_EQ(raft.runtime().services().random().NextU32(), before.NextU32());
    EXPECT_EQ(raft.cell(1).part->GetNextNeighbour(nullptr), raft.cell(4).part);
    EXPECT_EQ(raft.cell(0).part->GetNextNeighbour(nullptr), nullptr);  // its neighbours 1 and 3 are off
}

TEST_F(Wandering, WithThePreviousCellAsTheOnlyActiveNeighbourItIsTakenAfterAllDraws) {
    RaftScene raft = Raft({4, 5});
    raft.Frames(1);
    RaftPart& centre = *raft.cell(4).part;
    const int n = static_cast<int>(centre.neighbourRaftParts.size());
    ASSERT_EQ(n, 4);
    engine::Random expected = raft.runtime().services().random();
    for (int i = 0; i < 2 * n; ++i) expected.Range(0, n);  // n tries, then one draw per entry scanned

    EXPECT_EQ(centre.GetNextNeighbour(raft.cell(5).part), raft.cell(5).part);
    EXPECT_EQ(raft.runtime().services().random().NextU32(), expected.NextU32());
}

TEST_F(Wandering, WithAPreviousCellAnotherActiveNeighbourIsDrawn) {
    RaftScene raft = Raft({4, 1, 5, 7});
    raft.Frames(1);
    RaftPart& centre = *raft.cell(4).part;
    std::set<RaftPart*> seen;
    for (int i = 0; i < 200; ++i) {
        RaftPart* next = centre.GetNextNeighbour(raft.cell(5).part);
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, raft.cell(5).part);
        EXPECT_TRUE(next->gameObject().activeSelf());
        seen.insert(next);
    }
    EXPECT_EQ(seen, (std::set<RaftPart*>{raft.cell(1).part, raft.cell(7).part}));
}

TEST_F(Wandering, CrewWalkBetweenTheSpotsOfTheirCellAndItsNeighbours) {
    RaftScene raft = Raft({4, 5});
    raft.Frames(1);
    ASSERT_EQ(raft.cell(4).part->unitMovementPoints.size(), 2u);
    Unit& unit = *raft.cell(4).slots[0]->GetComponent<Unit>();
    std::set<RaftPart*> visited;
    for (int i = 0; i < 1200; ++i) {
        raft.Frames(1);
        visited.insert(unit.raftParent);
        ASSERT_TRUE(unit.raftParent == raft.cell(4).part || unit.raftParent == raft.cell(5).part);
    }
    EXPECT_EQ(visited.size(), 2u);
    // It stays a child of its own slot's cell while it walks.
    EXPECT_EQ(unit.transform().parent()->parent(), &raft.cell(4).object->transform());
}

}  // namespace
