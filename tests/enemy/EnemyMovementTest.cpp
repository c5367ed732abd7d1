/*
 * Drives an enemy raft's movement through small built seas and checks which mode it picks, how
 * fast its agent goes and where it heads. Each test fills a `SceneSetup` first, because
 * `EnemyScene` copies it and builds everything in its constructor; after that only the live
 * objects can be changed. The three case tables cover a single decision each: one check, one
 * touched pickup, one touched marker. The remaining tests step frames over seconds to see waiting,
 * crew changes and path finding. Modes are read from the flags on the movement, speed and
 * destination from the agent. No state is shared between tests, since each builds its own scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "enemy/EnemyScene.h"

namespace {

using enemy_test::EnemyRig;
using enemy_test::EnemyScene;
using enemy_test::Piece;
using enemy_test::SceneSetup;

// The transition cases place the raft here, so a player at (0, 0, z) is |40 - z| away. The
// distances behind the case names follow from that.
constexpr glm::vec3 kRaftAt{0.0f, 0.0f, 40.0f};
// The patrol area's points: (20, 0, 60), (-20, 0, 60), (0, 0, 90).
constexpr glm::vec3 kFurthestFromNear{0.0f, 0.0f, 90.0f};

// The first figure is health and the third damage. Health 100 and 5 lie on either side of the 20
// the player has in the transition cases. The pickup cases give `kWeak` to the player instead.
constexpr Stats kStrong{100, 0, 10, 1.0f};
constexpr Stats kWeak{5, 0, 1, 1.0f};

// Distance on the water plane only. Height is left out, so a destination still matches its point
// when their y values differ.
float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// `ModeName` indexes its array with these values, so a new mode needs its name at the same
// position there.
enum class Mode { Patrol, Chase, Flee, Furthest };
// Busy means in combat with the raft still on the water; Gone means the player's root object is
// inactive.
enum class Player { Free, Busy, Gone };
// `Here` is the raft's own starting place, which is also what the agent reports as its destination
// when it has none.
enum class Goal { PatrolPoint, Player, FleePoint, Furthest, Here };

const char* ModeName(Mode m) {
    static const char* names[] = {"Patrol", "Chase", "Flee", "Furthest"};
    return names[static_cast<int>(m)];
}

// The movement keeps three separate flags, not one mode. They are tested in this order, so a chase
// flag hides the other two, and Patrol is simply the absence of all three.
Mode ModeOf(const EnemyMovement& m) {
    if (m.followingPlayer) return Mode::Chase;
    if (m.runningAway) return Mode::Flee;
    if (m.isGoingToFurthestPoint) return Mode::Furthest;
    return Mode::Patrol;
}

// One check of the movement, the one a raft makes when it comes onto the water: the mode it was left
// in, the player's state and place, and the strength of the two rafts decide the next mode, the
// agent's speed and where it heads.
struct TransitionCase {
    // Also becomes the last part of the test's name, so it must be unique in its table and keep to
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    Mode before;
    Player player;
    glm::vec3 playerAt;
    Stats enemy;
    Mode after;
    // Expected agent speed: 6 when patrolling, chasing or fleeing, 16 on the way to the furthest
    // point, 0 once waiting there.
    float speed;
    Goal goal;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}

class Transition : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(Transition, OneCheckDecidesTheMode) {
    const TransitionCase& c = GetParam();
    SceneSetup setup;
    setup.playerAt = c.playerAt;
    setup.playerStats = {20, 0, 10, 1.0f};
    // The scene's constructor already steps one frame. Keeping the raft inactive until later stops
    // a check from running before the flags and the player's state below are in place.
    setup.enemies[0].startActive = false;
    setup.enemies[0].at = kRaftAt;
    setup.enemies[0].stats = c.enemy;
    EnemyScene scene(setup);
    EnemyRig& r = scene.rig();
    EnemyMovement& m = *r.movement;
    // At most one flag is set, and none for Patrol, so the raft starts in exactly the mode the
    // case names.
    m.followingPlayer = c.before == Mode::Chase;
    m.runningAway = c.before == Mode::Flee;
    m.isGoingToFurthestPoint = c.before == Mode::Furthest;
    if (c.player == Player::Busy) scene.player->isInCombat = true;
    if (c.player == Player::Gone) scene.playerRoot->SetActive(false);

    r.root->SetActive(true);  // the first check runs at once

    // No frame is stepped after the activation, so the flags, speed and destination read here all
    // come from that one check, and the raft has not moved from `kRaftAt`.
    EXPECT_EQ(ModeOf(m), c.after) << ModeName(ModeOf(m));
    EXPECT_FLOAT_EQ(r.agent->speed(), c.speed);
    const glm::vec3 goal = r.agent->destination();
    NavigationManager& area = scene.area();
    switch (c.goal) {
        case Goal::PatrolPoint: {
            // Any point of the area passes, so the result does not depend on which one was drawn.
            bool onDeck = false;
            for (engine::Transform* p : area.originalMovementPoints)
                onDeck = onDeck || Flat(p->position(), goal) < 0.01f;
            EXPECT_TRUE(onDeck);
            EXPECT_FLOAT_EQ(m.stoppingDistance, 5.0f);
            break;
        }
        case Goal::Player:
            EXPECT_LT(Flat(goal, c.playerAt), 0.01f);
            break;
        case Goal::FleePoint: {
            // The movement stores only the name of its flee point, so the point is looked up by
            // that name. The assertion below must come before its position is read, as an
            // unmatched name leaves the pointer null.
            const engine::Transform* point = nullptr;
            for (engine::Transform* p : area.originalMovementPoints)
                if (p->gameObject().name() == m.currentRunAwayPosition) point = p;
            ASSERT_NE(point, nullptr) << m.currentRunAwayPosition;
            EXPECT_LT(Flat(point->position(), goal), 0.01f);
            // For example, with the player at z 20 the point (20, 0, 60) is about 28.3 from the
            // raft and 44.7 from the player, so it qualifies.
            EXPECT_LT(Flat(point->position(), kRaftAt), Flat(point->position(), c.playerAt))
                << "nearer to the raft than to the player";
            break;
        }
        case Goal::Furthest:
            EXPECT_LT(Flat(goal, kFurthestFromNear), 0.01f);
            break;
        case Goal::Here:
            EXPECT_LT(Flat(goal, kRaftAt), 0.01f);
            break;
    }
}

// The player's z values bracket each limit from the raft at z 40. For 30 they are 20 (20 apart)
// and 5 (35 apart); for the chase's 50, 20 (20 apart) and -20 (60 apart); for the flight's 90, -45
// (85 apart) and -55 (95 apart). Moving the raft or a limit means choosing these again.
INSTANTIATE_TEST_SUITE_P(
    EnemyMovement, Transition,
    ::testing::Values(
        TransitionCase{"PatrolsWithTheDeck",
                       Mode::Patrol,
                       Player::Free,
                       {0, 0, -100},
                       kStrong,
                       Mode::Patrol,
                       6.0f,
                       Goal::PatrolPoint},
        TransitionCase{"ChasesAWeakerPlayerWithin30",
                       Mode::Patrol,
                       Player::Free,
                       {0, 0, 20},
                       kStrong,
                       Mode::Chase,
                       6.0f,
                       Goal::Player},
        TransitionCase{"FleesAStrongerPlayerWithin30",
                       Mode::Patrol,
                       Player::Free,
                       {0, 0, 20},
                       kWeak,
                       Mode::Flee,
                       6.0f,
                       Goal::FleePoint},
        // The raft's 20 × 10 health against 20 is a tie: not a win for the movement.
        TransitionCase{"FleesAnEqualPlayer",
                       Mode::Patrol,
                       Player::Free,
                       {0, 0, 20},
                       {20, 0, 10, 1.0f},
                       Mode::Flee,
                       6.0f,
                       Goal::FleePoint},
        TransitionCase{"IgnoresAPlayerBeyond30",
                       Mode::Patrol,
                       Player::Free,
                       {0, 0, 5},
                       kStrong,
                       Mode::Patrol,
                       6.0f,
                       Goal::PatrolPoint},
        TransitionCase{"KeepsAwayFromABusyPlayer",
                       Mode::Patrol,
                       Player::Busy,
                       {0, 0, 20},
                       kStrong,
                       Mode::Furthest,
                       16.0f,
                       Goal::Furthest},
        TransitionCase{"StaysPutFarFromABusyPlayer",
                       Mode::Patrol,
                       Player::Busy,
                       {0, 0, -20},
                       kStrong,
                       Mode::Furthest,
                       16.0f,
                       Goal::Here},
        TransitionCase{"KeepsAwayWhenThePlayerIsGone",
                       Mode::Patrol,
                       Player::Gone,
                       {0, 0, 20},
                       kStrong,
                       Mode::Furthest,
                       16.0f,
                       Goal::Furthest},
        TransitionCase{
            "ChaseGoesOn", Mode::Chase, Player::Free, {0, 0, 20}, kStrong, Mode::Chase, 6.0f, Goal::Player},
        TransitionCase{"ChaseEndsWhenThePlayerIsBusy",
                       Mode::Chase,
                       Player::Busy,
                       {0, 0, 20},
                       kStrong,
                       Mode::Furthest,
                       16.0f,
                       Goal::Furthest},
        TransitionCase{"ChaseEndsBeyond50",
                       Mode::Chase,
                       Player::Free,
                       {0, 0, -20},
                       kStrong,
                       Mode::Patrol,
                       6.0f,
                       Goal::PatrolPoint},
        TransitionCase{"ChaseTurnsToFlightAgainstAStrongerPlayer",
                       Mode::Chase,
                       Player::Free,
                       {0, 0, 20},
                       kWeak,
                       Mode::Flee,
                       6.0f,
                       Goal::FleePoint},
        // Fleeing with no destination yet counts as arrived: the next flee point.
        TransitionCase{"FlightGoesOnWhileThePlayerIsBusy",
                       Mode::Flee,
                       Player::Busy,
                       {0, 0, 20},
                       kWeak,
                       Mode::Flee,
                       6.0f,
                       Goal::FleePoint},
        TransitionCase{"FlightEndsWhenThePlayerIsGone",
                       Mode::Flee,
                       Player::Gone,
                       {0, 0, 20},
                       kWeak,
                       Mode::Furthest,
                       16.0f,
                       Goal::Furthest},
        TransitionCase{"FlightEndsBeyond90",
                       Mode::Flee,
                       Player::Free,
                       {0, 0, -55},
                       kWeak,
                       Mode::Patrol,
                       6.0f,
                       Goal::PatrolPoint},
        TransitionCase{"FlightGoesOnWithin90",
                       Mode::Flee,
                       Player::Free,
                       {0, 0, -45},
                       kWeak,
                       Mode::Flee,
                       6.0f,
                       Goal::FleePoint},
        // Arrived at the furthest point (a raft without a destination is where it heads).
        TransitionCase{"WaitsAtTheFurthestPointWhileThePlayerIsGone",
                       Mode::Furthest,
                       Player::Gone,
                       {0, 0, 20},
                       kStrong,
                       Mode::Furthest,
                       0.0f,
                       Goal::Here},
        TransitionCase{"WaitsAtTheFurthestPointWhileThePlayerIsBusy",
                       Mode::Furthest,
                       Player::Busy,
                       {0, 0, 20},
                       kStrong,
                       Mode::Furthest,
                       0.0f,
                       Goal::Here},
        TransitionCase{"PatrolsAgainOnceThePlayerIsFree",
                       Mode::Furthest,
                       Player::Free,
                       {0, 0, 20},
                       kStrong,
                       Mode::Patrol,
                       6.0f,
                       Goal::PatrolPoint}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnemyMovement, AWaitingRaftSetsOffWhenThePlayerComesBack) {
    SceneSetup setup;
    setup.playerAt = {0, 0, 20};
    // This is the time between checks in seconds, so the waits below are measured against it: one
    // second for a check to notice the missing player.
    setup.enemies[0].checkMovementFrequency = 1.0f;
    EnemyScene scene(setup);
    EnemyRig& r = scene.rig();
    scene.playerRoot->SetActive(false);
    scene.Seconds(1.0);
    EXPECT_TRUE(r.movement->isGoingToFurthestPoint);
    ASSERT_TRUE(scene.RunUntil([&] { return r.agent->speed() == 0.0f; }, 30.0)) << "arrives and waits";
    const glm::vec3 waiting = r.position();
    // Several checks pass in this time, so the raft must keep waiting through repeated decisions
    // and not just after the first.
    scene.Seconds(3.0);
    EXPECT_LT(Flat(r.position(), waiting), 0.5f);

    scene.playerRoot->SetActive(true);
    // A busy player would hold the raft at its point just as a missing one does, so both
    // conditions are cleared.
    scene.player->isInCombat = false;
    // Far outside the 30 within which a raft chases or flees, so leaving the furthest point can
    // only lead to patrolling.
    scene.playerRoot->transform().SetPosition({0, 0, -150});
    // One check interval of 1 second plus half a second to spare.
    ASSERT_TRUE(scene.RunUntil([&] { return !r.movement->isGoingToFurthestPoint; }, 1.5));
    EXPECT_FLOAT_EQ(r.agent->speed(), 6.0f);
    scene.Seconds(1.0);
    // At the scene's acceleration of 30 the raft reaches speed 6 in 0.2 seconds and can cover
    // about 5.4 in the second, so 2 leaves room for a slower start.
    EXPECT_GT(Flat(r.position(), waiting), 2.0f);
}

// ---------------------------------------------------------------------------------------------
// Pickups: a patrolling raft steers to floating pieces and crew its box touches, when it has room.

struct PickupCase {
    const char* name;
    // Used only when `unit` is false; a unit case ignores it.
    Piece piece;
    bool unit;
    // Indices of the cells that are on the raft at the start. The default raft has six, so 0 to 5
    // is a complete one.
    std::vector<int> active;
    // A cell has four crew slots, so on one cell a crew of 1 leaves room for three and a crew of 4
    // leaves none.
    int crew;
    bool chasing;
    bool steers;
};
void PrintTo(const PickupCase& c, std::ostream* os) {
    *os << c.name;
}

class Pickup : public ::testing::TestWithParam<PickupCase> {};

TEST_P(Pickup, SteersToWhatItHasRoomFor) {
    const PickupCase& c = GetParam();
    SceneSetup setup;
    // A weaker player within 30 makes the raft chase from its first check on.
    setup.playerAt = c.chasing ? glm::vec3(0, 0, 20) : glm::vec3(0, 0, -100);
    setup.playerStats = kWeak;
    setup.enemies[0].stats = kStrong;
    setup.enemies[0].active = c.active;
    setup.enemies[0].crew = c.crew;
    EnemyScene scene(setup);
    EnemyRig& r = scene.rig();
    // The agent may still be given a destination and speed, but the raft stays put, so the item
    // placed below keeps touching the box and not the cells.
    scene.Anchor(r);
    scene.Settle();
    // Guards the case itself: if the raft were not in the intended mode, the steering result would
    // prove nothing.
    ASSERT_EQ(r.movement->followingPlayer, c.chasing);
    // Checks are 5 seconds apart by default and only a few frames follow, so a later change of
    // destination comes from the touched item and not from a routine check.
    const glm::vec3 before = r.agent->destination();

    // Inside the raft's box but clear of the cells, so nothing collects it.
    engine::GameObject& item = c.unit ? scene.units[0]->gameObject() : scene.piece(c.piece).gameObject();
    // The comparison counts as 0 or 1, so the item lies 0.5 behind the raft's position in z, or
    // 1.192 when the box's z bound is above 1.
    const glm::vec3 at = r.position() + glm::vec3(0.0f, 0.0f, -0.5f - 0.692f * (r.box->GetZBounds() > 1.0f));
    scene.MoveTo(item, at);
    ASSERT_TRUE(item.activeSelf()) << "left on the water";

    if (c.steers) {
        EXPECT_LT(Flat(r.agent->destination(), at), 0.01f);
        // Closer than the 5 a patrolling raft keeps from its points.
        EXPECT_FLOAT_EQ(r.agent->stoppingDistance(), 1.0f);
        EXPECT_FLOAT_EQ(r.agent->speed(), 6.0f);
    } else {
        EXPECT_LT(Flat(r.agent->destination(), before), 0.01f);
    }
}

// `PlainPiece` and `Unit` are the accepted baselines. Each refused row changes one thing against
// its baseline: the cells, the crew, the chase or the kind of piece.
INSTANTIATE_TEST_SUITE_P(
    EnemyMovement, Pickup,
    ::testing::Values(
        PickupCase{"PlainPiece", Piece::Regular, false, {0}, 1, false, true},
        PickupCase{"PlainPieceOnACompleteRaft", Piece::Regular, false, {0, 1, 2, 3, 4, 5}, 1, false, false},
        PickupCase{"PlainPieceWhileChasing", Piece::Regular, false, {0}, 1, true, false},
        // Only plain pieces draw it; the special kinds it takes when it happens to touch them.
        PickupCase{"MagnetPiece", Piece::Magnet, false, {0}, 1, false, false},
        PickupCase{"Unit", Piece::Regular, true, {0}, 1, false, true},
        PickupCase{"UnitWithAFullCrew", Piece::Regular, true, {0}, 4, false, false},
        PickupCase{"UnitWhileChasing", Piece::Regular, true, {0}, 1, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Another patrol area's marker turns the raft back to the point furthest from the player; its own
// area's marker does not, and the boss roams where it likes.

struct MarkerCase {
    const char* name;
    const char* marker;
    // A boss is expected to ignore even a foreign marker.
    bool boss;
    bool turns;
};
void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << c.name;
}

class Marker : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(Marker, AForeignAreaTurnsTheRaftBack) {
    const MarkerCase& c = GetParam();
    SceneSetup setup;
    setup.playerAt = {0, 0, 0};
    setup.enemies[0].isBoss = c.boss;
    EnemyScene scene(setup);
    EnemyRig& r = scene.rig();
    scene.Anchor(r);
    scene.Settle();
    // The player is 40 away, beyond the 30 that starts a chase or flight, so the raft begins on
    // patrol and the flags are known.
    ASSERT_FALSE(r.movement->isGoingToFurthestPoint);
    // Set by hand so that both outcomes show: a turn has to clear the chase, while an ignored
    // marker has to leave it alone.
    r.movement->followingPlayer = true;
    // The raft's box and its cell each touch the marker, and the raft hears both: it draws the
    // furthest point of the deck, then the furthest of the rest.
    const glm::vec3 player = scene.playerRoot->transform().position();
    // Copied before the marker is placed, because the turn itself draws from this list.
    std::vector<glm::vec3> deck;
    for (engine::Transform* p : scene.area().movementPoints) deck.push_back(p->position());
    std::sort(deck.begin(), deck.end(),
              [&](const glm::vec3& a, const glm::vec3& b) { return Flat(a, player) > Flat(b, player); });
    // Index 1 is the second draw after sorting furthest first; a deck with a single point falls
    // back to that point.
    const glm::vec3 furthest = deck.size() > 1 ? deck[1] : deck[0];

    scene.Marker(c.marker, r.position());
    scene.Settle();

    EXPECT_EQ(r.movement->isGoingToFurthestPoint, c.turns);
    EXPECT_EQ(r.movement->followingPlayer, !c.turns);
    if (c.turns) {
        EXPECT_FLOAT_EQ(r.agent->speed(), 16.0f);
        EXPECT_LT(Flat(r.agent->destination(), furthest), 0.01f);
    }
}

// The scene builds only "Area A". "Area B" exists merely as the marker's name, and that name is
// what makes it foreign.
INSTANTIATE_TEST_SUITE_P(EnemyMovement, Marker,
                         ::testing::Values(MarkerCase{"Foreign", "Area B", false, true},
                                           MarkerCase{"OwnArea", "Area A", false, false},
                                           MarkerCase{"ForeignForTheBoss", "Area B", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Re-balancing: far from its destination the raft matches its crew to the player's strength, but only
// from the 102nd check on: 0.01 added up in single precision is still below 1 after 100 additions.

TEST(EnemyMovement, CrewIsRebalancedFromTheHundredAndSecondCheckOn) {
    // The limits are built with the same single-precision additions the counter goes through, so
    // the exact comparisons below hold. A literal such as 1.01f could differ in the last bits.
    float sum = 0.0f;
    for (int i = 0; i < 100; ++i) sum += 0.01f;
    ASSERT_LT(sum, 1.0f);
    const float after101 = sum + 0.01f;
    ASSERT_GE(after101, 1.0f);
    const float after102 = after101 + 0.01f;

    SceneSetup setup;
    // One point 270 away keeps the raft far from its destination throughout: 102 checks at 0.05
    // seconds take about 5.1 seconds, or roughly 31 units at speed 6.
    setup.areas = {{"Area A", {{0, 0, -140}}}};
    // The player is much stronger but 100 away, so the raft patrols on and does not flee.
    setup.playerAt = {100, 0, 130};
    setup.playerStats = {1000, 0, 20, 1.0f};
    setup.enemies[0].at = {0, 0, 130};
    setup.enemies[0].active = {0, 1};
    setup.enemies[0].crew = 1;
    setup.enemies[0].stats = {5, 0, 4, 1.0f};
    setup.enemies[0].checkMovementFrequency = 0.05f;
    EnemyScene scene(setup);
    EnemyRig& r = scene.rig();

    float counterBefore = 0.0f;
    // `RunUntil` calls the second function before the condition on each frame, so `counterBefore`
    // keeps the last value seen with the old crew. At 60 frames a second a check falls about every
    // third frame, so no counter value is skipped.
    ASSERT_TRUE(scene.RunUntil([&] { return r.enemy->capacity != 1; }, 12.0,
                               [&] {
                                   if (r.enemy->capacity == 1) counterBefore = r.movement->delayCounter;
                               }));
    EXPECT_EQ(counterBefore, after101) << "no re-balancing on the 101st check";
    EXPECT_EQ(r.movement->delayCounter, after102);
    // The player is 16 stronger: 14 to 16 more crew, as many as the two cells hold.
    EXPECT_EQ(r.enemy->capacity, 8);
    // The raft's figures grow with its crew: 5 health × 8 = 40 and 4 damage × 8 = 32.
    EXPECT_EQ(r.enemy->Health(), 40);
    EXPECT_EQ(r.enemy->Damage(), 32);
    EXPECT_GT(glm::distance(r.position(), r.agent->destination()), 70.0f);
}

// ---------------------------------------------------------------------------------------------
// The agent: around the island to a patrol point behind it, never turning the raft.

TEST(EnemyMovement, TheAgentReachesAPointBehindTheIsland) {
    SceneSetup setup;
    // The island spans x -12 to 12 and z -44 to -36.
    setup.areas = {{"Area A", {{0, 0, -60}}}};
    setup.playerAt = {120, 0, 120};
    setup.enemies[0].at = {0, 0, -20};
    EnemyScene scene(setup);
    EnemyRig& r = scene.rig();
    const glm::quat turned = r.root->transform().rotation();
    bool crossed = false;
    const bool arrived = scene.RunUntil(
        [&] {
            // The patrol's stopping distance of 5 plus half a unit of tolerance.
            return Flat(r.position(), {0, 0, -60}) <= 5.5f;
        },
        30.0,
        [&] {
            const glm::vec3 p = r.position();
            // Latched on every frame, so a brief cut across the island is caught even if the raft
            // ends up in the right place. It tests the raft's centre against the island's own
            // edges.
            crossed = crossed || (std::abs(p.x) < 12.0f && p.z > -44.0f && p.z < -36.0f);
        });
    EXPECT_TRUE(arrived);
    EXPECT_FALSE(crossed);
    // Compared exactly, since an agent that never writes the rotation leaves it bit for bit the
    // same.
    EXPECT_EQ(r.root->transform().rotation(), turned);
}

}  // namespace
