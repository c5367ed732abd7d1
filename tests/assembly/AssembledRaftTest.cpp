// The player's raft template made by the assembly tools plays like the hand-built one: the same
// pieces and crew, touching the same cells through the physics, grow both rafts alike. And the
// full grid of a level scene: 380 cells, named, wired and dressed, with only the starting cell on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "assembly/AssembledRaft.h"

namespace {

using assembly_test::AssembledRaft;
using assembly_test::AssemblyPlan;
using raft_test::Piece;
using raft_test::RaftScene;

constexpr glm::ivec2 kRight{0, 1}, kLeft{0, -1}, kBack{1, 0}, kFront{-1, 0};

// What a player sees of a raft: the cells on board with their kind, edges and crew, and the raft's
// counts and stats.
std::string Describe(RaftScene& r) {
    std::ostringstream out;
    for (const raft_test::Cell& c : r.cells) {
        if (!c.active()) continue;
        out << c.object->name() << " (" << c.grid.x << "," << c.grid.y << ")";
        for (Piece p : raft_test::kAllPieces)
            if (const engine::GameObject* s = c.specials[static_cast<std::size_t>(p)]; s && s->activeSelf())
                out << " " << raft_test::NameOf(p);
        out << " fences ";
        for (const engine::GameObject* f : {c.leftFence, c.rightFence, c.frontFence, c.backFence})
            out << (f->activeSelf() ? '#' : '.');
        out << " corners ";
        for (const engine::GameObject* f : {c.bottomLeft, c.bottomRight, c.upLeft, c.upRight})
            out << (f->activeSelf() ? '*' : '.');
        out << " crew";
        for (const engine::GameObject* slot : c.part->GetUnits()) {
            if (!slot->activeSelf()) {
                out << " -";
                continue;
            }
            const Unit& u = *slot->GetComponent<Unit>();
            out << " " << (u.GetCharacter1()->activeSelf() ? "1" : "")
                << (u.GetCharacter2()->activeSelf() ? "2" : "");
        }
        out << "\n";
    }
    const Player& p = *r.player;
    out << "capacity " << p.capacity << "/" << p.availableCapacity << " fans " << p.numberOfFans << " towers "
        << p.numberOfTowers << " tents " << p.numberOfTents << " health " << p.Health() << " damage "
        << p.Damage() << " turrets " << p.greenTurrets.size() << "/" << p.redTurrets.size() << "/"
        << p.blueTurrets.size() << " camera " << r.camera->currentCameraLevel << "\n";
    return out.str();
}

struct Step {
    Piece piece;
    glm::ivec2 at;
    glm::ivec2 side;
};
// Every kind once, each touching a cell already on board from a free side.
const Step kSteps[] = {
    {Piece::Regular, {0, 0}, kRight},   {Piece::Magnet, {0, 1}, kBack},
    {Piece::Fan, {0, 0}, kFront},       {Piece::Tower, {-1, 0}, kLeft},
    {Piece::Tent, {0, 0}, kLeft},       {Piece::GreenTurret, {-1, 0}, kFront},
    {Piece::BlueTurret, {1, 1}, kLeft}, {Piece::RedTurret, {-2, 0}, kRight},
};

AssemblyPlan SmallGrid() {
    AssemblyPlan setup;
    setup.rows = 4;     // rows −2 to 1
    setup.columns = 4;  // columns −1 to 1
    setup.level2 = {{0, 1}};
    setup.level3 = {{-1, -1}};
    setup.floatingUnits = 6;
    return setup;
}

// The hand-built twin: the same grid in the same child order, the same starting cell and crew,
// the camera levels listed by hand.
raft_test::RaftLayout HandBuiltTwin() {
    raft_test::RaftLayout setup;
    setup.cells = raft_test::Grid(4, 3);
    setup.active = {7};  // (0, 0)
    setup.floatingUnits = 6;
    return setup;
}

TEST(AssembledRaft, GrowsAndTakesCrewLikeTheHandBuiltTemplate) {
    AssembledRaft assembled(SmallGrid());
    RaftScene& tools = assembled.raft();
    RaftScene hand(HandBuiltTwin());
    ASSERT_EQ(tools.cells.size(), hand.cells.size());
    for (std::size_t i = 0; i < hand.cells.size(); ++i) {
        ASSERT_EQ(tools.cells[i].grid, hand.cells[i].grid) << "cell " << i;
        ASSERT_EQ(tools.cells[i].object->name(), hand.cells[i].object->name()) << "cell " << i;
    }
    hand.camera->AddToLevel2(assembled.NameAt({0, 1}).substr(5));
    hand.camera->AddToLevel3(assembled.NameAt({-1, -1}).substr(5));
    tools.Frames(2);
    hand.Frames(2);
    ASSERT_EQ(Describe(tools), Describe(hand)) << "at the start";

    for (const Step& step : kSteps) {
        SCOPED_TRACE(raft_test::NameOf(step.piece));
        for (RaftScene* r : {&tools, &hand}) {
            engine::GameObject& piece = r->pieces[static_cast<std::size_t>(step.piece)][0]->gameObject();
            r->MoveTo(piece, r->EdgePoint(r->CellAt(step.at), step.side));
        }
        EXPECT_EQ(Describe(tools), Describe(hand));
    }
    // Crew: the starting cell fills up, then the rest overflows into its neighbours in wiring order.
    for (std::size_t u = 0; u < 6; ++u) {
        SCOPED_TRACE("floating unit " + std::to_string(u));
        for (RaftScene* r : {&tools, &hand})
            r->MoveTo(r->units[u]->gameObject(), r->EdgePoint(r->CellAt({0, 0}), kRight));
        EXPECT_EQ(Describe(tools), Describe(hand));
    }
    const std::string end = Describe(tools);
    EXPECT_NE(end.find("camera 3"), std::string::npos) << end;
    EXPECT_NE(end.find("capacity 7/44"), std::string::npos) << end;
}

TEST(AssembledRaft, PiecesShowTheObjectsTheToolsMade) {
    AssembledRaft assembled(SmallGrid());
    RaftScene& r = assembled.raft();
    r.Frames(2);
    for (const Step& step : kSteps) {
        engine::GameObject& piece = r.pieces[static_cast<std::size_t>(step.piece)][0]->gameObject();
        r.MoveTo(piece, r.EdgePoint(r.CellAt(step.at), step.side));
    }
    struct Case {
        glm::ivec2 cell;
        const char* name;
        engine::GameObject* RaftPart::*field;
    } cases[] = {{{1, 1}, "Magnet", &RaftPart::magnet},
                 {{-1, -1}, "Tower", &RaftPart::tower},
                 {{0, -1}, "Tent", &RaftPart::tent},
                 {{-2, 1}, "RedTurret", &RaftPart::redTurret}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const raft_test::Cell& cell = r.cell(r.CellAt(c.cell));
        engine::GameObject* shown = cell.part->*c.field;
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->activeInHierarchy());
        EXPECT_EQ(shown->name(), c.name);
        EXPECT_EQ(shown->parent(), cell.object) << "the cell's own copy";
    }
    // The red turret sorted by its name, firing from the scene's red pool.
    ASSERT_EQ(r.player->redTurrets.size(), 1u);
    const auto* red = r.player->redTurrets[0]->GetComponent<RedTurret>();
    for (const ProjectileSpawner* gun : red->GetGuns())
        EXPECT_EQ(gun->GetProjectilePool(), assembled.templates.redPool);
    // The tower's extra crew walk on their own cell.
    const raft_test::Cell& tower = r.cell(r.CellAt({-1, -1}));
    ASSERT_EQ(tower.part->GetUnits().size(), 8u);
    for (std::size_t i = 4; i < 8; ++i) {
        const Unit& extra = *tower.part->GetUnits()[i]->GetComponent<Unit>();
        EXPECT_EQ(extra.raftParent, tower.part);
        EXPECT_FLOAT_EQ(extra.refreshRate, 0.01f);
    }
}

TEST(AssembledRaft, FullGridIsTheLevelTemplate) {
    AssemblyPlan setup;
    setup.rows = 20;
    setup.columns = 20;
    AssembledRaft assembled(setup);
    RaftScene& r = assembled.raft();
    ASSERT_EQ(r.cells.size(), 380u);

    std::set<std::string> names;
    std::map<std::size_t, int> byNeighbours;
    glm::ivec2 low(100), high(-100);
    for (std::size_t i = 0; i < r.cells.size(); ++i) {
        const raft_test::Cell& c = r.cells[i];
        EXPECT_EQ(c.object->name(), "Raft " + std::to_string(i + 1));
        names.insert(c.object->name());
        ++byNeighbours[c.part->neighbourRaftParts.size()];
        // Wired to the grid neighbour on each side, with its own walking spots.
        const std::pair<engine::GameObject*, glm::ivec2> sides[] = {{c.part->rightNeighbour, kRight},
                                                                    {c.part->leftNeighbour, kLeft},
                                                                    {c.part->backNeighbour, kBack},
                                                                    {c.part->frontNeighbour, kFront}};
        for (const auto& [neighbour, side] : sides) {
            const int j = r.CellAt(c.grid + side);
            EXPECT_EQ(neighbour, j < 0 ? nullptr : r.cell(j).object) << c.object->name();
        }
        ASSERT_EQ(c.part->unitMovementPoints.size(), 2u);
        EXPECT_EQ(c.part->unitMovementPoints[0]->parent()->parent(), &c.object->transform());
        low = glm::min(low, c.grid);
        high = glm::max(high, c.grid);
        // Dressed: the magnet at child 4, the other special pieces, eight crew slots with two figures.
        ASSERT_EQ(&c.object->GetChild(4), c.part->magnet) << c.object->name();
        EXPECT_EQ(c.part->magnet->name(), "Magnet");
        EXPECT_EQ(c.part->tent->name(), "Tent");
        EXPECT_EQ(c.part->tower->name(), "Tower");
        EXPECT_FALSE(c.part->redTurret->activeSelf());
        ASSERT_EQ(c.part->GetExtraUnits().size(), 4u);
        for (const auto* slots : {&c.part->GetUnits(), &c.part->GetExtraUnits()})
            for (const engine::GameObject* slot : *slots) EXPECT_EQ(slot->GetChild(1).name(), "Character2");
    }
    EXPECT_EQ(names.size(), 380u);
    EXPECT_EQ(low, glm::ivec2(-10, -9));
    EXPECT_EQ(high, glm::ivec2(9, 9));
    EXPECT_NEAR(r.cells.front().object->transform().localPosition().x, -6.92f, 1e-4f);
    EXPECT_NEAR(r.cells.back().object->transform().localPosition().x, 6.228f, 1e-4f);
    EXPECT_NEAR(r.cells.back().object->transform().localPosition().z, 6.228f, 1e-4f);
    // 4 corners, 2 × 18 + 2 × 17 edge cells, 18 × 17 inside.
    EXPECT_EQ(byNeighbours[2], 4);
    EXPECT_EQ(byNeighbours[3], 70);
    EXPECT_EQ(byNeighbours[4], 306);

    ASSERT_EQ(r.ActiveIndices(), std::vector<int>{assembled.start});
    EXPECT_EQ(r.cell(assembled.start).object->name(), "Raft 200");
    EXPECT_EQ(r.cell(assembled.start).grid, glm::ivec2(0, 0));

    // It plays: a piece from the front joins the front neighbour.
    r.Frames(2);
    r.MoveTo(r.pieces[static_cast<std::size_t>(Piece::Regular)][0]->gameObject(),
             r.EdgePoint(assembled.start, kFront));
    EXPECT_EQ(r.ActiveIndices(), (std::vector<int>{r.CellAt({-1, 0}), assembled.start}));
    EXPECT_EQ(r.player->availableCapacity, 8);
}

}  // namespace
