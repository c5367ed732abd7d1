// The raft's bounding trigger box: its size and centre from the active cells, ties, and growth.
#include <gtest/gtest.h>

#include "engine/NavMeshAgent.h"
#include "fixtures/RaftTemplate.h"

namespace {

using raft_test::RaftLayout;
using raft_test::RaftScene;

// Height of the deck mesh. With the margin the box becomes 0.1 + 0.5 = 0.6 high.
constexpr float kDeckHeight = 0.1f;

// The mesh's world size is divided by the root scale before the margin is added, so the margin is
// in local units: 1.384 / 2 + 0.5 = 1.192.
TEST(ColliderCreator, SingleCellBoxIsItsMeshOverTheRootScalePlusTheMarginAroundItsLocalPosition) {
    RaftLayout setup;
    // A cell away from the origin, so that a centre left at zero is noticed.
    setup.cells = {{1, 0}};
    // Only x and z are doubled, so each axis has to be divided by its own scale. The height must
    // not be halved.
    setup.rootScale = {2.0f, 1.0f, 2.0f};
    RaftScene raft(setup);
    raft.Frames(1);
    const engine::BoxCollider& box = *raft.colliderCreator->m_collider;
    // The deck is 0.692 wide in the cell, 1.384 in the world under the doubled root.
    EXPECT_NEAR(box.size().x, raft_test::kSpacing * 2.0f / 2.0f + 0.5f, 1e-5f);
    EXPECT_NEAR(box.size().y, kDeckHeight + 0.5f, 1e-5f);
    EXPECT_NEAR(box.size().z, raft_test::kSpacing + 0.5f, 1e-5f);
    EXPECT_NEAR(box.center().x, raft_test::kSpacing, 1e-6f);
    EXPECT_EQ(box.center().y, 0.0f);
    EXPECT_EQ(box.center().z, 0.0f);
    EXPECT_TRUE(box.isTrigger());
    // The box as the physics sees it covers the cell's deck in the world.
    const engine::Bounds world = box.bounds();
    // The root doubles the local box: centre 0.692 becomes 1.384 and width 1.192 becomes 2.384, so
    // the margin is 1.0 in the world.
    EXPECT_NEAR(world.center.x, 2.0f * raft_test::kSpacing, 1e-5f);
    EXPECT_NEAR(world.size().x, 2.0f * raft_test::kSpacing + 1.0f, 1e-5f);
}

TEST(ColliderCreator, TwoCellsAlongXCentreBetweenThemAndSpanBothMeshes) {
    RaftLayout setup;
    setup.cells = {{0, 0}, {1, 0}};
    setup.active = {0, 1};
    RaftScene raft(setup);
    raft.Frames(1);
    const engine::BoxCollider& box = *raft.colliderCreator->m_collider;
    // Halfway between the cells at 0 and 0.692. The width is 2 * 0.692 + 0.5 = 1.884, while z
    // still spans one cell.
    EXPECT_NEAR(box.center().x, 0.346f, 1e-6f);
    EXPECT_NEAR(box.size().x, 2.0f * raft_test::kSpacing + 0.5f, 1e-5f);
    EXPECT_NEAR(box.size().z, raft_test::kSpacing + 0.5f, 1e-5f);
    EXPECT_EQ(raft.colliderCreator->GetXMaxPart(), raft.cell(1).object);
    EXPECT_EQ(raft.colliderCreator->GetXMinPart(), raft.cell(0).object);
}

TEST(ColliderCreator, OnlyActiveCellsCountInTheOrderOfTheList) {
    RaftLayout setup;
    setup.cells = raft_test::Grid(3, 3);
    // Cell 4 is the middle of the grid, at the origin, and cell 8 a corner, one step along both
    // axes. Counting the inactive cells would give a box three cells wide, centred on 0.
    setup.active = {4, 8};
    RaftScene raft(setup);
    raft.Frames(1);
    EXPECT_EQ(raft.colliderCreator->raftParts,
              (std::vector<engine::GameObject*>{raft.cell(4).object, raft.cell(8).object}));
    const engine::BoxCollider& box = *raft.colliderCreator->m_collider;
    EXPECT_NEAR(box.center().x, 0.346f, 1e-6f);
    EXPECT_NEAR(box.center().z, 0.346f, 1e-6f);
    EXPECT_NEAR(box.size().x, 2.0f * raft_test::kSpacing + 0.5f, 1e-5f);
    EXPECT_NEAR(box.size().z, 2.0f * raft_test::kSpacing + 0.5f, 1e-5f);
}

TEST(ColliderCreator, EqualExtremesKeepTheEarlierCellOfTheList) {
    RaftLayout setup;
    setup.cells = {{0, 0}, {0, 1}};  // the same x
    setup.active = {0, 1};
    RaftScene raft(setup);
    raft.Frames(1);
    ColliderCreator& creator = *raft.colliderCreator;
    EXPECT_EQ(creator.GetXMaxPart(), raft.cell(0).object);
    EXPECT_EQ(creator.GetXMinPart(), raft.cell(0).object);
    // Only the order of the list changes. The x values still tie, so the new first entry becomes
    // both extremes, while z has no tie and depends on position alone.
    creator.parts = {raft.cell(1).object, raft.cell(0).object};
    creator.UpdateCollider();
    EXPECT_EQ(creator.GetXMaxPart(), raft.cell(1).object);
    EXPECT_EQ(creator.GetXMinPart(), raft.cell(1).object);
    EXPECT_EQ(creator.GetZMaxPart(), raft.cell(1).object);
    EXPECT_EQ(creator.GetZMinPart(), raft.cell(0).object);
}

TEST(ColliderCreator, RaftWithoutABoxGetsOneAtTheFirstUpdate) {
    RaftLayout setup;
    setup.cells = {{0, 0}};
    RaftScene raft(setup, [](RaftScene& r, engine::Scene&) {
        // This template carries no box of its own.
        engine::BoxCollider* own = r.colliderCreator->m_collider;
        // The template's box is switched off and the pointer cleared, which leaves the creator
        // without one. The check for an enabled box below then tells a new box from this one.
        own->SetEnabled(false);
        r.colliderCreator->m_collider = nullptr;
    });
    raft.Frames(1);
    engine::BoxCollider* made = raft.colliderCreator->m_collider;
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->enabled());
    EXPECT_EQ(&made->gameObject(), raft.root);
    EXPECT_TRUE(made->isTrigger());
    EXPECT_NEAR(made->size().x, raft_test::kSpacing + 0.5f, 1e-5f);
}

TEST(ColliderCreator, NavigationAgentRadiusFollowsTheBoxWidthUpToItsLimit) {
    struct Case {
        int cellsAlongX;
        // One cell gives 0.692 + 0.5 = 1.192, under the limit. Four cells would give 3.268 and are
        // held at 1.7.
        float radius;
    };
    // Box widths: 0.692 per cell plus the margin of 0.5.
    for (const Case& c : {Case{1, raft_test::kSpacing + 0.5f}, Case{4, 1.7f}}) {
        RaftLayout setup;
        for (int i = 0; i < c.cellsAlongX; ++i) {
            setup.cells.push_back({i, 0});
            setup.active.push_back(i);
        }
        engine::NavMeshAgent* agent = nullptr;
        RaftScene raft(setup, [&](RaftScene& r, engine::Scene&) {
            agent = &r.root->AddComponent<engine::NavMeshAgent>();
            // Wired before the first frame, so the first update already finds the agent.
            r.colliderCreator->m_navMeshAgent = agent;
        });
        raft.Frames(1);
        EXPECT_NEAR(agent->radius(), c.radius, 1e-5f) << c.cellsAlongX << " cells";
        // Only the radius is limited. The box keeps its full width, 3.268 for four cells.
        EXPECT_NEAR(raft.colliderCreator->m_collider->size().x,
                    raft_test::kSpacing * static_cast<float>(c.cellsAlongX) + 0.5f, 1e-5f);
    }
}

}  // namespace
