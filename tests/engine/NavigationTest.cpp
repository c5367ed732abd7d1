/*
 * Checks the navigation mesh built over a rectangle of water with obstacles, and the agents that
 * travel on it. Most tests build a small sea in a fixture, place boats on it, and run frames at 60
 * per second until a condition holds or time runs out. The first half asks the mesh directly about
 * points, nearest water, paths and rays; the second half gives agents destinations and watches
 * position, speed and state frame by frame. Distances are measured on the horizontal plane, since
 * an agent's object keeps its own height. Many tolerances come from the mesh being made of cells
 * half a unit wide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSystem.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "fixtures/SceneFixture.h"

namespace {

using engine::NavMeshAgent;
using engine::NavMeshBuildSettings;
using engine::NavObstacle;
using engine::NavPathStatus;

// Leaves out y, so a boat floating above the mesh still measures zero when it is right over its
// target.
float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
// The second component of the result is world z, the layout the obstacles use.
glm::vec2 Xz(const glm::vec3& p) {
    return {p.x, p.z};
}

/// The island in the middle of the test sea, and the radius the mesh keeps from it.
const NavObstacle kIsland = NavObstacle::Box({0.0f, 0.0f}, {5.0f, 8.0f});
// Shared by the mesh settings and the boats, so the margin baked into the mesh matches the agents
// that use it.
constexpr float kRadius = 1.0f;

/// 80 by 60 of water with a box island in the middle, a round rock and an L-shaped reef.
NavMeshBuildSettings Sea() {
    NavMeshBuildSettings s;
    s.waterMin = {-40.0f, -30.0f};
    s.waterMax = {40.0f, 30.0f};
    s.agentRadius = kRadius;
    // Edges of the mesh can be off by about a cell, which is why positions next to an obstacle are
    // checked to within 0.5 or 0.6.
    s.cellSize = 0.5f;
    // The box is given by its centre and half size: it covers x from -5 to 5 and z from -8 to 8,
    // and with the radius added water starts at x 6 and z 9.
    s.obstacles.push_back(kIsland);
    s.obstacles.push_back(NavObstacle::Circle({25.0f, 15.0f}, 4.0f));
    // One arm covers z 10 to 14 and the other x -30 to -26, which leaves a notch of open water
    // beyond x -26 and z 14. A convex outline around the reef would wrongly fill it.
    s.obstacles.push_back(NavObstacle::Polygon({{-30.0f, 10.0f},
                                                {-20.0f, 10.0f},
                                                {-20.0f, 14.0f},
                                                {-26.0f, 14.0f},
                                                {-26.0f, 22.0f},
                                                {-30.0f, 22.0f}}));
    return s;
}

/// A scene whose builder builds the navigation mesh of its water, as a map's scene does.
class Water : public fixtures::SceneFixture {
public:
    // The settings are captured by value because the builder keeps its own copy apart from the
    // parameter. The build happens while the scene is built, so the mesh is there before a test
    // adds boats.
    explicit Water(NavMeshBuildSettings settings = Sea())
        : SceneFixture([settings](engine::Scene& scene) { scene.runtime().navigation().Build(settings); }) {}

    engine::NavMeshSystem& nav() { return runtime().navigation(); }

    /// A raft-like agent: 6 units a second, radius 1, at `at` (its height is its own).
    NavMeshAgent& Boat(const std::string& name, const glm::vec3& at) {
        engine::GameObject& o = scene().CreateObject(name);
        // The position is set before the agent is added, so the agent is placed here and not at
        // the object's default position.
        o.transform().SetPosition(at);
        NavMeshAgent& a = o.AddComponent<NavMeshAgent>();
        a.SetSpeed(6.0f);
        // From 6 units a second, braking at 8 takes 6 / 8 = 0.75 s and 36 / 16 = 2.25 units.
        // Several time limits and distances below rest on these numbers.
        a.SetAcceleration(8.0f);
        a.SetRadius(kRadius);
        return a;
    }

    /// Runs frames until `done` holds or `seconds` pass, calling `each` after every frame.
    bool RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
        // Turns simulated seconds into frames, so 15 seconds is 900 frames however fast the
        // machine is.
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            // Called before the condition is tested, so the frame that ends the run is sampled
            // too.
            if (each) each();
            if (done()) return true;
        }
        return false;
    }
};

// ---- The mesh ----

struct PointCase {
    const char* name;
    glm::vec3 at;
    bool onMesh;
};

class MeshPoints : public ::testing::TestWithParam<PointCase> {};

TEST_P(MeshPoints, WaterIsOnTheMeshIslandsAndEdgesAreNot) {
    Water w;
    // Without a mesh every point would count as off it, and the cases that expect false would pass
    // for the wrong reason.
    ASSERT_TRUE(w.nav().hasMesh());
    EXPECT_EQ(w.nav().IsOnMesh(GetParam().at), GetParam().onMesh);
}

// The borders to compare with are x 6 for the island, x 39 for the sea's edge (40 less the radius)
// and 5 from the rock's centre (4 plus the radius). So 5.5 and 39.6 are off the mesh though no
// obstacle covers them, and 4.5 from the rock's centre is off while 6 is on.
INSTANTIATE_TEST_SUITE_P(Navigation, MeshPoints,
                         ::testing::Values(PointCase{"OpenWater", {-15, 0, -20}, true},
                                           PointCase{"HeightIsIgnored", {-15, 7, -20}, true},
                                           PointCase{"InsideTheIsland", {0, 0, 0}, false},
                                           PointCase{"WithinTheRadiusOfTheIsland", {5.5f, 0, 0}, false},
                                           PointCase{"JustClearOfTheIsland", {7, 0, 0}, true},
                                           PointCase{"WithinTheRadiusOfTheEdge", {39.6f, 0, 0}, false},
                                           PointCase{"JustInsideTheEdge", {38, 0, 0}, true},
                                           PointCase{"BeyondTheEdge", {50, 0, 0}, false},
                                           PointCase{"InsideTheRock", {25, 0, 15}, false},
                                           PointCase{"NextToTheRock", {25, 0, 15 + 4.5f}, false},
                                           PointCase{"ClearOfTheRock", {25, 0, 15 + 6}, true},
                                           PointCase{"InAnArmOfTheReef", {-28, 0, 18}, false},
                                           PointCase{"InTheReefsNotch", {-22, 0, 19}, true}),
                         [](const ::testing::TestParamInfo<PointCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Navigation, SamplePositionFindsTheNearestWaterWithinTheDistance) {
    Water w;
    // From inside the island the nearest water is past its short side and the radius.
    auto fromIsland = w.nav().SamplePosition({1, 3, 0}, 10.0f);
    ASSERT_TRUE(fromIsland.has_value());
    // From x 1 the water at x 6 is 5 away, while the long sides at z 9 and -9 are 9 away.
    EXPECT_NEAR(fromIsland->x, 6.0f, 0.5f);
    EXPECT_NEAR(fromIsland->z, 0.0f, 0.5f);
    // The height comes from the mesh, not from the 3 that was asked with.
    EXPECT_NEAR(fromIsland->y, 0.0f, 0.3f);
    EXPECT_TRUE(w.nav().IsOnMesh(*fromIsland));
    // The same 5 units are out of reach when only 2 are allowed, so nothing is returned.
    EXPECT_FALSE(w.nav().SamplePosition({1, 0, 0}, 2.0f).has_value());

    auto fromOutside = w.nav().SamplePosition({70, 0, -10}, 40.0f);
    ASSERT_TRUE(fromOutside.has_value());
    // The edge of the mesh at x 39 is 31 away, inside the allowed 40.
    EXPECT_NEAR(fromOutside->x, 39.0f, 0.6f);
    EXPECT_NEAR(fromOutside->z, -10.0f, 0.5f);
    auto onWater = w.nav().SamplePosition({-15, 0, -20}, 0.5f);
    ASSERT_TRUE(onWater.has_value());
    EXPECT_NEAR(Flat(*onWater, {-15, 0, -20}), 0.0f, 1e-3f);
}

TEST(Navigation, PathsAndRaysGoAroundTheIsland) {
    Water w;
    std::vector<glm::vec3> corners;
    ASSERT_EQ(w.nav().FindPath({-20, 0, 0}, {20, 0, 0}, corners), NavPathStatus::Complete);
    // A straight line would give two corners, its start and its end.
    ASSERT_GE(corners.size(), 3u);  // it has to turn around the island
    EXPECT_NEAR(Flat(corners.front(), {-20, 0, 0}), 0.0f, 1e-3f);
    EXPECT_NEAR(Flat(corners.back(), {20, 0, 0}), 0.0f, 1e-3f);
    for (std::size_t i = 1; i < corners.size(); ++i)
        for (int k = 0; k <= 20; ++k) {
            // Samples 21 points on each segment, ends included. The test is against the bare
            // island without the radius, so a corner lying on the margin does not fail it.
            const glm::vec3 p = glm::mix(corners[i - 1], corners[i], k / 20.0f);
            EXPECT_FALSE(kIsland.Contains(Xz(p)))
                << "segment " << i << " crosses the island at " << p.x << ", " << p.z;
        }

    engine::NavMeshHit hit;
    // True means blocked. From x -20 the ray meets the margin at x -6, which is 14 along, and the
    // normal points back towards the start.
    EXPECT_TRUE(w.nav().Raycast({-20, 0, 0}, {20, 0, 0}, &hit));
    EXPECT_NEAR(hit.position.x, -6.0f, 0.6f);
    EXPECT_NEAR(hit.distance, 14.0f, 0.6f);
    EXPECT_LT(hit.normal.x, -0.9f);
    EXPECT_FALSE(w.nav().Raycast({-20, 0, -20}, {20, 0, -20}, &hit));
    // An unblocked ray still fills in the hit, with the full length of the ray as its distance.
    EXPECT_NEAR(hit.distance, 40.0f, 1e-3f);

    // An end inside the island is taken to the nearest water.
    EXPECT_EQ(w.nav().FindPath({-20, 0, 0}, {0, 0, 0}, corners), NavPathStatus::Complete);
    EXPECT_FALSE(kIsland.Contains(Xz(corners.back())));
}

/// The test sea with a walled lagoon: water at (20, 20) that no path reaches from outside.
NavMeshBuildSettings SeaWithLagoon() {
    NavMeshBuildSettings s = Sea();
    // Replaces the usual obstacles with four walls that overlap at the corners, leaving no gap.
    // The inner faces are at 14 and 26 on both axes, so with the radius the enclosed water runs
    // from 15 to 25.
    s.obstacles = {NavObstacle::Box({20, 13}, {9, 1}), NavObstacle::Box({20, 27}, {9, 1}),
                   NavObstacle::Box({13, 20}, {1, 9}), NavObstacle::Box({27, 20}, {1, 9})};
    return s;
}

TEST(Navigation, UnreachableWaterGivesAPartialPathThatEndsNearest) {
    Water w(SeaWithLagoon());
    // Makes sure the target is real water that is cut off. If it were off the mesh it would be
    // moved to the nearest point, and the path could be complete.
    ASSERT_TRUE(w.nav().IsOnMesh({20, 0, 20}));
    std::vector<glm::vec3> corners;
    EXPECT_EQ(w.nav().FindPath({20, 0, -10}, {20, 0, 20}, corners), NavPathStatus::Partial);
    ASSERT_FALSE(corners.empty());
    // Just outside a wall: 8 from the lagoon's middle to the wall, 1 for the radius.
    EXPECT_NEAR(Flat(corners.back(), {20, 0, 20}), 9.0f, 0.6f);

    NavMeshAgent& boat = w.Boat("boat", {20, 0, -10});
    boat.SetDestination({20, 0, 20});
    // For a partial path, arriving means reaching the end of the path, not the destination that
    // was asked for.
    EXPECT_TRUE(w.RunUntil([&] { return boat.arrived(); }, 15.0));
    EXPECT_EQ(boat.pathStatus(), NavPathStatus::Partial);
    w.Seconds(0.5);
    EXPECT_NEAR(Flat(boat.transform().position(), {20, 0, 20}), 9.0f, 0.6f);
    EXPECT_LT(glm::length(boat.velocity()), 0.01f);
}

TEST(Navigation, BuildsThatLeaveNoWaterFailAndSaySo) {
    NavMeshBuildSettings covered = Sea();
    // Half sizes of 45 and 35 cover the whole sea, whose half sizes are 40 and 30.
    covered.obstacles = {NavObstacle::Box({0, 0}, {45, 35})};
    Water w(covered);
    EXPECT_FALSE(w.nav().hasMesh());
    EXPECT_TRUE(w.runtime().services().log().Contains("no water is left"));
    // Queries without a mesh answer false and need no check beforehand.
    EXPECT_FALSE(w.nav().IsOnMesh({-15, 0, -20}));

    NavMeshBuildSettings empty = Sea();
    empty.waterMax = empty.waterMin;
    EXPECT_FALSE(w.nav().Build(empty));
    EXPECT_TRUE(w.runtime().services().log().Contains("waterMax above waterMin"));
    // The same system builds successfully after two failures, so a failed build leaves nothing
    // behind that blocks the next one.
    EXPECT_TRUE(w.nav().Build(Sea()));
    EXPECT_GT(w.nav().polygonCount(), 0);
}

// ---- Agents ----

TEST(Navigation, AgentReachesADestinationOnOpenWater) {
    Water w;
    NavMeshAgent& boat = w.Boat("boat", {-20, 0.4f, -20});
    ASSERT_TRUE(boat.isOnNavMesh());
    ASSERT_TRUE(boat.SetDestination({20, 0, -20}));
    EXPECT_TRUE(boat.hasPath());
    engine::Transform& t = boat.transform();
    float fastest = 0.0f;
    // The trip of 40 units takes about 7.4 s with the run-up and braking, so 15 s leaves ample
    // room. The top speed is gathered on the way because the boat is at rest by the time it can be
    // checked.
    ASSERT_TRUE(w.RunUntil([&] { return boat.arrived(); }, 15.0,
                           [&] { fastest = std::max(fastest, glm::length(boat.velocity())); }));
    EXPECT_LT(Flat(t.position(), {20, 0, -20}), 0.1f);
    EXPECT_FLOAT_EQ(t.position().y, 0.4f);  // the object keeps its own height
    EXPECT_NEAR(fastest, 6.0f, 0.05f);
    // Arriving does not clear the path; code that wants to know whether the trip is over has to
    // ask arrived() and not hasPath().
    EXPECT_TRUE(boat.hasPath());
    EXPECT_FALSE(boat.pathPending());
    EXPECT_EQ(boat.pathStatus(), NavPathStatus::Complete);
    EXPECT_LT(boat.remainingDistance(), 0.1f);
    w.Seconds(1.0);
    EXPECT_LT(glm::length(boat.velocity()), 0.01f);
    EXPECT_LT(Flat(t.position(), {20, 0, -20}), 0.1f);
}

TEST(Navigation, AgentGoesAroundAnIslandInItsWayAndNeverEntersIt) {
    Water w;
    NavMeshAgent& boat = w.Boat("boat", {-20, 0, 0});
    boat.SetDestination({20, 0, 0});
    // The largest distance from the straight line z 0, which proves that the boat took the way
    // around.
    float widest = 0.0f;
    bool entered = false;
    const bool arrived = w.RunUntil([&] { return boat.arrived(); }, 20.0,
                                    [&] {
                                        const glm::vec3 p = boat.transform().position();
                                        entered = entered || kIsland.Contains(Xz(p));
                                        widest = std::max(widest, std::abs(p.z));
                                    });
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(entered);
    EXPECT_GT(widest, 8.0f);  // it went past the island's side
    EXPECT_LT(Flat(boat.transform().position(), {20, 0, 0}), 0.1f);
}

struct StopCase {
    const char* name;
    bool autoBraking;
    float minDistance;  // the agent ends between this and the stopping distance
};

class StoppingDistance : public ::testing::TestWithParam<StopCase> {};

TEST_P(StoppingDistance, AgentStopsWithinIt) {
    const StopCase& c = GetParam();
    Water w;
    NavMeshAgent& boat = w.Boat("boat", {-30, 0, -20});
    boat.SetStoppingDistance(5.0f);
    boat.SetAutoBraking(c.autoBraking);
    boat.SetDestination({10, 0, -20});
    ASSERT_TRUE(w.RunUntil([&] { return boat.arrived(); }, 15.0));
    // The boat counts as arrived once it is within the distance, possibly still at speed, so its
    // resting place can only be measured later.
    w.Seconds(2.0);  // let it settle
    const float left = Flat(boat.transform().position(), {10, 0, -20});
    EXPECT_LE(left, 5.0f + 0.05f);
    // Without braking ahead the boat starts to brake at 5 and runs on 2.25, ending near 2.75,
    // above the lower limit of 2.
    EXPECT_GE(left, c.minDistance);
    EXPECT_LT(glm::length(boat.velocity()), 0.01f);
    EXPECT_NEAR(boat.remainingDistance(), left, 0.05f);
    // Running on past the stopping distance must not undo the arrival.
    EXPECT_TRUE(boat.arrived());
}

INSTANTIATE_TEST_SUITE_P(Navigation, StoppingDistance,
                         // Braking ahead stops at the distance; without it, 6 units a second
                         // braked at 8 run on about 2.25 more.
                         ::testing::Values(StopCase{"BrakingAhead", true, 4.7f},
                                           StopCase{"BrakingThere", false, 2.0f}),
                         [](const ::testing::TestParamInfo<StopCase>& info) {
                             return std::string(info.param.name);
                         });

/// Two ways the game holds a raft: the stopped flag during a fight, speed 0 while it waits.
struct HoldCase {
    const char* name;
    // Called with true to hold the agent and with false to let it go.
    std::function<void(NavMeshAgent&, bool)> hold;
};

class HeldAgent : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HeldAgent, HoldsStillKeepingItsPathAndCarriesOnWhenReleased) {
    Water w;
    NavMeshAgent& boat = w.Boat("boat", {-30, 0, -20});
    boat.SetDestination({30, 0, -20});
    w.Seconds(2.0);
    // Two seconds are well past the 0.75 s run-up, so the hold really has to brake a boat at full
    // speed.
    ASSERT_GT(glm::length(boat.velocity()), 5.0f);
    GetParam().hold(boat, true);
    w.Seconds(1.5);  // brakes from 6 at 8 in 0.75 s
    const glm::vec3 held = boat.transform().position();
    w.Seconds(1.0);
    // Compared exactly: a held boat must not creep, not even by a rounding error.
    EXPECT_EQ(boat.transform().position(), held);
    EXPECT_EQ(glm::length(boat.velocity()), 0.0f);
    EXPECT_TRUE(boat.hasPath());
    // Standing still is not arriving, and the path is kept for the release.
    EXPECT_FALSE(boat.arrived());
    GetParam().hold(boat, false);
    EXPECT_TRUE(w.RunUntil([&] { return boat.arrived(); }, 15.0));
    EXPECT_LT(Flat(boat.transform().position(), {30, 0, -20}), 0.1f);
}

// The second case is released by setting the speed back to 6, the value the fixture gives its
// boats.
INSTANTIATE_TEST_SUITE_P(
    Navigation, HeldAgent,
    ::testing::Values(HoldCase{"Stopped", [](NavMeshAgent& a, bool on) { a.SetStopped(on); }},
                      HoldCase{"SpeedZero", [](NavMeshAgent& a, bool on) { a.SetSpeed(on ? 0.0f : 6.0f); }}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

TEST(Navigation, WarpPlacesTheAgentOnTheNearestWaterAtRest) {
    Water w;
    NavMeshAgent& boat = w.Boat("boat", {-30, 0.3f, -20});
    boat.SetDestination({30, 0, -20});
    w.Seconds(1.0);
    // The point is 1 inside the island, so the nearest water, with the radius, is 2 away at z -9.
    ASSERT_TRUE(boat.Warp({0, 0, -7}));  // just inside the island's south side
    engine::Transform& t = boat.transform();
    EXPECT_NEAR(t.position().z, -9.0f, 0.6f);
    EXPECT_NEAR(t.position().x, 0.0f, 0.6f);
    EXPECT_FLOAT_EQ(t.position().y, 0.3f);
    EXPECT_EQ(glm::length(boat.velocity()), 0.0f);
    EXPECT_TRUE(boat.hasPath());  // and carries on from there
    EXPECT_TRUE(w.RunUntil([&] { return boat.arrived(); }, 15.0));

    const glm::vec3 before = t.position();
    // From the middle the nearest water is 6 away at x 6 or -6, just over the limit.
    EXPECT_FALSE(boat.Warp({0, 0, 0}));  // the island's middle: no water within 5
    EXPECT_FALSE(boat.Warp({200, 0, 0}));
    // A refused warp leaves the object exactly where it was.
    EXPECT_EQ(t.position(), before);
}

TEST(Navigation, WithoutUpdatePositionTheObjectStaysWhileTheAgentMoves) {
    Water w;
    NavMeshAgent& boat = w.Boat("boat", {-30, 0, -20});
    boat.SetDestination({30, 0, -20});
    w.Seconds(1.0);
    // From here on the agent's own position runs ahead while the object waits.
    boat.SetUpdatePosition(false);
    const glm::vec3 held = boat.transform().position();
    float slowest = 100.0f;
    for (int i = 0; i < 60; ++i) {
        w.Frames(1);
        ASSERT_EQ(boat.transform().position(), held);
        slowest = std::min(slowest, glm::length(boat.velocity()));
    }
    EXPECT_GT(slowest, 5.0f);
    // A second at 6 units a second puts the agent about 6 ahead of its object.
    EXPECT_GT(Flat(boat.nextPosition(), held), 5.0f);

    // Moving the object again carries on from where it stood, without a jump.
    boat.SetUpdatePosition(true);
    w.Frames(1);
    // One frame moves at most 6 / 60 = 0.1, so the agent is brought back to the object and the
    // object does not jump forward to the agent.
    EXPECT_LT(Flat(boat.transform().position(), held), 6.0f / 60.0f + 1e-3f);
    EXPECT_TRUE(w.RunUntil([&] { return boat.arrived(); }, 15.0));
    EXPECT_LT(Flat(boat.transform().position(), {30, 0, -20}), 0.1f);
}

struct OffMeshCase {
    const char* name;
    glm::vec3 target;
    glm::vec3 expected;  // nearest water, to within a cell
};

class OffMeshDestination : public ::testing::TestWithParam<OffMeshCase> {};

TEST_P(OffMeshDestination, SnapsToTheNearestPointAndIsReached) {
    const OffMeshCase& c = GetParam();
    Water w;
    NavMeshAgent& boat = w.Boat("boat", {-20, 0, -20});
    // Accepted although the target is off the mesh; the moved target is what destination()
    // returns.
    ASSERT_TRUE(boat.SetDestination(c.target));
    const glm::vec3 d = boat.destination();
    EXPECT_LT(Flat(d, c.expected), 0.6f) << d.x << ", " << d.z;
    // Only x and z are moved; the height stays as the caller gave it.
    EXPECT_FLOAT_EQ(d.y, c.target.y);
    EXPECT_TRUE(w.nav().IsOnMesh(d));
    EXPECT_TRUE(w.RunUntil([&] { return boat.arrived(); }, 20.0));
    EXPECT_LT(Flat(boat.transform().position(), d), 0.1f);
}

// The first target is 2 inside the long side at z -8 but 5 from the short sides, so it goes to z
// -9. The last one lies beyond both edges and ends at the corner of the mesh.
INSTANTIATE_TEST_SUITE_P(Navigation, OffMeshDestination,
                         ::testing::Values(OffMeshCase{"InsideTheIsland", {0, 0.5f, -6}, {0, 0, -9}},
                                           OffMeshCase{"BeyondTheEdge", {60, 0, -20}, {39, 0, -20}},
                                           OffMeshCase{"FarOutAtSea", {300, 0, 300}, {39, 0, 29}}),
                         [](const ::testing::TestParamInfo<OffMeshCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Navigation, AgentsNeverTurnTheirObject) {
    Water w;
    NavMeshAgent& boat = w.Boat("boat", {-20, 0, 0});
    boat.transform().SetEulerAngles({0, 30, 0});
    boat.SetUpdateRotation(true);  // kept as data; still no turning
    const glm::quat start = boat.transform().rotation();
    boat.SetDestination({20, 0, 0});
    // Checked every frame and remembered, because a boat that turned and turned back would look
    // right at the end. The way around the island makes the heading change.
    bool turned = false;
    EXPECT_TRUE(w.RunUntil([&] { return boat.arrived(); }, 20.0,
                           [&] { turned = turned || boat.transform().rotation() != start; }));
    EXPECT_FALSE(turned);
}

TEST(Navigation, AgentOfRadiusZeroStillMoves) {
    Water w;
    NavMeshAgent& boat = w.Boat("boat", {-20, 0, -20});
    // Changes only the agent; the mesh keeps the margin it was built with.
    boat.SetRadius(0.0f);
    boat.SetDestination({0, 0, -20});
    EXPECT_TRUE(w.RunUntil([&] { return boat.arrived(); }, 10.0));
    const glm::vec3 p = boat.transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
    EXPECT_LT(Flat(p, {0, 0, -20}), 0.1f);
}

TEST(Navigation, TimeScaleZeroHoldsAgents) {
    Water w;
    NavMeshAgent& boat = w.Boat("boat", {-20, 0, -20});
    boat.SetDestination({20, 0, -20});
    w.Seconds(1.0);
    w.runtime().SetTimeScale(0.0f);
    const glm::vec3 held = boat.transform().position();
    w.Frames(30);
    EXPECT_EQ(boat.transform().position(), held);
    w.runtime().SetTimeScale(1.0f);
    w.Frames(5);
    // Requires the speed to survive the hold: five frames at 6 cover 0.5, while a start from rest
    // at 8 would cover only about 0.03.
    EXPECT_GT(Flat(boat.transform().position(), held), 0.1f);
}

TEST(Navigation, ObjectMovedByTheGameCarriesItsAgentAlong) {
    Water w;
    NavMeshAgent& boat = w.Boat("boat", {-30, 0, -20});
    boat.SetDestination({30, 0, -20});
    w.Seconds(1.0);
    boat.transform().SetPosition({10, 0, 20});  // a respawn, say
    w.Frames(1);
    // The agent takes over the new position and does not pull its object back; the small allowance
    // covers the one frame of travel.
    EXPECT_LT(Flat(boat.transform().position(), {10, 0, 20}), 0.2f);
    EXPECT_TRUE(w.RunUntil([&] { return boat.arrived(); }, 20.0));
    EXPECT_LT(Flat(boat.transform().position(), {30, 0, -20}), 0.1f);
}

TEST(Navigation, PooledAgentForgetsItsPathAndStartsWhereItIsEnabled) {
    Water w;
    NavMeshAgent& boat = w.Boat("boat", {-30, 0, -20});
    boat.SetDestination({30, 0, -20});
    w.Seconds(1.0);
    engine::GameObject& o = boat.gameObject();
    o.SetActive(false);
    o.transform().SetPosition({-30, 0, 26});
    o.SetActive(true);
    EXPECT_FALSE(boat.hasPath());
    EXPECT_EQ(glm::length(boat.velocity()), 0.0f);
    w.Seconds(1.0);
    // The old destination lay 60 units away, so staying within a thousandth for a second shows
    // that it was dropped.
    EXPECT_LT(Flat(o.transform().position(), {-30, 0, 26}), 1e-3f);

    // A destination given while the object is off (another component's OnEnable may run
    // first) is kept and taken up once the agent is placed.
    o.SetActive(false);
    // False means that the destination could not be taken up now, not that it is lost: it stays
    // pending until the object is enabled.
    EXPECT_FALSE(boat.SetDestination({-10, 0, 26}));
    EXPECT_TRUE(boat.pathPending());
    o.SetActive(true);
    EXPECT_TRUE(w.RunUntil([&] { return boat.arrived(); }, 10.0));
    EXPECT_LT(Flat(o.transform().position(), {-10, 0, 26}), 0.1f);
}

TEST(Navigation, AgentsWaitForAMeshAndKeepTheirDestinations) {
    // The builder is empty on purpose: there is no mesh when the agent wakes.
    fixtures::SceneFixture f([](engine::Scene&) {});
    engine::GameObject& o = f.scene().CreateObject("boat");
    o.transform().SetPosition({-20, 0, -20});
    NavMeshAgent& boat = o.AddComponent<NavMeshAgent>();
    boat.SetSpeed(6.0f);
    EXPECT_FALSE(boat.isOnNavMesh());
    EXPECT_FALSE(boat.SetDestination({0, 0, -20}));
    f.Seconds(1.0);
    EXPECT_EQ(o.transform().position(), glm::vec3(-20, 0, -20));

    ASSERT_TRUE(f.runtime().navigation().Build(Sea()));
    // Building the mesh places the waiting agent at once, with no frame in between.
    EXPECT_TRUE(boat.isOnNavMesh());
    f.Seconds(6.0);
    EXPECT_TRUE(boat.arrived());
    EXPECT_LT(Flat(o.transform().position(), {0, 0, -20}), 0.1f);

    // A scene load drops the mesh of the old map.
    f.runtime().RegisterScene("Dry", [](engine::Scene&) {});
    // The scene that owned the boat is replaced here, so the references to it are not used
    // afterwards.
    f.runtime().LoadSceneNow("Dry");
    EXPECT_FALSE(f.runtime().navigation().hasMesh());
}

TEST(Navigation, AgentsBeyondTheCrowdWaitForAPlace) {
    NavMeshBuildSettings small = Sea();
    small.maxAgents = 2;
    Water w(small);
    NavMeshAgent& a = w.Boat("a", {-30, 0, -20});
    NavMeshAgent& b = w.Boat("b", {-30, 0, -10});
    NavMeshAgent& c = w.Boat("c", {-30, 0, 0});
    EXPECT_TRUE(a.isOnNavMesh());
    EXPECT_TRUE(b.isOnNavMesh());
    // The third boat gets no place but stays enabled, and the log names the setting that limits
    // it.
    EXPECT_FALSE(c.isOnNavMesh());
    EXPECT_TRUE(w.runtime().services().log().Contains("maxAgents"));
    c.SetDestination({-10, 0, 0});
    // Frees a place. The waiting boat then takes it and follows the destination it was given while
    // it had none.
    a.gameObject().SetActive(false);
    EXPECT_TRUE(w.RunUntil([&] { return c.arrived(); }, 10.0));
}

TEST(Navigation, AgentsSteerAroundEachOther) {
    Water w;
    NavMeshAgent& a = w.Boat("a", {-20, 0, -20});
    NavMeshAgent& b = w.Boat("b", {20, 0, -20});
    a.SetDestination({20, 0, -20});
    b.SetDestination({-20, 0, -20});
    float closest = 100.0f;
    // The result is not used; the check after the run looks at both boats again.
    w.RunUntil(
        [&] { return a.arrived() && b.arrived(); }, 20.0,
        [&] { closest = std::min(closest, Flat(a.transform().position(), b.transform().position())); });
    EXPECT_TRUE(a.arrived() && b.arrived());
    // Two boats of radius 1 touch when their centres are 2 apart, so this allows some overlap but
    // not driving through each other.
    EXPECT_GT(closest, 1.0f);  // head-on, yet they pass each other
}

}  // namespace
