/*
 * Builds small raft scenes and checks the widget each marked raft gets: a box over it while it
 * projects onto the screen, an arrow near the edge once it is outside or behind the camera. A test
 * places a raft with PutAtScreen or PutAt, advances with Frames and only then reads Widget,
 * because placement, text and colour are worked out during a frame. Widgets come from a box pool
 * and an arrow pool shared by the markers, so several tests follow one widget through release and
 * reuse. Positions are canvas units, 540 wide and 960 high, with y growing upward.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "meta/IndicatorScene.h"

namespace {

using indicator_test::IndicatorScene;
using indicator_test::MarkedRaft;
using indicator_test::RaftLayout;
using indicator_test::SceneSetup;

// Allowed error of a widget's position, in canvas units. It absorbs float rounding in the
// projection and the way back to the canvas, yet stays well below the half pixel by which the
// border cases step over an edge.
constexpr float kPixel = 0.05f;

/// Two turns about the screen's normal are the same, whatever range the angles come in.
::testing::AssertionResult SameTurn(float actualDegrees, float expectedDegrees) {
    // remainder takes off the nearest multiple of 360, so the result lies in -180..180 and a
    // difference just short of a full turn comes out small: 359.995 becomes -0.005, where fmod
    // would leave 359.995. An actual 270 against an expected -90 gives 360, hence 0.
    const float d = std::remainder(actualDegrees - expectedDegrees, 360.0f);
    if (std::abs(d) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "turned " << actualDegrees << " degrees, expected " << expectedDegrees;
}

/// "Player#" and a number from 1000 to 9999.
bool IsPlayerName(const std::string& name) {
    const std::string prefix = "Player#";
    // The length is tested first and fixes the name at 7 + 4 = 11 characters, so the loop sees
    // exactly four digits and the index in the last line is in range, even when an empty name
    // comes in.
    if (name.size() != prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    // A leading zero means a number under 1000: "Player#0999" has four digits and still fails.
    return name[prefix.size()] != '0';
}

// A quaternion and its negative are the same rotation, so the sign of the dot product is dropped.
// The product is the cosine of half the angle from no rotation, which makes 1e-5 a tolerance of
// about half a degree.
bool Upright(const engine::Component& c) {
    return std::abs(std::abs(glm::dot(c.transform().rotation(), glm::quat(1, 0, 0, 0))) - 1.0f) < 1e-5f;
}

TEST(OffScreenIndicator, RaftOnScreenGetsABoxWithItsHealthDamageAndName) {
    IndicatorScene s;
    MarkedRaft& r = s.raft(0);
    // Blue is neither of the two strength colours, so a box painted by strength would fail the
    // colour check below.
    r.target->targetColor = engine::Color::blue();
    s.PutAtScreen(r, 200.0f, 600.0f);
    s.Frames(1);

    Indicator* box = s.Widget(r);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Type(), IndicatorType::BOX);
    EXPECT_TRUE(box->Active());
    EXPECT_EQ(IndicatorScene::InUse(*s.ui.arrowPool), 0);
    const glm::vec2 at = IndicatorScene::CanvasPosition(*box);
    EXPECT_NEAR(at.x, 200.0f, kPixel);
    EXPECT_NEAR(at.y, 600.0f, kPixel);
    EXPECT_EQ(box->indicatorImage->sprite(), IndicatorLayout::kBoxSprite);
    // The box keeps the marker's colour: the strength colours are the arrows'.
    EXPECT_EQ(box->indicatorImage->color(), engine::Color::blue());
    EXPECT_EQ(box->healthText->text(), "40");
    EXPECT_EQ(box->damageText->text(), "12");
    const std::string name = box->stats->nameText->text();
    EXPECT_TRUE(IsPlayerName(name)) << name;
    EXPECT_FALSE(IndicatorScene::Shown(box->skullImage));

    // Numbers follow the fight every frame; the name stays while the raft stays on screen.
    r.enemy->stats.health = 35;
    r.enemy->stats.damage = 9;
    s.PutAtScreen(r, 300.0f, 500.0f);
    s.Frames(1);
    // The same pointer is expected: a marker that stays on screen holds on to its box from frame
    // to frame instead of giving it back and taking another.
    EXPECT_EQ(s.Widget(r), box);
    EXPECT_EQ(box->healthText->text(), "35");
    EXPECT_EQ(box->damageText->text(), "9");
    EXPECT_EQ(box->stats->nameText->text(), name);
    EXPECT_NEAR(IndicatorScene::CanvasPosition(*box).x, 300.0f, kPixel);
}

// One raft position off the screen and the arrow expected for it. Both points are in canvas units,
// but `screen` may lie far outside the canvas while `arrowAt` is on the inner rectangle.
struct EdgeCase {
    const char* name;
    glm::vec2 screen;  // where the raft projects, 30 units in front of the camera
    glm::vec2 arrowAt;
    float turn;  // degrees, counter-clockwise from +x
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// bytes of the struct.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

// The arrow lies where the line from the centre to the raft leaves a rectangle of half size 243 by
// 432. UpperRightShallow is off by (800, 400): at x 243 the height is 121.5, giving (513, 601.5).
// UpperRightSteep is off by (100, 800) and meets the top first, at y 432 and x 54, giving (324,
// 912). The corner cases are off by 972 and 1728, four times the half size, so both limits are met
// at once.
class OffScreenArrowEdge : public ::testing::TestWithParam<EdgeCase> {};

// The screen centre is (270, 480); the arrows keep to 0.9 of half the screen: x within 27..513,
// y within 48..912.
INSTANTIATE_TEST_SUITE_P(
    EdgesAndCorners, OffScreenArrowEdge,
    ::testing::Values(EdgeCase{"Right", {900, 480}, {513, 480}, 0.0f},
                      EdgeCase{"Left", {-400, 480}, {27, 480}, 180.0f},
                      EdgeCase{"Top", {270, 1500}, {270, 912}, 90.0f},
                      EdgeCase{"Bottom", {270, -600}, {270, 48}, -90.0f},
                      EdgeCase{"JustPastTheRightSide", {540.5f, 480}, {513, 480}, 0.0f},
                      EdgeCase{"JustBelowTheBottom", {270, -0.5f}, {270, 48}, -90.0f},
                      EdgeCase{"UpperRightShallow", {1070, 880}, {513, 601.5f}, 26.56505f},
                      EdgeCase{"UpperRightSteep", {370, 1280}, {324, 912}, 82.87498f},
                      EdgeCase{"UpperLeftShallow", {-730, 680}, {27, 528.6f}, 168.69007f},
                      EdgeCase{"LowerLeftSteep", {-30, -420}, {126, 48}, -108.43495f},
                      EdgeCase{"UpperRightCorner", {1242, 2208}, {513, 912}, 60.64224f},
                      EdgeCase{"LowerRightCorner", {1242, -1248}, {513, 48}, -60.64224f},
                      EdgeCase{"UpperLeftCorner", {-702, 2208}, {27, 912}, 119.35776f},
                      EdgeCase{"LowerLeftCorner", {-702, -1248}, {27, 48}, -119.35776f}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST_P(OffScreenArrowEdge, ArrowSitsOnTheEdgeTurnedTowardTheRaft) {
    const EdgeCase& c = GetParam();
    IndicatorScene s;
    MarkedRaft& r = s.raft(0);
    s.PutAtScreen(r, c.screen.x, c.screen.y);
    s.Frames(1);

    Indicator* arrow = s.Widget(r);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Type(), IndicatorType::ARROW);
    EXPECT_EQ(IndicatorScene::InUse(*s.ui.boxPool), 0);
    const glm::vec2 at = IndicatorScene::CanvasPosition(*arrow);
    // Limiting x and y one by one would not pass: UpperRightShallow would land on (513, 880), off
    // the line from the centre to the raft, while the turn would still be right.
    EXPECT_NEAR(at.x, c.arrowAt.x, kPixel);
    EXPECT_NEAR(at.y, c.arrowAt.y, kPixel);
    EXPECT_TRUE(SameTurn(IndicatorScene::Turn(*arrow), c.turn));
    // The text and the skull stay upright while the arrow turns.
    EXPECT_TRUE(Upright(*arrow->distanceText));
    EXPECT_TRUE(Upright(*arrow->skullImage));
}

// Half a pixel inside each of the four sides is still a box; half a pixel outside the left or the
// top is an arrow. The right and bottom sides have their outside cases in the edge suite above.
// The full screen decides the type, not the 0.9 rectangle that holds the arrows: x 0.5 is left of
// 27 and still gets a box.
TEST(OffScreenIndicator, EdgeOfTheVisibleScreen) {
    struct Case {
        glm::vec2 screen;
        IndicatorType expected;
    };
    const Case cases[] = {{{0.5f, 480}, IndicatorType::BOX},    {{539.5f, 480}, IndicatorType::BOX},
                          {{270, 0.5f}, IndicatorType::BOX},    {{270, 959.5f}, IndicatorType::BOX},
                          {{-0.5f, 480}, IndicatorType::ARROW}, {{270, 960.5f}, IndicatorType::ARROW}};
    for (const Case& c : cases) {
        // A new scene for each case, so no widget or type is carried over from the case before.
        IndicatorScene s;
        s.PutAtScreen(s.raft(0), c.screen.x, c.screen.y);
        s.Frames(1);
        ASSERT_NE(s.Widget(s.raft(0)), nullptr) << c.screen.x << ", " << c.screen.y;
        EXPECT_EQ(s.Widget(s.raft(0))->Type(), c.expected) << c.screen.x << ", " << c.screen.y;
    }
}

// Like EdgeCase, but placed in world space, since a point behind the camera cannot be named by
// where it shows on the screen.
struct BehindCase {
    const char* name;
    glm::vec3 world;  // the camera sits at the origin looking along +z
    glm::vec2 arrowAt;
    float turn;
};
void PrintTo(const BehindCase& c, std::ostream* os) {
    *os << c.name;
}

class BehindTheCamera : public ::testing::TestWithParam<BehindCase> {};

// Dividing by a negative depth mirrors a projection through the centre, so these cases fail if the
// arrow follows the raw projection: {10, 0, -10} would point left. For BehindAboveRight the
// direction is (1, 1); the side limit 243 is reached before 432, so the arrow sits at 480 + 243 =
// 723 and turns 45 degrees.
INSTANTIATE_TEST_SUITE_P(Sides, BehindTheCamera,
                         ::testing::Values(BehindCase{"BehindRight", {10, 0, -10}, {513, 480}, 0.0f},
                                           BehindCase{"BehindLeft", {-10, 0, -10}, {27, 480}, 180.0f},
                                           BehindCase{"BehindBelow", {0, -10, -10}, {270, 48}, -90.0f},
                                           BehindCase{"BehindAboveRight", {10, 10, -20}, {513, 723}, 45.0f},
                                           // Its mirrored projection falls on the screen; it is still behind.
                                           BehindCase{"NearlyStraightBehind", {1, 0, -10}, {513, 480}, 0.0f}),
                         [](const ::testing::TestParamInfo<BehindCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(BehindTheCamera, ArrowPointsToTheSideTheRaftIsOn) {
    const BehindCase& c = GetParam();
    IndicatorScene s;
    MarkedRaft& r = s.raft(0);
    s.PutAt(r, c.world);
    s.Frames(1);
    Indicator* arrow = s.Widget(r);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Type(), IndicatorType::ARROW);
    const glm::vec2 at = IndicatorScene::CanvasPosition(*arrow);
    EXPECT_NEAR(at.x, c.arrowAt.x, kPixel);
    EXPECT_NEAR(at.y, c.arrowAt.y, kPixel);
    EXPECT_TRUE(SameTurn(IndicatorScene::Turn(*arrow), c.turn));
}

// Each row can be checked by counting hits. "stronger" takes the player 200 / 10 = 20 hits but
// needs only 100 / 10 = 10 itself, so it wins and is red. The last row takes 60 / 10 = 6 hits and
// needs 100 / 20 = 5, so it is red with less health. The even row is 10 against 10 and stays
// green.
TEST(OffScreenIndicator, ArrowIsRedForARaftThatWouldWinAndGreenOtherwise) {
    struct Case {
        const char* name;
        ::Stats enemy;
        bool red;
    };
    // The player's raft: 100 health, 10 damage.
    const Case cases[] = {
        {"stronger", {200, 0, 10, 1.0f}, true},
        {"weaker", {50, 0, 10, 1.0f}, false},
        {"even, a tie counts as the enemy's loss", {100, 0, 10, 1.0f}, false},
        {"hits twice as hard with less health", {60, 0, 20, 1.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneSetup setup;
        setup.rafts = {RaftLayout{c.enemy, false, {0, 0, 0}}};
        IndicatorScene s(setup);
        MarkedRaft& r = s.raft(0);
        r.target->targetColor = engine::Color::blue();
        // The distance is about 141, beyond the 130 after which the third chevron appears, so the
        // colour of all three images is checked while they are visible.
        s.PutAt(r, {140.0f, 0.0f, 20.0f});  // far off to the right: every chevron shows
        s.Frames(1);
        Indicator* arrow = s.Widget(r);
        ASSERT_NE(arrow, nullptr);
        ASSERT_EQ(arrow->Type(), IndicatorType::ARROW);
        // Green is read from the widget's own greenColor, while red is the engine's constant. The
        // marker's blue must not come through on an arrow.
        const engine::Color expected = c.red ? engine::Color::red() : arrow->greenColor;
        EXPECT_EQ(arrow->indicatorImage->color(), expected);
        EXPECT_EQ(arrow->secondArrow->color(), expected);
        EXPECT_EQ(arrow->thirdArrow->color(), expected);
        EXPECT_TRUE(IndicatorScene::Shown(arrow->thirdArrow));
    }
}

// The colour is worked out again in each frame and not just when the arrow is taken from the pool.
// The raft does not move here; only the player's numbers change.
TEST(OffScreenIndicator, ColourFollowsThePlayersStrengthFrameByFrame) {
    IndicatorScene s;
    MarkedRaft& r = s.raft(0);  // 40 health, 12 damage against 100 and 10: green
    s.Frames(1);
    Indicator* arrow = s.Widget(r);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->indicatorImage->color(), arrow->greenColor);
    // With 30 health the player falls to 3 hits of 12, while the raft's 40 health still takes 4
    // hits of 10, so the outcome flips to red.
    s.SetPlayerStats({30, 0, 10, 1.0f});
    s.Frames(1);
    EXPECT_EQ(arrow->indicatorImage->color(), engine::Color::red());
}

// A marker may sit on an object with neither Player nor Enemy. It then reads 0 health and no boss,
// and its arrow falls back to green.
TEST(OffScreenIndicator, MarkerOnARaftWithoutAnEnemyShowsGreenWithoutSkull) {
    IndicatorScene s;
    engine::GameObject& buoy = s.scene().CreateObject("Buoy");
    buoy.transform().SetPosition({300.0f, 0.0f, 10.0f});
    // The marker is added to a scene that is already built, so it has to join the indicator's list
    // by itself before the next frame can give it a widget.
    auto& target = buoy.AddComponent<Target>();
    s.Frames(1);
    ASSERT_NE(target.indicator, nullptr);
    EXPECT_EQ(target.indicator->indicatorImage->color(), target.indicator->greenColor);
    EXPECT_FALSE(IndicatorScene::Shown(target.indicator->skullImage));
    EXPECT_EQ(target.GetHealth(), 0);
}

TEST(OffScreenIndicator, BossShowsASkullOnItsBoxAndItsArrow) {
    SceneSetup setup;
    setup.rafts = {RaftLayout{{90, 0, 30, 1.0f}, true, {0, 0, 0}}};
    IndicatorScene s(setup);
    MarkedRaft& boss = s.raft(0);
    s.PutAtScreen(boss, 270.0f, 480.0f);
    s.Frames(1);
    Indicator* box = s.Widget(boss);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Type(), IndicatorType::BOX);
    EXPECT_TRUE(IndicatorScene::Shown(box->skullImage));
    EXPECT_EQ(box->skullImage->sprite(), IndicatorLayout::kSkullSprite);
    EXPECT_EQ(box->stats->nameText->text(), "Boss");
    EXPECT_EQ(box->healthText->text(), "90");

    // Above the top edge, so the boss changes from a box to an arrow. The skull must be switched
    // on again for the new widget, as each widget has its own skull image.
    s.PutAtScreen(boss, 270.0f, 2000.0f);
    s.Frames(1);
    Indicator* arrow = s.Widget(boss);
    ASSERT_NE(arrow, nullptr);
    ASSERT_EQ(arrow->Type(), IndicatorType::ARROW);
    EXPECT_FALSE(box->Active());
    EXPECT_TRUE(IndicatorScene::Shown(arrow->skullImage));
    EXPECT_TRUE(Upright(*arrow->skullImage));
}

// A pooled widget keeps whatever its last user left on it, so the skull and the name have to be
// set for each new user, also when the new value is "no boss".
TEST(OffScreenIndicator, PooledWidgetDropsTheSkullOfItsLastBoss) {
    SceneSetup setup;
    // With one box in the pool the second raft has to get the very widget the boss had.
    setup.boxes = 1;
    setup.arrows = 1;
    setup.rafts = {RaftLayout{{90, 0, 30, 1.0f}, true, {0, 0, 0}},
                   RaftLayout{{40, 0, 12, 1.0f}, false, {0, 0, 0}}};
    IndicatorScene s(setup);
    MarkedRaft& boss = s.raft(0);
    MarkedRaft& escort = s.raft(1);
    s.PutAtScreen(boss, 200.0f, 500.0f);
    // The escort is kept out of the first frame so that it cannot take the only box before the
    // boss.
    escort.marker->SetActive(false);
    s.Frames(1);
    Indicator* box = s.Widget(boss);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(IndicatorScene::Shown(box->skullImage));

    // Switching the raft off frees the box at once, which has to happen before the next frame
    // serves the escort.
    boss.raft->SetActive(false);  // beaten
    escort.marker->SetActive(true);
    s.PutAtScreen(escort, 300.0f, 500.0f);
    s.Frames(1);
    ASSERT_EQ(s.Widget(escort), box);
    EXPECT_FALSE(IndicatorScene::Shown(box->skullImage));
    EXPECT_NE(box->stats->nameText->text(), "Boss");
}

// The text drops the fraction instead of rounding: 95.7 reads "95 m". The second chevron is off at
// exactly 90 and on at 95; the third is off at exactly 130 and on at 131.
TEST(OffScreenIndicator, DistanceTextAndChevrons) {
    struct Case {
        float distance;
        const char* text;
        bool second;
        bool third;
    };
    const Case cases[] = {
        {12.3f, "12 m", false, false}, {90.0f, "90 m", false, false},  {95.0f, "95 m", true, false},
        {95.7f, "95 m", true, false},  {130.0f, "130 m", true, false}, {131.0f, "131 m", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        IndicatorScene s;
        MarkedRaft& r = s.raft(0);
        // Straight behind the camera, so the distance is exactly the one asked for.
        s.PutAt(r, {0.0f, 0.0f, -c.distance});
        s.Frames(1);
        Indicator* arrow = s.Widget(r);
        ASSERT_NE(arrow, nullptr);
        ASSERT_EQ(arrow->Type(), IndicatorType::ARROW);
        EXPECT_EQ(arrow->distanceText->text(), c.text);
        EXPECT_EQ(IndicatorScene::Shown(arrow->secondArrow), c.second);
        EXPECT_EQ(IndicatorScene::Shown(arrow->thirdArrow), c.third);
        EXPECT_EQ(arrow->secondArrow->sprite(), IndicatorLayout::kChevronSprite);
        EXPECT_EQ(arrow->indicatorImage->sprite(), IndicatorLayout::kArrowSprite);
    }
}

// The raft's own position would give a different text: from the camera at height 30 to (100, 0, 0)
// is about 104.4, which reads "104 m". The same 104 results from measuring the marker against the
// world origin, so both ends of the distance are covered.
TEST(OffScreenIndicator, DistanceIsMeasuredFromTheCameraToTheMarker) {
    IndicatorScene s;
    MarkedRaft& r = s.raft(0);
    s.camera->transform().SetPosition({0.0f, 30.0f, 0.0f});
    r.marker->transform().SetLocalPosition({0.0f, 30.0f, 0.0f});
    // At z 0 the marker has no depth in front of the camera, so the test reads the text and leaves
    // the widget's type open.
    s.PutAt(r, {100.0f, 0.0f, 0.0f});  // the marker level with the camera, 100 to its right
    s.Frames(1);
    ASSERT_NE(s.Widget(r), nullptr);
    EXPECT_EQ(s.Widget(r)->distanceText->text(), "100 m");
}

TEST(OffScreenIndicator, MarkerWithoutDistanceTextShowsNoneAndNoChevrons) {
    IndicatorScene s;
    MarkedRaft& r = s.raft(0);
    r.target->needDistanceText = false;
    // About 201 away, far enough for both chevrons, so their absence comes from needDistanceText
    // and not from the distance.
    s.PutAt(r, {200.0f, 0.0f, 20.0f});
    s.Frames(1);
    Indicator* arrow = s.Widget(r);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->distanceText->text(), "");
    EXPECT_FALSE(IndicatorScene::Shown(arrow->secondArrow));
    EXPECT_FALSE(IndicatorScene::Shown(arrow->thirdArrow));
}

TEST(OffScreenIndicator, WidgetFollowsTheRaftOnAndOffScreen) {
    IndicatorScene s;
    MarkedRaft& r = s.raft(0);
    s.PutAtScreen(r, 270.0f, 480.0f);
    s.Frames(1);
    Indicator* box = s.Widget(r);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->Type(), IndicatorType::BOX);

    s.PutAtScreen(r, -300.0f, 480.0f);
    s.Frames(1);
    Indicator* arrow = s.Widget(r);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Type(), IndicatorType::ARROW);
    EXPECT_FALSE(box->Active());
    // The change of type returns the old widget to its pool in the same frame; otherwise each
    // crossing of the edge would leave one more box in use.
    EXPECT_EQ(IndicatorScene::InUse(*s.ui.boxPool), 0);

    s.PutAtScreen(r, 100.0f, 100.0f);
    s.Frames(1);
    EXPECT_EQ(s.Widget(r), box);  // the first free box again
    EXPECT_FALSE(arrow->Active());
}

// With needBoxIndicator off, a raft that comes on screen has no widget at all. The arrow it held
// before must still be returned, or it would stay frozen at the edge.
TEST(OffScreenIndicator, MarkThatIsNotWantedLeavesNothingBehind) {
    IndicatorScene s;
    MarkedRaft& r = s.raft(0);
    r.target->needBoxIndicator = false;
    s.Frames(1);
    Indicator* arrow = s.Widget(r);
    ASSERT_NE(arrow, nullptr);
    s.PutAtScreen(r, 270.0f, 480.0f);
    s.Frames(1);
    EXPECT_EQ(s.Widget(r), nullptr);
    EXPECT_FALSE(arrow->Active());
    EXPECT_EQ(IndicatorScene::InUse(*s.ui.boxPool) + IndicatorScene::InUse(*s.ui.arrowPool), 0);
}

// Switching off the marker or the whole raft has to release the widget, drop the marker's pointer
// to it and take the marker off the list. Switching it back on makes the marker list itself again.
TEST(OffScreenIndicator, DisabledMarkerHidesItsWidget) {
    struct Case {
        const char* name;
        bool onScreen;
        bool wholeRaft;  // the raft leaves the water (back to its pool), not only the marker
    };
    const Case cases[] = {{"box, marker off", true, false},
                          {"box, raft gone", true, true},
                          {"arrow, marker off", false, false},
                          {"arrow, raft gone", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IndicatorScene s;
        MarkedRaft& r = s.raft(0);
        if (c.onScreen) s.PutAtScreen(r, 270.0f, 480.0f);
        s.Frames(1);
        Indicator* widget = s.Widget(r);
        ASSERT_NE(widget, nullptr);
        engine::GameObject& off = c.wholeRaft ? *r.raft : *r.marker;
        off.SetActive(false);
        // No frame has run since SetActive, so the release happens inside that call. If it waited
        // for the next update, a marker no longer on the list would be passed over and its widget
        // would stay visible.
        EXPECT_FALSE(widget->Active());
        EXPECT_EQ(r.target->indicator, nullptr);
        EXPECT_TRUE(s.ui.indicator->targets.empty());
        // The later frames must not bring the widget back for a marker that is off.
        s.Frames(2);
        EXPECT_FALSE(widget->Active());

        off.SetActive(true);
        s.Frames(1);
        // Exactly one entry: coming back must not list the marker twice.
        EXPECT_EQ(s.ui.indicator->targets.size(), 1u);
        ASSERT_NE(s.Widget(r), nullptr);
        EXPECT_TRUE(s.Widget(r)->Active());
    }
}

// A marker that wakes before the indicator has nobody to announce itself to, so the indicator must
// also pick up markers that are already there. Either way each is listed once and in the order of
// the rafts.
TEST(OffScreenIndicator, MarkersAreListedWhicheverWakesFirst) {
    for (bool raftsFirst : {false, true}) {
        SCOPED_TRACE(raftsFirst ? "rafts before the UI" : "UI before the rafts");
        SceneSetup setup;
        setup.raftsFirst = raftsFirst;
        setup.rafts = {RaftLayout{}, RaftLayout{}, RaftLayout{}};
        IndicatorScene s(setup);
        const std::vector<Target*> expected{s.raft(0).target, s.raft(1).target, s.raft(2).target};
        EXPECT_EQ(s.ui.indicator->targets, expected);
        for (MarkedRaft& r : s.rafts) EXPECT_NE(s.Widget(r), nullptr);
    }
}

// Three rafts share two boxes. A fixed pool leaves the third without a widget, which the frame has
// to survive; a growing pool makes exactly one more.
TEST(OffScreenIndicator, PoolsWithoutGrowthRunOutAndGrowingPoolsMakeOneMore) {
    for (bool willGrow : {false, true}) {
        SCOPED_TRACE(willGrow ? "growing" : "fixed");
        SceneSetup setup;
        setup.boxes = 2;
        setup.willGrow = willGrow;
        setup.rafts = {RaftLayout{}, RaftLayout{}, RaftLayout{}};
        IndicatorScene s(setup);
        // The rafts stand at x 100, 250 and 400, all on screen, so three boxes are asked for in
        // the same frame.
        for (int i = 0; i < 3; ++i) s.PutAtScreen(s.raft(i), 100.0f + 150.0f * static_cast<float>(i), 400.0f);
        s.Frames(1);
        EXPECT_NE(s.Widget(s.raft(0)), nullptr);
        EXPECT_NE(s.Widget(s.raft(1)), nullptr);
        EXPECT_EQ(s.Widget(s.raft(2)) != nullptr, willGrow);
        EXPECT_EQ(s.ui.boxPool->pooledObjects.size(), willGrow ? 3u : 2u);
        // Counted after the first frame, when any growth is done. Five more frames must create
        // nothing, so neither the unserved raft nor the added box leads to further objects.
        const std::size_t objects = s.scene().objectCount();
        s.Frames(5);
        EXPECT_EQ(s.scene().objectCount(), objects);
        EXPECT_NE(s.Widget(s.raft(0)), s.Widget(s.raft(1)));
    }
}

TEST(OffScreenIndicator, SteadyFramesReuseThePooledWidgets) {
    SceneSetup setup;
    setup.boxes = 2;
    setup.arrows = 2;
    setup.rafts = {RaftLayout{}, RaftLayout{}};
    IndicatorScene s(setup);
    std::set<const Indicator*> pooled;
    for (const Indicator* w : s.ui.boxPool->pooledObjects) pooled.insert(w);
    for (const Indicator* w : s.ui.arrowPool->pooledObjects) pooled.insert(w);
    ASSERT_EQ(pooled.size(), 4u);
    const std::size_t objects = s.scene().objectCount();
    // Each raft crosses in and out of the screen, switching between box and arrow.
    for (int frame = 0; frame < 120; ++frame) {
        // The first raft moves right from -400 to 1028 and is on screen in frames 34 to 78; the
        // second moves down from 1400 and is on screen in frames 37 to 116. So both need boxes in
        // frames 37 to 78 and both need arrows at the start and the end, which uses each pool of
        // two to its limit.
        const float x = -400.0f + 12.0f * static_cast<float>(frame);
        s.PutAtScreen(s.raft(0), x, 480.0f);
        s.PutAtScreen(s.raft(1), 270.0f, 1400.0f - 12.0f * static_cast<float>(frame));
        s.Frames(1);
        for (const MarkedRaft& r : s.rafts) {
            ASSERT_NE(s.Widget(r), nullptr);
            EXPECT_EQ(pooled.count(s.Widget(r)), 1u);
        }
        ASSERT_NE(s.Widget(s.raft(0)), s.Widget(s.raft(1)));
        // Two widgets for two rafts in each frame: a late release would show as three, a shared or
        // missing one as fewer.
        ASSERT_EQ(IndicatorScene::InUse(*s.ui.boxPool) + IndicatorScene::InUse(*s.ui.arrowPool), 2);
    }
    EXPECT_EQ(s.scene().objectCount(), objects);
    EXPECT_EQ(s.ui.boxPool->pooledObjects.size(), 2u);
    EXPECT_EQ(s.ui.arrowPool->pooledObjects.size(), 2u);
}

// Switching widgets off through the pool does not go through their markers, so a marker may still
// point at a box that the pool counts as free. With the list reversed, the second marker is served
// first and could be handed the box the first one points at. Both would then write to one widget,
// which cannot be at x 200 and x 300 at once.
TEST(OffScreenIndicator, WidgetsSwitchedOffFromOutsideAreNeverShared) {
    SceneSetup setup;
    setup.rafts = {RaftLayout{}, RaftLayout{}};
    IndicatorScene s(setup);
    s.PutAtScreen(s.raft(0), 200.0f, 400.0f);
    s.PutAtScreen(s.raft(1), 300.0f, 600.0f);
    s.Frames(1);
    ASSERT_NE(s.Widget(s.raft(0)), nullptr);
    s.ui.boxPool->DeactivateAllPooledObjects();
    EXPECT_EQ(IndicatorScene::InUse(*s.ui.boxPool), 0);
    // Only the second marker's widget is handed out first this time round.
    s.ui.indicator->targets = {s.raft(1).target, s.raft(0).target};
    s.Frames(1);
    ASSERT_NE(s.Widget(s.raft(0)), nullptr);
    ASSERT_NE(s.Widget(s.raft(1)), nullptr);
    EXPECT_NE(s.Widget(s.raft(0)), s.Widget(s.raft(1)));
    EXPECT_TRUE(s.Widget(s.raft(0))->Active());
    EXPECT_NEAR(IndicatorScene::CanvasPosition(*s.Widget(s.raft(0))).x, 200.0f, kPixel);
    EXPECT_NEAR(IndicatorScene::CanvasPosition(*s.Widget(s.raft(1))).x, 300.0f, kPixel);
}

// The screen is twice the canvas in both directions, so a pixel position is halved on its way to
// the canvas: (400, 1200) becomes (200, 600). The arrow's limit scales with the screen as well and
// comes back as the usual 513.
TEST(OffScreenIndicator, WidgetsKeepTheirCanvasPlaceWhenTheFrontEndSetsTheScreenSize) {
    SceneSetup setup;
    setup.rafts = {RaftLayout{}, RaftLayout{}};
    IndicatorScene s(setup);
    s.camera->SetPixelSize(1080, 1920);
    s.PutAtScreen(s.raft(0), 400.0f, 1200.0f);  // pixels of the larger screen
    s.PutAtScreen(s.raft(1), 3000.0f, 960.0f);
    s.Frames(1);
    ASSERT_NE(s.Widget(s.raft(0)), nullptr);
    ASSERT_NE(s.Widget(s.raft(1)), nullptr);
    const glm::vec2 box = IndicatorScene::CanvasPosition(*s.Widget(s.raft(0)));
    const glm::vec2 arrow = IndicatorScene::CanvasPosition(*s.Widget(s.raft(1)));
    EXPECT_NEAR(box.x, 200.0f, kPixel);
    EXPECT_NEAR(box.y, 600.0f, kPixel);
    EXPECT_NEAR(arrow.x, 513.0f, kPixel);
    EXPECT_NEAR(arrow.y, 480.0f, kPixel);
}

TEST(OffScreenIndicator, SeesTheCameraRigsViewInTheSameFrame) {
    SceneSetup setup;
    setup.rig = true;
    setup.rafts = {RaftLayout{{40, 0, 12, 1.0f}, false, {0, 0, 0}}};
    IndicatorScene s(setup);
    // Read without a call to Frames, so building the scene has already run the rig and placed the
    // box.
    Indicator* box = s.Widget(s.raft(0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Type(), IndicatorType::BOX);
    EXPECT_NEAR(IndicatorScene::CanvasPosition(*box).x, 270.0f, kPixel);
    EXPECT_NEAR(IndicatorScene::CanvasPosition(*box).y, 480.0f, kPixel);

    // The view swings round to look the other way: the raft is now behind, below the view.
    s.virtualCamera->transform().SetPosition({0.0f, 20.0f, 20.0f});
    // The view is now level at height 20 and the raft at the origin is 20 behind it and 20 below,
    // so the arrow points straight down from the centre. Only one frame follows: an indicator that
    // ran before the rig moved the camera would still see the old view and keep the box.
    s.virtualCamera->transform().LookAt({0.0f, 20.0f, 60.0f});
    s.Frames(1);
    Indicator* arrow = s.Widget(s.raft(0));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->Type(), IndicatorType::ARROW);
    EXPECT_NEAR(IndicatorScene::CanvasPosition(*arrow).x, 270.0f, kPixel);
    EXPECT_NEAR(IndicatorScene::CanvasPosition(*arrow).y, 48.0f, kPixel);
}

// Both pools put their widgets under one holder, boxes before arrows. With one of each, the child
// index alone tells them apart, so code that picks them by index depends on this order.
TEST(OffScreenIndicator, TrainingLayoutHasTheBoxAndArrowAsTheHoldersFirstChildren) {
    SceneSetup setup;
    setup.boxes = 1;
    setup.arrows = 1;
    IndicatorScene s(setup);
    ASSERT_EQ(s.ui.holder->childCount(), 2);
    EXPECT_EQ(s.ui.holder->GetChild(0).GetComponent<Indicator>()->Type(), IndicatorType::BOX);
    EXPECT_EQ(s.ui.holder->GetChild(1).GetComponent<Indicator>()->Type(), IndicatorType::ARROW);
}

}  // namespace
