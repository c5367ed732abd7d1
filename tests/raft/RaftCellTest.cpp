// The grid rules the player's and the enemies' cells share, run on both kinds of cell: which
// neighbour a contact activates, and which neighbours count when crew is passed on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/SceneFixture.h"
#include "raft/EnemyRaftPart.h"
#include "raft/RaftPart.h"

namespace {

/// A neighbour of the touched cell: whether it is on, and its distance to the contact point.
struct Neighbour {
    bool on;
    float distance;
};

struct ChoiceCase {
    const char* name;
    std::vector<Neighbour> neighbours;  // in list order
    int expected;                       // index into `neighbours`, -1 for none
};

const ChoiceCase kChoiceCases[] = {
    // The occupied first entry keeps its distance as the reference: the first free entry stands in,
    // and a later free one replaces it only by being nearer than the occupied first entry.
    {"OccupiedFirstEntryKeepsTheReference", {{true, 1.0f}, {false, 3.0f}, {false, 2.0f}}, 1},
    {"NearerThanTheOccupiedFirstEntryWins", {{true, 2.0f}, {false, 3.0f}, {false, 1.0f}}, 2},
    {"NearerFreeEntryWins", {{false, 2.0f}, {false, 1.0f}}, 1},
    {"TiesKeepTheEarlierEntry", {{false, 2.0f}, {false, 2.0f}}, 0},
    {"FarFreeFirstEntryIsReplacedByANearerOne", {{false, 5.0f}, {true, 1.0f}, {false, 3.0f}}, 2},
    {"AllNeighboursOnGivesNone", {{true, 1.0f}, {true, 2.0f}}, -1},
    {"NoNeighbourGivesNone", {}, -1},
};

/// A touched cell at the origin of its raft and its neighbours at their distances along x, each
/// with no crew slot unless given.
template <class Cell>
struct CellRow {
    Cell* touched = nullptr;
    std::vector<engine::GameObject*> neighbours;
    fixtures::SceneFixture fixture;

    explicit CellRow(const std::vector<Neighbour>& row)
        : fixture([this, row](engine::Scene& s) {
              engine::GameObject& root = s.CreateObject("Raft");
              touched = &s.CreateObject("Raft 1", &root).AddComponent<Cell>();
              for (std::size_t i = 0; i < row.size(); ++i) {
                  engine::GameObject& n = s.CreateObject("Raft " + std::to_string(i + 2), &root);
                  n.transform().SetLocalPosition({row[i].distance, 0.0f, 0.0f});
                  n.AddComponent<Cell>();
                  n.SetActive(row[i].on);
                  touched->AddN(&n);
                  neighbours.push_back(&n);
              }
          }) {}
};

template <class Cell>
class SharedGrid : public ::testing::Test {};

using CellKinds = ::testing::Types<RaftPart, EnemyRaftPart>;
TYPED_TEST_SUITE(SharedGrid, CellKinds);

TYPED_TEST(SharedGrid, TheContactActivatesTheNeighbourChosenByTheFirstEntrysDistance) {
    for (const ChoiceCase& c : kChoiceCases) {
        CellRow<TypeParam> row(c.neighbours);
        engine::GameObject* chosen = row.touched->GetClosestNeighbour(glm::vec3(0.0f));
        engine::GameObject* expected =
            c.expected < 0 ? nullptr : row.neighbours[static_cast<std::size_t>(c.expected)];
        EXPECT_EQ(chosen, expected) << c.name;
    }
}

TYPED_TEST(SharedGrid, CrewIsPassedOnlyToNeighboursThatAreOnAndHaveRoom) {
    // Neighbours: off with a free slot, on and full, on with a free slot.
    CellRow<TypeParam> row({{false, 1.0f}, {true, 2.0f}, {true, 3.0f}});
    engine::Scene& s = row.fixture.scene();
    for (std::size_t i = 0; i < 3; ++i) {
        engine::GameObject& slot = s.CreateObject("Slot", row.neighbours[i]);
        slot.SetActive(i == 1);
        row.neighbours[i]->template GetComponent<TypeParam>()->units.push_back(&slot);
    }
    EXPECT_EQ(row.touched->GetFirstActiveNeighbour(), row.neighbours[1]);
    EXPECT_EQ(row.touched->GetFirstActiveAndAvaiableNeighbour(), row.neighbours[2]);
    EXPECT_FALSE(row.touched->CheckIfNeighboursAreFull());

    // With the last one filled, only the one that is off has room, and it does not count.
    row.neighbours[2]->template GetComponent<TypeParam>()->units.front()->SetActive(true);
    EXPECT_EQ(row.touched->GetFirstActiveAndAvaiableNeighbour(), nullptr);
    EXPECT_TRUE(row.touched->CheckIfNeighboursAreFull());
}

}  // namespace
