// Growth of the player's raft through real trigger contacts: every piece kind, the choice of the
// neighbour cell, fences and corner splashes, a raft with no free neighbour, barrels.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Haptics.h"
#include "fixtures/RaftTemplate.h"

namespace {

using raft_test::Piece;
using raft_test::RaftLayout;
using raft_test::RaftScene;

constexpr glm::ivec2 kRight{0, 1}, kLeft{0, -1}, kBack{1, 0}, kFront{-1, 0};

RaftGenerator::Kind KindOf(Piece p) {
    switch (p) {
        case Piece::Regular:
            return RaftGenerator::Kind::Regular;
        case Piece::Magnet:
            return RaftGenerator::Kind::Magnet;
        case Piece::Fan:
            return RaftGenerator::Kind::Fan;
        case Piece::Tower:
            return RaftGenerator::Kind::Tower;
        case Piece::Tent:
            return RaftGenerator::Kind::Tent;
        case Piece::GreenTurret:
            return RaftGenerator::Kind::GreenTurret;
        case Piece::BlueTurret:
            return RaftGenerator::Kind::BlueTurret;
        case Piece::RedTurret:
            return RaftGenerator::Kind::RedTurret;
    }
    return RaftGenerator::Kind::Regular;
}

int Count(const std::vector<engine::HapticPulse>& pulses, engine::HapticPulse p) {
    return static_cast<int>(std::count(pulses.begin(), pulses.end(), p));
}

using raft_test::CentreOnly;

struct EdgeState {
    bool left, right, front, back, bottomLeft, bottomRight, upLeft, upRight;
};

void ExpectEdges(const raft_test::Cell& c, const EdgeState& e, const char* which) {
    SCOPED_TRACE(which);
    EXPECT_EQ(c.leftFence->activeSelf(), e.left);
    EXPECT_EQ(c.rightFence->activeSelf(), e.right);
    EXPECT_EQ(c.frontFence->activeSelf(), e.front);
    EXPECT_EQ(c.backFence->activeSelf(), e.back);
    EXPECT_EQ(c.bottomLeft->activeSelf(), e.bottomLeft);
    EXPECT_EQ(c.bottomRight->activeSelf(), e.bottomRight);
    EXPECT_EQ(c.upLeft->activeSelf(), e.upLeft);
    EXPECT_EQ(c.upRight->activeSelf(), e.upRight);
}

class GrowthByKind : public ::testing::TestWithParam<Piece> {};

TEST_P(GrowthByKind, PieceTouchingTheCentreFromTheRightAttachesTheRightCellAsItsKind) {
    const Piece kind = GetParam();
    RaftScene raft(CentreOnly());
    raft.Frames(2);
    ASSERT_EQ(raft.player->Health(), 5);
    raft.runtime().services().haptics().ClearRecord();
    const int centre = 4, right = raft.CellAt({0, 1});
    engine::GameObject& piece = raft.pieces[static_cast<std::size_t>(kind)][0]->gameObject();

    raft.MoveTo(piece, raft.EdgePoint(centre, kRight));

    // Exactly the right neighbour joined, named by its place among the cells.
    EXPECT_EQ(raft.ActiveIndices(), (std::vector<int>{centre, right}));
    EXPECT_EQ(raft.cell(right).object->name(), "Raft 6");
    for (Piece p : raft_test::kAllPieces) {
        if (p == Piece::Regular) continue;
        EXPECT_EQ(raft.cell(right).specials[static_cast<std::size_t>(p)]->activeSelf(), p == kind)
            << raft_test::NameOf(p);
        EXPECT_FALSE(raft.cell(centre).specials[static_cast<std::size_t>(p)]->activeSelf());
    }

    // Fences only on open edges, splashes only where two open edges meet.
    ExpectEdges(raft.cell(centre), {true, false, true, true, true, false, true, false}, "old cell");
    ExpectEdges(raft.cell(right), {false, true, true, true, false, true, false, true}, "new cell");

    // The piece left the water into its kind's pool, with a pulse and the pickup sound.
    EXPECT_FALSE(piece.activeSelf());
    EXPECT_EQ(piece.transform().parent(), raft.piecePark);
    const auto& pool = raft.generator->PoolOf(KindOf(kind));
    EXPECT_NE(std::find(pool.begin(), pool.end(), &piece), pool.end());
    EXPECT_EQ(Count(raft.runtime().services().haptics().played(), engine::HapticPulse::RigidImpact), 1);
    EXPECT_EQ(raft.raftPickupAudio->playCount(), 1u);

    // The raft follows: places, box, kind counters and factors.
    const bool extraCrew = kind == Piece::Tower || kind == Piece::Tent;
    Player& player = *raft.player;
    EXPECT_EQ(player.availableCapacity, extraCrew ? 12 : 8);
    EXPECT_EQ(raft.cell(right).part->units.size(), extraCrew ? 8u : 4u);
    EXPECT_EQ(player.numberOfFans, kind == Piece::Fan ? 1 : 0);
    EXPECT_EQ(raft.movement->numberOfFans, kind == Piece::Fan ? 1 : 0);
    EXPECT_EQ(player.numberOfTowers, kind == Piece::Tower ? 1 : 0);
    EXPECT_EQ(player.numberOfTents, kind == Piece::Tent ? 1 : 0);
    // One tower at level 0 brings the damage factor down to trunc(1.5) at once.
    EXPECT_EQ(player.damageFactor, kind == Piece::Tower ? 1 : 4);
    EXPECT_EQ(player.Damage(), kind == Piece::Tower ? 1 : 4);
    // The tent's factor is raised after the refresh, so the health shown is still the old one.
    EXPECT_EQ(player.healthFactor, kind == Piece::Tent ? 6 : 5);
    EXPECT_EQ(player.Health(), 5);
    EXPECT_EQ(player.greenTurrets.size(), kind == Piece::GreenTurret ? 1u : 0u);
    EXPECT_EQ(player.blueTurrets.size(), kind == Piece::BlueTurret ? 1u : 0u);
    EXPECT_EQ(player.redTurrets.size(), kind == Piece::RedTurret ? 1u : 0u);
    const glm::vec3 box = raft.colliderCreator->m_collider->size();
    EXPECT_NEAR(box.z, 2.0f * raft_test::kSpacing + 0.5f, 1e-5f);
    EXPECT_NEAR(box.x, raft_test::kSpacing + 0.5f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, GrowthByKind, ::testing::ValuesIn(raft_test::kAllPieces),
                         [](const ::testing::TestParamInfo<Piece>& info) {
                             return std::string(raft_test::NameOf(info.param));
                         });

TEST(RaftGrowth, TentShowsInTheHealthFromTheNextRefreshOn) {
    RaftScene raft(CentreOnly());
    raft.Frames(2);
    raft.MoveTo(raft.pieces[static_cast<int>(Piece::Tent)][0]->gameObject(), raft.EdgePoint(4, kFront));
    ASSERT_EQ(raft.player->Health(), 5);
    raft.player->RefreshHealth();
    EXPECT_EQ(raft.player->Health(), 6);
}

// The nearest free neighbour wins only against the reference distance of the first entry of the
// neighbour list, even when that entry is an occupied cell.
struct ChoiceCase {
    const char* name;
    std::vector<glm::ivec2> alsoOnBoard;  // besides the centre
    std::vector<glm::ivec2> wiring;       // the centre's neighbours in wiring order
    glm::ivec2 touchFrom;
    glm::ivec2 expected;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class NeighbourChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(NeighbourChoice, FollowsTheListAndTheFirstEntrysDistance) {
    const ChoiceCase& c = GetParam();
    RaftLayout setup = CentreOnly();
    auto index = [&](glm::ivec2 g) {
        for (std::size_t i = 0; i < setup.cells.size(); ++i)
            if (setup.cells[i] == g) return static_cast<int>(i);
        return -1;
    };
    for (glm::ivec2 g : c.alsoOnBoard) setup.active.push_back(index(g));
    // The connector's list decides the order of every neighbour list: the centre's neighbours
    // in the case's order, then the corners.
    setup.wiringOrder = {4};
    for (glm::ivec2 g : c.wiring) setup.wiringOrder.push_back(index(g));
    for (int corner : {0, 2, 6, 8}) setup.wiringOrder.push_back(corner);
    RaftScene raft(setup);
    raft.Frames(2);
    std::vector<engine::GameObject*> expectedOrder;
    for (glm::ivec2 g : c.wiring) expectedOrder.push_back(raft.cell(raft.CellAt(g)).object);
    ASSERT_EQ(raft.cell(4).part->neighbourRaftParts, expectedOrder);

    raft.MoveTo(raft.pieces[0][0]->gameObject(), raft.EdgePoint(4, c.touchFrom));

    EXPECT_TRUE(raft.cell(raft.CellAt(c.expected)).active());
    EXPECT_EQ(raft.ActiveCells(), 2 + static_cast<int>(c.alsoOnBoard.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NeighbourChoice,
    ::testing::Values(
        // Touched from the right: right 0.41 away, front and back 0.75, left 0.97.
        ChoiceCase{"NearestOfAllFree", {}, {kLeft, kRight, kFront, kBack}, kRight, kRight},
        ChoiceCase{"NearestLaterInTheList", {}, {kLeft, kBack, kFront, kRight}, kFront, kFront},
        // The occupied first entry (0.41) keeps the reference: the first free entry after it
        // stands in, and nothing farther than 0.41 replaces it, though the back is nearer.
        ChoiceCase{"OccupiedFirstEntryLeft", {kRight}, {kRight, kLeft, kBack, kFront}, kRight, kLeft},
        ChoiceCase{"OccupiedFirstEntryBack", {kRight}, {kRight, kBack, kLeft, kFront}, kRight, kBack},
        // A free first entry far away is replaced by any nearer free one.
        ChoiceCase{"FreeFirstEntryFar", {kRight}, {kLeft, kRight, kFront, kBack}, kRight, kFront}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(RaftGrowth, TieBetweenEqualNeighboursKeepsTheEarlierEntry) {
    // Touched exactly between front and back (from the left side), both free and equally far.
    for (bool backFirst : {false, true}) {
        RaftLayout setup = CentreOnly();
        setup.active = {4, 5};  // the right cell is on board
        setup.wiringOrder = backFirst ? std::vector<int>{4, 5, 7, 1, 3, 0, 2, 6, 8}
                                      : std::vector<int>{4, 5, 1, 7, 3, 0, 2, 6, 8};
        RaftScene raft(setup);
        raft.Frames(2);
        // Left is 0.41 away from the contact and would win; take it first so only front and back remain.
        raft.MoveTo(raft.pieces[0][0]->gameObject(), raft.EdgePoint(4, kLeft));
        ASSERT_TRUE(raft.cell(3).active());
        raft.MoveTo(raft.pieces[0][1]->gameObject(), raft.EdgePoint(4, kLeft, 0.3f));
        EXPECT_EQ(raft.cell(7).active(), backFirst);
        EXPECT_EQ(raft.cell(1).active(), !backFirst);
    }
}

TEST(RaftGrowth, PieceWithNoFreeNeighbourIsStillCollected) {
    RaftLayout setup = CentreOnly();
    setup.active = {4, 1, 3, 5, 7};  // the centre and all four of its neighbours
    RaftScene raft(setup);
    raft.Frames(2);
    raft.runtime().services().haptics().ClearRecord();
    const int available = raft.player->availableCapacity;
    engine::GameObject& piece = raft.pieces[static_cast<int>(Piece::Tower)][0]->gameObject();

    raft.MoveTo(piece, raft.EdgePoint(4, kRight));

    EXPECT_EQ(raft.ActiveCells(), 5);
    EXPECT_EQ(raft.player->availableCapacity, available);
    EXPECT_EQ(raft.player->numberOfTowers, 0);
    EXPECT_FALSE(piece.activeSelf());
    EXPECT_EQ(raft.raftPickupAudio->playCount(), 1u);
    EXPECT_EQ(Count(raft.runtime().services().haptics().played(), engine::HapticPulse::RigidImpact), 1);
}

TEST(RaftGrowth, PieceTouchingTwoCellsAtOnceAttachesOneCell) {
    RaftLayout setup = CentreOnly();
    setup.active = {4, 5};
    RaftScene raft(setup);
    raft.Frames(2);
    engine::GameObject& piece = raft.pieces[0][0]->gameObject();
    // Right on the seam between the centre and the right cell: inside both triggers.
    raft.MoveTo(piece, raft.cell(4).world() + glm::vec3(0.0f, 0.0f, raft_test::kSpacing * 0.5f));

    EXPECT_EQ(raft.ActiveCells(), 3);
    EXPECT_EQ(raft.player->availableCapacity, 12);
    EXPECT_EQ(raft.raftPickupAudio->playCount(), 1u);
    EXPECT_FALSE(piece.activeSelf());
}

TEST(RaftGrowth, RaftGrowsCellByCellAndEdgesFollow) {
    RaftLayout setup = CentreOnly();
    RaftScene raft(setup);
    raft.Frames(2);
    raft.MoveTo(raft.pieces[0][0]->gameObject(), raft.EdgePoint(4, kRight));  // cell 5
    raft.MoveTo(raft.pieces[0][1]->gameObject(), raft.EdgePoint(5, kBack));   // cell 8
    ASSERT_EQ(raft.ActiveIndices(), (std::vector<int>{4, 5, 8}));
    // The corner cell 8 sits under 5 only; 4 and 8 are diagonal and share no edge.
    ExpectEdges(raft.cell(5), {false, true, true, false, false, false, false, true}, "middle");
    ExpectEdges(raft.cell(8), {true, true, false, true, true, true, false, false}, "corner");
    ExpectEdges(raft.cell(4), {true, false, true, true, true, false, true, false}, "first");
    // A cell still off the raft that was refreshed as a neighbour shows no splash: its fences count as down.
    EXPECT_FALSE(raft.cell(7).bottomLeft->activeSelf());
    EXPECT_EQ(raft.player->availableCapacity, 12);
}

TEST(RaftGrowth, BarrelExplodesAndTheRaftStaysAsItIs) {
    RaftScene raft(CentreOnly());
    raft.Frames(2);
    raft.runtime().services().haptics().ClearRecord();
    engine::GameObject& barrel = raft.barrel->gameObject();

    raft.MoveTo(barrel, raft.EdgePoint(4, kFront));

    EXPECT_EQ(raft.ActiveCells(), 1);
    EXPECT_EQ(raft.player->availableCapacity, 4);
    EXPECT_FALSE(raft.barrel->barrel->activeSelf());
    EXPECT_FALSE(raft.barrel->m_collider->enabled());
    EXPECT_EQ(raft.explosionAudio->playCount(), 1u);
    EXPECT_EQ(raft.runtime().services().haptics().played(),
              std::vector<engine::HapticPulse>{engine::HapticPulse::Failure});
    raft.fixture().Seconds(1.1);
    EXPECT_FALSE(barrel.activeSelf());
    EXPECT_EQ(raft.explosionAudio->playCount(), 1u);
}

TEST(RaftGrowth, WiringFindsGridNeighboursInListOrder) {
    RaftLayout setup;
    setup.cells = raft_test::Grid(2, 3);  // rows x = -1, 0; columns z = -1, 0, 1
    RaftScene raft(setup);
    raft.Frames(1);
    RaftPart& corner = *raft.cell(0).part;  // (-1, -1)
    EXPECT_EQ(corner.rightNeighbour, raft.cell(1).object);
    EXPECT_EQ(corner.backNeighbour, raft.cell(3).object);
    EXPECT_EQ(corner.leftNeighbour, nullptr);
    EXPECT_EQ(corner.frontNeighbour, nullptr);
    EXPECT_EQ(corner.neighbourRaftParts,
              (std::vector<engine::GameObject*>{raft.cell(1).object, raft.cell(3).object}));
    RaftPart& middle = *raft.cell(4).part;  // (0, 0)
    EXPECT_EQ(middle.neighbourRaftParts, (std::vector<engine::GameObject*>{
                                             raft.cell(1).object, raft.cell(3).object, raft.cell(5).object}));
    EXPECT_EQ(middle.frontNeighbour, raft.cell(1).object);
    EXPECT_EQ(middle.leftNeighbour, raft.cell(3).object);
    EXPECT_EQ(middle.rightNeighbour, raft.cell(5).object);
    EXPECT_EQ(raft.cell(5).object->name(), "Raft 6");
    EXPECT_EQ(RaftPart::GetRaftName(*raft.cell(5).object), "6");
    RaftConnector& connector = *raft.root->GetComponent<RaftConnector>();
    EXPECT_FALSE(connector.enabled());
    // Enabled once more, it wires the same lists again.
    connector.SetEnabled(true);
    EXPECT_EQ(middle.neighbourRaftParts, (std::vector<engine::GameObject*>{
                                             raft.cell(1).object, raft.cell(3).object, raft.cell(5).object}));
    EXPECT_FALSE(connector.enabled());
}

TEST(RaftGrowth, CellNumberIsTheSecondWordOfTheName) {
    engine::Runtime runtime;
    engine::GameObject& o = runtime.activeScene().CreateObject("Raft 12");
    EXPECT_EQ(RaftPart::GetRaftName(o), "12");
    o.SetName("Raft 3 spare");
    EXPECT_EQ(RaftPart::GetRaftName(o), "3");
    o.SetName("Raft");
    EXPECT_EQ(RaftPart::GetRaftName(o), "");
}

}  // namespace
