// Crew on board between fights: they walk from spot to spot of their cell, now and then over to an
// active neighbour, never onto a cell that is not part of the raft.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <glm/geometric.hpp>

#include "fixtures/RaftTemplate.h"
#include "player/UnitAnimationController.h"

namespace {

using raft_test::RaftLayout;
using raft_test::RaftScene;

RaftLayout Plan(std::vector<int> active) {
    RaftLayout setup;
    setup.cells = raft_test::Grid(3, 3);
    setup.active = std::move(active);
    setup.crew = {{4, 1}};
    engine::Log log;
    log.SetSink({});
    setup.crewAnimator = UnitAnimationController::CrewController("StartFiring", "StopFiring", log);
    return setup;
}

bool IsSpotOf(const RaftPart& cell, const engine::Transform* spot) {
    return std::find(cell.unitMovementPoints.begin(), cell.unitMovementPoints.end(), spot) !=
           cell.unitMovementPoints.end();
}

TEST(CrewWalk, ALoneCellsCrewWalkBetweenItsOwnSpots) {
    RaftScene raft(Plan({4}));
    raft.Frames(1);
    Unit& unit = *raft.cell(4).slots[0]->GetComponent<Unit>();
    const glm::vec3 centre = raft.cell(4).world();
    std::set<const engine::Transform*> targets;
    for (int i = 0; i < 60 * 20; ++i) {
        raft.Frames(1);
        ASSERT_EQ(unit.raftParent, raft.cell(4).part);
        ASSERT_TRUE(IsSpotOf(*raft.cell(4).part, unit.currentMovementPoint));
        targets.insert(unit.currentMovementPoint);
        const glm::vec3 at = unit.transform().position();
        ASSERT_LT(glm::length(glm::vec2(at.x - centre.x, at.z - centre.z)), raft_test::kSpacing);
    }
    EXPECT_EQ(targets.size(), 2u) << "both spots are visited";
}

TEST(CrewWalk, CrewWanderOntoActiveNeighboursOnly) {
    // The centre and the cell to its right are on; the other neighbours are not part of the raft.
    RaftScene raft(Plan({4, 5}));
    raft.Frames(1);
    Unit& unit = *raft.cell(4).slots[0]->GetComponent<Unit>();
    std::set<const RaftPart*> walkedOn;
    for (int i = 0; i < 60 * 30; ++i) {
        raft.Frames(1);
        walkedOn.insert(unit.raftParent);
        ASSERT_TRUE(IsSpotOf(*unit.raftParent, unit.currentMovementPoint));
    }
    EXPECT_EQ(walkedOn, (std::set<const RaftPart*>{raft.cell(4).part, raft.cell(5).part}));
    // It stays a child of its own cell wherever it walks.
    EXPECT_EQ(&unit.transform().parent()->parent()->gameObject(), raft.cell(4).object);
}

}  // namespace
