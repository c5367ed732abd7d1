/*
 * Checks how NavigationManager deals out patrol points like cards from a deck. Each draw, whether
 * random, furthest or for flight, takes a point out of movementPoints, and an empty deck is
 * refilled from originalMovementPoints. Area puts the points and two rafts into a scene and gives
 * the points names, so results can be compared as readable text. In each test the Area is declared
 * before the SceneFixture, whose build function fills it in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"
#include "progress/NavigationManager.h"

namespace {

/// A patrol area with points at the given x positions (on the water plane), named "P0", "P1"...,
/// and two rafts: `me` at the origin and a `chaser`.
struct Area {
    NavigationManager* manager = nullptr;
    engine::Transform* me = nullptr;
    engine::Transform* chaser = nullptr;
    std::vector<engine::Transform*> points;

    // The default chaser stands at x = 100, far off on the positive side, so points with negative
    // x are the natural ways to flee. Points are appended, so an Area is built once.
    void Build(engine::Scene& s, const std::vector<glm::vec3>& at, glm::vec3 chaserAt = {100, 0, 0}) {
        auto& root = s.CreateObject("Area");
        for (std::size_t i = 0; i < at.size(); ++i) {
            std::string name = "P";
            name += std::to_string(i);  // (g++ 12 warns falsely on "P" + to_string)
            auto& p = s.CreateObject(name, &root);
            p.transform().SetPosition(at[i]);
            points.push_back(&p.transform());
        }
        manager = &root.AddComponent<NavigationManager>();
        // The points are handed over after the component was added. The manager must therefore
        // copy its full deck when it wakes, not when it is constructed, which the first test below
        // relies on.
        manager->movementPoints = points;
        me = &s.CreateObject("me").transform();
        chaser = &s.CreateObject("chaser").transform();
        chaser->SetPosition(chaserAt);
    }
    // A null point becomes "none", so a draw that gives nothing shows up as a failed comparison
    // and not as a crash.
    std::string Name(engine::Transform* t) const { return t ? t->gameObject().name() : "none"; }
};

TEST(NavigationManager, TheFullDeckIsTakenWhenTheAreaWakes) {
    Area a;
    fixtures::SceneFixture f([&](engine::Scene& s) { a.Build(s, {{1, 0, 0}, {2, 0, 0}}); });
    EXPECT_EQ(a.manager->originalMovementPoints, a.points);
}

TEST(NavigationManager, FurthestPointIsDrawnOutOfTheDeckAndTiesKeepTheEarlierPoint) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        std::vector<std::string> draws;  // successive GetFurthestPoint from the origin
    };
    // In the first case the distances are 1, 5 and 3, giving P1, P2, P0. In the second, P0 and P1
    // are both 4 away and P0 wins by its place in the deck. In the third, two draws empty the deck
    // and the next two repeat the same order.
    const Case cases[] = {
        {"plain order by distance", {{1, 0, 0}, {5, 0, 0}, {3, 0, 0}}, {"P1", "P2", "P0"}},
        {"two equally far: the earlier first", {{0, 0, 4}, {4, 0, 0}, {1, 0, 0}}, {"P0", "P1", "P2"}},
        {"an empty deck refills from the full one", {{2, 0, 0}, {1, 0, 0}}, {"P0", "P1", "P0", "P1"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own scene, since draws change the deck.
        Area a;
        fixtures::SceneFixture f([&](engine::Scene& s) { a.Build(s, c.points); });
        std::vector<std::string> got;
        for (std::size_t i = 0; i < c.draws.size(); ++i)
            got.push_back(a.Name(a.manager->GetFurthestPoint(*a.me)));
        EXPECT_EQ(got, c.draws) << c.what;
    }
}

TEST(NavigationManager, RandomDrawsSpreadOverTheDeckBeforeAnyPointComesAgain) {
    Area a;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        a.Build(s, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    });
    for (int round = 0; round < 3; ++round) {
        std::vector<std::string> drawn;
        for (int i = 0; i < 4; ++i) drawn.push_back(a.Name(a.manager->GetPoint()));
        // The order within a round is random, so only the set is compared. Four draws from four
        // points must give each name once; a repeat would push another name out.
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<std::string>{"P0", "P1", "P2", "P3"})) << "round " << round;
    }
}

TEST(NavigationManager, ResetListRefillsAPartlyDrawnDeck) {
    Area a;
    fixtures::SceneFixture f([&](engine::Scene& s) { a.Build(s, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}); });
    a.manager->GetFurthestPoint(*a.me);
    a.manager->GetFurthestPoint(*a.me);
    // The draws took P2 and then P1, so only P0 is left. This makes sure the reset starts from a
    // partial deck.
    ASSERT_EQ(a.manager->movementPoints.size(), 1u);
    a.manager->ResetList();
    EXPECT_EQ(a.manager->movementPoints, a.points);
}

TEST(NavigationManager, FlightPointIsNearerToTheFleeingRaftThanToTheChaser) {
    struct Case {
        const char* what;
        std::vector<glm::vec3> points;
        glm::vec3 chaser;
        // Name of the point the raft is already heading for, or empty if there is none.
        std::string current;
        int drawnBefore;  // GetFurthestPoint draws from the origin before the flight query
        std::string expected;
    };
    // A point suits if it is closer to the raft than to the chaser. In the first case P0 is 80
    // from the raft but 20 from the chaser and drops out, P1 suits but is 40 away, and P2 at 10 is
    // taken before the still nearer P3, because deck order decides.
    const Case cases[] = {
        {"first suitable point within 30",
         {{80, 0, 0}, {-40, 0, 0}, {-10, 0, 0}, {-5, 0, 0}},
         {100, 0, 0},
         "",
         0,
         "P2"},
        {"the point being headed for is passed over", {{-10, 0, 0}, {-5, 0, 0}}, {100, 0, 0}, "P0", 0, "P1"},
        {"nothing within 30: the first suitable at any distance",
         {{80, 0, 0}, {-40, 0, 0}, {-60, 0, 0}},
         {100, 0, 0},
         "",
         0,
         "P1"},
        // P1 (-40) is drawn first as the farthest; the deck left has only P0, on the chaser's side,
        // so the deck is reset and the second attempt finds P1.
        {"a partial deck with no suitable point is reset once",
         {{80, 0, 0}, {-90, 0, 0}},
         {100, 0, 0},
         "",
         1,
         "P1"},
    };
    for (const Case& c : cases) {
        Area a;
        fixtures::SceneFixture f([&](engine::Scene& s) { a.Build(s, c.points, c.chaser); });
        for (int i = 0; i < c.drawnBefore; ++i) a.manager->GetFurthestPoint(*a.me);
        engine::Transform* got = a.manager->GetPointToRunAway(*a.me, *a.chaser, c.current);
        EXPECT_EQ(a.Name(got), c.expected) << c.what;
        // Looks for the returned point in what is left of the deck; this must hold after a reset
        // too, so the reset comes before the draw.
        EXPECT_EQ(std::count(a.manager->movementPoints.begin(), a.manager->movementPoints.end(), got), 0)
            << c.what << ": the point leaves the deck";
    }
}

TEST(NavigationManager, NoSuitablePointOnAFullDeckGivesARandomPoint) {
    Area a;
    // Every point lies on the chaser's side.
    fixtures::SceneFixture f([&](engine::Scene& s) {
        // The distances to raft and chaser are 60 and 30, 70 and 20, 80 and 10, so no point suits.
        // The deck is still full, so a reset could not bring in a better one.
        a.Build(s, {{60, 0, 0}, {70, 0, 0}, {80, 0, 0}}, {90, 0, 0});
    });
    engine::Transform* got = a.manager->GetPointToRunAway(*a.me, *a.chaser, "");
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(a.manager->movementPoints.size(), 2u) << "the random point is drawn out of the deck";
}

TEST(NavigationManager, AnAreaWithoutPointsHandsOutNothingAndSaysSo) {
    Area a;
    fixtures::SceneFixture f([&](engine::Scene& s) { a.Build(s, {}); });
    // The full deck is empty as well, so refilling brings nothing and each kind of draw has to end
    // with null instead of trying again.
    EXPECT_EQ(a.manager->GetPoint(), nullptr);
    EXPECT_EQ(a.manager->GetFurthestPoint(*a.me), nullptr);
    EXPECT_EQ(a.manager->GetPointToRunAway(*a.me, *a.chaser, ""), nullptr);
    EXPECT_TRUE(f.runtime().services().log().Contains("has no movement points"));
}

}  // namespace
