// The grid maker: how many rows and columns each size gives, where the copies stand, their height
// and rotation, and their order under the parent.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "assembly/AssemblyWorld.h"
#include "assembly/RaftCreator.h"

namespace {

using assembly_test::AssemblyWorld;

// A requested grid and the layout expected from it. expectedRows times cellsPerRow is the number
// of copies, so a zero in either means none: 1 row by 6 columns is written as 0 rows of 5.
// firstRow matters just when there are copies.
struct Size {
    int rows, columns;
    float distance;
    int expectedRows, cellsPerRow;
    int firstRow;  // the lowest row index (x = distance × index)
};

class GridSize : public ::testing::TestWithParam<Size> {};

// Turns each copy's child index into a row and a column and checks its place. Size 4 by 4 gives 12
// copies; copy 7 has row −2 + 7 / 3 = 0 and column −1 + 7 % 3 = 0, so it stands at zero in x and
// z.
TEST_P(GridSize, MakesItsRowsAndColumns) {
    const Size size = GetParam();
    engine::GameObject* grid = nullptr;
    AssemblyWorld w([&](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<RaftCreator>();
        grid = &assembly_test::Make(o.scene(), "Grid", nullptr);
        // The height 0.25 has to reach the copies, while the original's x of 0.4 and z of −0.3
        // must not shift the grid.
        world.templates.cell->transform().SetLocalPosition({0.4f, 0.25f, -0.3f});
        t.originalRaft = world.templates.cell;
        t.parent = &grid->transform();
        t.numberOfRows = size.rows;
        t.numberOfColumns = size.columns;
        t.distance = size.distance;
        return t;
    });
    w.Enable();
    ASSERT_EQ(grid->childCount(), size.expectedRows * size.cellsPerRow);

    // Row by row from the lowest row, each row from its lowest column; centred columns.
    std::set<std::pair<long, long>> places;
    // With no copies the body never runs, so a cellsPerRow of 0 is never divided by; the assertion
    // above makes sure of that.
    for (int i = 0; i < grid->childCount(); ++i) {
        const glm::vec3 p = grid->GetChild(i).transform().localPosition();
        const int row = size.firstRow + i / size.cellsPerRow;
        const int column = -(size.cellsPerRow / 2) + i % size.cellsPerRow;
        EXPECT_NEAR(p.x, size.distance * static_cast<float>(row), 1e-4f) << "copy " << i;
        EXPECT_NEAR(p.z, size.distance * static_cast<float>(column), 1e-4f) << "copy " << i;
        EXPECT_FLOAT_EQ(p.y, 0.25f) << "the original's local height";
        // Rounding to thousandths gives copies in one place the same key despite float error, so
        // they collapse into one entry; neighbours 0.692 apart have keys 692 apart.
        places.insert({std::lround(p.x * 1000.0f), std::lround(p.z * 1000.0f)});
    }
    EXPECT_EQ(places.size(), static_cast<std::size_t>(grid->childCount())) << "no two copies in one place";
}

INSTANTIATE_TEST_SUITE_P(
    RaftCreator, GridSize,
    ::testing::Values(Size{20, 20, 0.692f, 20, 19, -10},  // the player's template: 380 cells
                      Size{21, 20, 0.692f, 20, 19, -10},  // an odd row count loses its last row
                      Size{20, 21, 0.692f, 20, 19, -10},  // and so does an odd column count
                      Size{4, 4, 0.692f, 4, 3, -2}, Size{2, 2, 1.0f, 2, 1, -1}, Size{3, 3, 0.5f, 2, 1, -1},
                      Size{20, 1, 0.692f, 0, 0, 0},  // fewer than two columns: nothing
                      Size{20, 0, 0.692f, 0, 0, 0}, Size{1, 6, 0.692f, 0, 5, 0},  // a single row index: none
                      Size{0, 6, 0.692f, 0, 5, 0}),
    [](const ::testing::TestParamInfo<Size>& info) {
        // Names come from rows and columns alone, so two sizes that differ just in distance would
        // clash.
        return std::to_string(info.param.rows) + "Rows" + std::to_string(info.param.columns) + "Columns";
    });

// Size and distance stay at their defaults. Rows run from −10 to 9 and columns from −9 to 9, so x
// goes from −10 × 0.692 = −6.92 to 9 × 0.692 = 6.228, while z is symmetric at ±6.228.
TEST(RaftCreator, FullTemplateSpansItsRowsAndColumns) {
    engine::GameObject* grid = nullptr;
    AssemblyWorld w([&](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<RaftCreator>();
        grid = &assembly_test::Make(o.scene(), "Grid", nullptr);
        t.originalRaft = world.templates.cell;
        t.parent = &grid->transform();
        return t;
    });
    w.Enable();
    ASSERT_EQ(grid->childCount(), 380);
    const glm::vec3 first = grid->GetChild(0).transform().localPosition();
    const glm::vec3 last = grid->GetChild(379).transform().localPosition();
    EXPECT_NEAR(first.x, -6.92f, 1e-4f);
    EXPECT_NEAR(first.z, -6.228f, 1e-4f);
    EXPECT_NEAR(last.x, 6.228f, 1e-4f);
    EXPECT_NEAR(last.z, 6.228f, 1e-4f);
    // Copies of the whole cell: its crew slots and turrets come along, wired to the copy.
    const RaftPart& copy = *grid->GetChild(0).GetComponent<RaftPart>();
    ASSERT_EQ(copy.units.size(), 4u);
    // Two parents up from a slot must be the copy itself; a pointer still aimed at the original's
    // slot would lead to the original cell.
    EXPECT_EQ(copy.units[0]->parent()->parent(), &grid->GetChild(0));
    EXPECT_EQ(copy.blueTurret->parent()->parent(), &grid->GetChild(0));
    EXPECT_FALSE(grid->GetChild(0).activeSelf()) << "the original's activity";
}

TEST(RaftCreator, CopiesTakeTheOriginalsWorldRotation) {
    engine::GameObject* grid = nullptr;
    AssemblyWorld w(
        [&](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
            auto& t = o.AddComponent<RaftCreator>();
            grid = &assembly_test::Make(o.scene(), "Grid", nullptr);
            grid->transform().SetLocalEulerAngles({0.0f, -10.0f, 0.0f});
            world.templates.cell->transform().SetLocalEulerAngles({0.0f, 20.0f, 0.0f});
            t.originalRaft = world.templates.cell;
            t.parent = &grid->transform();
            t.numberOfRows = 2;
            t.numberOfColumns = 2;
            return t;
        },
        /*templateYaw=*/30.0f);
    w.Enable();
    ASSERT_EQ(grid->childCount(), 2);
    const glm::quat expected = w.templates.cell->transform().rotation();  // 30 + 20 degrees
    for (engine::GameObject* copy : grid->children()) {
        // A quaternion and its negative describe the same rotation, so the dot product is compared
        // by absolute value, where 1 means equal.
        EXPECT_NEAR(std::abs(glm::dot(copy->transform().rotation(), expected)), 1.0f, 1e-5f);
        EXPECT_NEAR(copy->transform().localEulerAngles().y, 60.0f, 1e-3f)
            << "50 degrees in world under a −10 parent";
    }
}

// Copies placed under a child of the original would become part of what the next copy duplicates.
// The tool must make none of the 2 × 3 = 6 copies asked for, log a message with its name, and
// still switch itself off.
TEST(RaftCreator, AParentInsideTheOriginalIsRefused) {
    AssemblyWorld w([](AssemblyWorld& world, engine::GameObject& o) -> engine::Component& {
        auto& t = o.AddComponent<RaftCreator>();
        t.originalRaft = world.templates.cell;
        t.parent = &world.templates.cell->GetChild(0).transform();
        t.numberOfRows = 2;
        t.numberOfColumns = 4;
        return t;
    });
    const int children = w.templates.cell->GetChild(0).childCount();
    w.Enable();
    EXPECT_EQ(w.templates.cell->GetChild(0).childCount(), children);
    EXPECT_TRUE(w.log().Contains("RaftCreator"));
    EXPECT_FALSE(w.tool->enabled());
}

}  // namespace
