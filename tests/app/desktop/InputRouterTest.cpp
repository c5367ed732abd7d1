/*
 * Drives the router with made-up pointers, keys and a loss of focus, and checks what reaches the
 * on-screen stick and the buttons. Counted supplies the scene and the layout that goes with each
 * pointer event, and counts the clicks and pointer-ups that come out. A pointer keeps its number
 * from PointerDown to PointerUp, so one finger can steer while another taps. Keys take another
 * path: SetKey comes first, and the stick is read after the next Update. Positions are viewport
 * pixels with y growing upwards. The last tests check the key mappings without a scene.
 */
#include "app/desktop/InputRouter.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "app/desktop/KeyBindings.h"

namespace {

// 0.13 x 540 = 70.2 pixels. Moving a finger by a fraction of this gives the same fraction on the
// axis.
constexpr float kRadius = 0.13f * 540.0f;  // the stick's radius in the 540-wide viewport

// The listeners capture `this`, so a Counted has to stay where it was built: in a copy they would
// still count on the first object.
struct Counted : fixtures::UiFixture {
    Counted() {
        stick()->onPointerUp().AddListener([this] { ++pointerUps; });
        play()->AddListener([this] { ++plays; });
        boost()->AddListener([this] { ++boosts; });
    }
    int pointerUps = 0, plays = 0, boosts = 0;
    app::InputRouter input;
};

// The tolerance is for float rounding: a radius of 70.2 pixels has no exact float value.
void ExpectInput(const engine::Joystick* stick, const glm::vec2& v) {
    EXPECT_NEAR(stick->Horizontal(), v.x, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), v.y, 1e-4f);
}

TEST(InputRouter, AFingerInALargeStickAreaPutsTheStickWhereItWentDown) {
    Counted f;
    const glm::vec2 down{100, 200};
    f.input.PointerDown(app::InputRouter::kMouse, down, f.Layout());
    EXPECT_TRUE(f.stick()->isPressed());
    ExpectInput(f.stick(), {0, 0});
    // Half the radius, 35.1 pixels to the right of the press, reads 0.5; the next move is measured
    // from the press again, not from here.
    f.input.PointerMove(app::InputRouter::kMouse, down + glm::vec2(kRadius * 0.5f, 0), f.Layout());
    ExpectInput(f.stick(), {0.5f, 0});
    f.input.PointerMove(app::InputRouter::kMouse, down + glm::vec2(0, -kRadius * 0.25f), f.Layout());
    ExpectInput(f.stick(), {0, -0.25f});
    // Dragged far past the base: full deflection, never more.
    f.input.PointerMove(app::InputRouter::kMouse, down + glm::vec2(0, 600), f.Layout());
    ExpectInput(f.stick(), {0, 1});
    // The drag changes the stick's value but not its base, which stays at the press for the whole
    // hold.
    EXPECT_EQ(f.input.StickCentre(*f.Layout().FirstJoystick()), down);
    // Lifting the finger, even outside the area, ends the hold once.
    f.input.PointerUp(app::InputRouter::kMouse, {300, 900}, f.Layout());
    EXPECT_FALSE(f.stick()->isPressed());
    ExpectInput(f.stick(), {0, 0});
    EXPECT_EQ(f.pointerUps, 1);
    // Released, the base is drawn back in the middle of its area.
    EXPECT_EQ(f.input.StickCentre(*f.Layout().FirstJoystick()), glm::vec2(270, 192));
}

TEST(InputRouter, ASmallStickIsCentredOnItsOwnRectangle) {
    fixtures::SceneFixture f([](engine::Scene& scene) {
        // The canvas of 1080 x 1920 units is collected for 540 x 960 pixels, so a unit is half a
        // pixel: 200 units become 100 pixels. The anchor (0.5, 0.2) puts the centre at (0.5 x 540,
        // 0.2 x 960) = (270, 192).
        auto& canvas = scene.CreateObject("Canvas").AddComponent<engine::RectTransform>();
        canvas.SetPivot({0, 0});
        canvas.SetSizeDelta({1080, 1920});
        auto& stick = fixtures::UiFixture::Element(scene, canvas.gameObject(), "Stick", {0.5f, 0.2f},
                                                   {0.5f, 0.2f}, {200, 200});
        stick.gameObject().AddComponent<engine::Joystick>();
    });
    app::UiLayout layout;
    layout.Collect(f.runtime(), {540, 960});
    auto* stick = f.scene().Find("Canvas/Stick")->GetComponent<engine::Joystick>();
    // 100 pixels across: radius 50 about its centre (270, 192), not about the press.
    app::InputRouter input;
    // 25 of 50 pixels from the centre, so the press alone already steers by 0.5; in a large area a
    // press reads zero.
    input.PointerDown(7, {270 + 25, 192}, layout);
    ExpectInput(stick, {0.5f, 0});
    input.PointerMove(7, {270, 192 - 50}, layout);
    ExpectInput(stick, {0, -1});
}

TEST(InputRouter, AButtonClicksWhenTheFingerLiftsOverIt) {
    Counted f;
    f.input.PointerDown(1, {270, 480}, f.Layout());
    EXPECT_TRUE(f.input.IsPressed(f.play()));
    EXPECT_EQ(f.plays, 0);  // not on the press
    // Lifted 70 pixels left of the press and 20 above it, but still over the button: the click
    // depends on the button, not on the exact spot.
    f.input.PointerUp(1, {200, 500}, f.Layout());
    EXPECT_EQ(f.plays, 1);
    EXPECT_FALSE(f.input.IsPressed(f.play()));

    // Slid off before lifting: no click, and the pressed look goes while off it.
    f.input.PointerDown(1, {270, 480}, f.Layout());
    f.input.PointerMove(1, {270, 650}, f.Layout());
    EXPECT_FALSE(f.input.IsPressed(f.play()));
    f.input.PointerUp(1, {270, 650}, f.Layout());
    EXPECT_EQ(f.plays, 1);

    // Pressed elsewhere and lifted over it: no click either.
    f.input.PointerDown(1, {270, 650}, f.Layout());
    f.input.PointerUp(1, {270, 480}, f.Layout());
    EXPECT_EQ(f.plays, 1);

    // Not interactable: the tap goes nowhere.
    f.play()->SetInteractable(false);
    f.input.PointerDown(1, {270, 480}, f.Layout());
    f.input.PointerUp(1, {270, 480}, f.Layout());
    EXPECT_EQ(f.plays, 1);
}

TEST(InputRouter, OneFingerSteersWhileAnotherPressesAButton) {
    Counted f;
    f.input.PointerDown(10, {100, 200}, f.Layout());
    f.input.PointerMove(10, {100 + kRadius, 200}, f.Layout());
    f.input.PointerDown(11, {270, 96}, f.Layout());  // the boost button inside the stick's area
    // Finger 11 is also inside the stick's area, yet it goes to the button there, and finger 10's
    // full deflection has to survive it.
    f.input.PointerUp(11, {270, 96}, f.Layout());
    EXPECT_EQ(f.boosts, 1);
    ExpectInput(f.stick(), {1, 0});
    // A second finger in the area does not take the stick over.
    f.input.PointerDown(12, {400, 300}, f.Layout());
    ExpectInput(f.stick(), {1, 0});
    f.input.PointerUp(12, {400, 300}, f.Layout());
    // Neither the button's finger nor the refused one may end the hold; only finger 10, which
    // began it, does.
    EXPECT_EQ(f.pointerUps, 0);
    f.input.PointerUp(10, {100, 200}, f.Layout());
    EXPECT_EQ(f.pointerUps, 1);
}

TEST(InputRouter, AStickHiddenDuringAHoldIsLeftAlone) {
    Counted f;
    f.input.PointerDown(3, {100, 200}, f.Layout());
    f.scene().Find("Canvas/Stick")->SetActive(false);  // the engine releases a hidden stick itself
    EXPECT_EQ(f.pointerUps, 1);
    // The router gets this Update while the stick is hidden. The order matters: the stick is shown
    // again only afterwards, and finger 3 must not pick it up.
    f.input.Update(f.Layout());
    f.scene().Find("Canvas/Stick")->SetActive(true);
    // The old finger no longer steers it, and lifting it sends no second pointer-up.
    f.input.PointerMove(3, {100 + kRadius, 200}, f.Layout());
    ExpectInput(f.stick(), {0, 0});
    f.input.PointerUp(3, {100, 200}, f.Layout());
    EXPECT_EQ(f.pointerUps, 1);
}

TEST(InputRouter, DirectionKeysHoldTheStickAndLetItGo) {
    Counted f;
    f.input.SetKey(app::StickKey::Right, true);
    f.input.Update(f.Layout());
    EXPECT_TRUE(f.stick()->isPressed());
    ExpectInput(f.stick(), {1, 0});
    f.input.SetKey(app::StickKey::Up, true);
    f.input.Update(f.Layout());
    // Each axis is 1 / sqrt(2), so the diagonal has length 1 and steers no harder than a single
    // key.
    ExpectInput(f.stick(), {0.70710678f, 0.70710678f});
    f.input.SetKey(app::StickKey::Right, false);
    f.input.SetKey(app::StickKey::Up, false);
    // Both keys go up before one Update, so the hold ends in one step with one pointer-up.
    f.input.Update(f.Layout());
    ExpectInput(f.stick(), {0, 0});
    EXPECT_EQ(f.pointerUps, 1);
    f.input.Update(f.Layout());
    EXPECT_EQ(f.pointerUps, 1);  // once

    // A finger on the stick wins over the keys.
    f.input.SetKey(app::StickKey::Left, true);
    f.input.Update(f.Layout());
    f.input.PointerDown(4, {100, 200}, f.Layout());
    f.input.PointerMove(4, {100, 200 + kRadius}, f.Layout());
    // Left is still held here. Were the keys mixed in, x would turn negative instead of staying 0.
    f.input.Update(f.Layout());
    ExpectInput(f.stick(), {0, 1});
}

TEST(InputRouter, LosingFocusLetsGoOfEverythingWithoutClicking) {
    Counted f;
    f.input.PointerDown(1, {100, 200}, f.Layout());
    f.input.PointerDown(2, {270, 480}, f.Layout());
    // The two fingers end differently: the stick gets its pointer-up at once, while the button's
    // press is dropped, so the late lift below finds nothing to click.
    f.input.ReleaseAll(f.Layout());
    EXPECT_EQ(f.pointerUps, 1);
    EXPECT_FALSE(f.stick()->isPressed());
    f.input.PointerUp(2, {270, 480}, f.Layout());
    EXPECT_EQ(f.plays, 0);
}

// The four keys held, then the stick expected from them, x to the right and y up.
struct KeysCase {
    bool left, right, up, down;
    glm::vec2 stick;
};

class StickKeys : public testing::TestWithParam<KeysCase> {};

TEST_P(StickKeys, GiveAxesOfOneAndShortenDiagonals) {
    const KeysCase& c = GetParam();
    const glm::vec2 v = app::StickFromKeys(c.left, c.right, c.up, c.down);
    EXPECT_NEAR(v.x, c.stick.x, 1e-5f);
    EXPECT_NEAR(v.y, c.stick.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Combinations, StickKeys,
                         testing::Values(KeysCase{false, false, false, false, {0, 0}},
                                         KeysCase{true, false, false, false, {-1, 0}},
                                         KeysCase{false, false, true, false, {0, 1}},
                                         KeysCase{false, true, false, true, {0.70710678f, -0.70710678f}},
                                         KeysCase{true, true, false, false, {0, 0}},  // opposite keys cancel
                                         KeysCase{true, true, true, false, {0, 1}}));

TEST(KeyBindings, WasdAndTheArrowsSteerAndNothingElse) {
    const std::pair<SDL_Scancode, app::StickKey> bound[] = {
        {SDL_SCANCODE_W, app::StickKey::Up},    {SDL_SCANCODE_UP, app::StickKey::Up},
        {SDL_SCANCODE_S, app::StickKey::Down},  {SDL_SCANCODE_DOWN, app::StickKey::Down},
        {SDL_SCANCODE_A, app::StickKey::Left},  {SDL_SCANCODE_LEFT, app::StickKey::Left},
        {SDL_SCANCODE_D, app::StickKey::Right}, {SDL_SCANCODE_RIGHT, app::StickKey::Right},
    };
    // StickKeyFor returns an optional, so a key without a direction fails this comparison too.
    for (const auto& [key, dir] : bound) EXPECT_EQ(app::StickKeyFor(key), dir) << key;
    for (SDL_Scancode key : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_M, SDL_SCANCODE_SPACE, SDL_SCANCODE_Q})
        EXPECT_FALSE(app::StickKeyFor(key).has_value()) << key;
}

}  // namespace
