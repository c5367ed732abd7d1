/*
 * Checks how a tutorial hint finds its place in its three modes: on the enemy's off-screen arrow,
 * on the box around a visible enemy, or over an object in the world. HintScene builds the canvas,
 * indicator, enemy, joystick and camera once, and activating its screen is what sets the
 * positioning going. The tests then move the arrow, the box or the object by hand in place of the
 * real indicator, let game time pass, and look at the hint's position and whether it has been
 * revealed. Box mode also halts the enemy and takes the joystick away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "enemy/EnemyMovement.h"
#include "engine/Camera.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/NavMeshAgent.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"
#include "tutorial/TutorialPositioning.h"

namespace {

const engine::Color kHidden{1.0f, 1.0f, 1.0f, 0.0f};
const engine::Color kShown{1.0f, 0.8f, 0.2f, 1.0f};

/// A tutorial screen with a hint over a portrait canvas, the enemy's off-screen indicator (box
/// and arrow), the joystick, an enemy raft with its movement, and a main camera at the origin
/// looking along +z.
struct HintScene {
    // World is the mode with neither isArrow nor isBox set; there is no flag of its own for it.
    enum class Mode { Arrow, Box, World };

    engine::GameObject* screen = nullptr;
    engine::GameObject* hint = nullptr;
    TutorialPositioning* positioning = nullptr;
    engine::Image* hintImage = nullptr;
    std::vector<engine::GameObject*> hintChildren;
    engine::RectTransform* box = nullptr;
    engine::RectTransform* arrow = nullptr;
    engine::RectTransform* marker = nullptr;  // the element world mode places
    engine::GameObject* worldObject = nullptr;
    engine::Joystick* joystick = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    // Must stay the last member. Its builder runs during its construction and fills in the
    // pointers and the vector above; declared earlier, it would write to members whose own
    // initialisers then reset them.
    fixtures::SceneFixture f;

    explicit HintScene(Mode mode)
        : f([this, mode](engine::Scene& s) {
              // Creates a canvas element of the given size and returns it, so that parents can be
              // passed on to their children. A null parent makes a root object, as for the canvas.
              auto ui = [&s](const char* name, engine::GameObject* parent,
                             glm::vec2 size) -> engine::GameObject& {
                  engine::GameObject& o = s.CreateObject(name, parent);
                  o.AddComponent<engine::RectTransform>().SetSizeDelta(size);
                  return o;
              };
              engine::GameObject& camera = s.CreateObject("Main Camera");
              camera.SetTag(engine::Camera::kMainCameraTag);
              camera.AddComponent<engine::Camera>();

              engine::GameObject& canvas = ui("Canvas", nullptr, {540.0f, 960.0f});
              engine::GameObject& holder = ui("Enemy Arrows", &canvas, {540.0f, 960.0f});
              engine::GameObject& boxObject = ui("Box", &holder, {120.0f, 120.0f});
              boxObject.SetActive(false);  // shown by the indicator while the enemy is on screen
              box = boxObject.GetComponent<engine::RectTransform>();
              arrow = ui("Arrow", &holder, {60.0f, 60.0f}).GetComponent<engine::RectTransform>();
              joystick = &ui("Joystick", &canvas, {200.0f, 200.0f}).AddComponent<engine::Joystick>();

              engine::GameObject& enemy = s.CreateObject("Enemy Raft");
              agent = &enemy.AddComponent<engine::NavMeshAgent>();
              auto& movement = enemy.AddComponent<EnemyMovement>();
              movement.checkMovementFrequency = 1000.0f;
              worldObject = &s.CreateObject("Piece");

              screen = &ui("Tutorial Screen 3", &canvas, {540.0f, 960.0f});
              // The screen starts closed, so the hint beneath it is inactive while its fields are
              // filled in below. Tests can place the arrow or the object first and then open the
              // screen.
              screen->SetActive(false);
              engine::GameObject& layer = ui("Hints", screen, {540.0f, 960.0f});
              hint = &ui("Hint", &layer, {140.0f, 140.0f});
              hintImage = &hint->AddComponent<engine::Image>();
              // The hint starts out fully transparent with its children off, which is the state
              // Hidden() looks for.
              hintImage->SetColor(kHidden);
              for (const char* name : {"Frame", "Finger"}) {
                  engine::GameObject& child = ui(name, hint, {40.0f, 40.0f});
                  child.SetActive(false);
                  hintChildren.push_back(&child);
              }
              marker = ui("Marker", &layer, {80.0f, 80.0f}).GetComponent<engine::RectTransform>();

              positioning = &hint->AddComponent<TutorialPositioning>();
              positioning->isArrow = mode == Mode::Arrow;
              positioning->isBox = mode == Mode::Box;
              positioning->arrowHolder = &holder;
              positioning->worldObject = worldObject;
              positioning->uiElement = marker;
              positioning->canvasRect = canvas.GetComponent<engine::RectTransform>();
              positioning->appearColor = kShown;
              positioning->enemyMovement = &movement;
              positioning->joystick = joystick;
          }) {
        f.Frames(1);
    }

    // Revealed() and Hidden() are not opposites. With one child on and the other off both return
    // false, so a half-finished reveal fails whichever of them a test expects.
    bool Revealed() const {
        for (engine::GameObject* c : hintChildren)
            if (!c->activeSelf()) return false;
        return hintImage->color() == kShown;
    }
    bool Hidden() const {
        for (engine::GameObject* c : hintChildren)
            if (c->activeSelf()) return false;
        return hintImage->color() == kHidden;
    }
    glm::vec2 HintAt() const { return hint->GetComponent<engine::RectTransform>()->anchoredPosition(); }
};

TEST(TutorialPositioning, ArrowHintIsRevealedOnceTheIndicatorHasPlacedTheArrow) {
    struct Case {
        const char* what;
        glm::vec2 moveTo;  // where the indicator puts the arrow after the screen opens
        bool revealed;
    };
    // Any change from the position the arrow had when the screen opened counts as a placement,
    // with no tolerance: a shift of 0.001 reveals the hint, while setting the same position again
    // does not.
    const Case cases[] = {
        {"the arrow stays where it was", {30.0f, -200.0f}, false},
        {"the arrow goes to the screen's edge", {250.0f, 100.0f}, true},
        {"the arrow moves a hair's breadth", {30.001f, -200.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HintScene h(HintScene::Mode::Arrow);
        // Set before the screen opens, because this is the position that later ones are compared
        // with.
        h.arrow->SetAnchoredPosition({30.0f, -200.0f});
        h.screen->SetActive(true);
        EXPECT_EQ(h.HintAt(), glm::vec2(30.0f, -200.0f)) << "the hint starts on the arrow";
        EXPECT_TRUE(h.Hidden());
        h.f.Seconds(0.2);
        EXPECT_TRUE(h.Hidden()) << "the arrow has not been placed yet";

        h.arrow->SetAnchoredPosition(c.moveTo);
        h.f.Seconds(0.1);
        EXPECT_EQ(h.Revealed(), c.revealed);
        EXPECT_EQ(h.HintAt(), c.moveTo) << "the hint follows the arrow";
        // An arrow that never moved leaves the hint hidden and still following, so the check that
        // it stays put does not apply.
        if (!c.revealed) continue;
        h.arrow->SetAnchoredPosition({-100.0f, 0.0f});
        h.f.Seconds(0.1);
        EXPECT_EQ(h.HintAt(), c.moveTo) << "once revealed, the hint stays put";
        EXPECT_TRUE(h.joystick->gameObject().activeSelf()) << "an arrow hint leaves the joystick alone";
    }
}

TEST(TutorialPositioning, ArrowWatchHoldsWhileTheGameIsPaused) {
    HintScene h(HintScene::Mode::Arrow);
    h.screen->SetActive(true);
    h.f.runtime().SetTimeScale(0.0f);
    // The arrow moves during the pause. The change must go unnoticed for 30 frames at time scale
    // 0, yet still be found once time runs again.
    h.arrow->SetAnchoredPosition({200.0f, 300.0f});
    h.f.Frames(30);
    EXPECT_TRUE(h.Hidden());
    h.f.runtime().SetTimeScale(1.0f);
    h.f.Seconds(0.1);
    EXPECT_TRUE(h.Revealed());
}

TEST(TutorialPositioning, BoxHintHaltsTheEnemyAndTakesTheJoystickHalfASecondAfterThePlacement) {
    struct Case {
        const char* what;
        bool boxShown;     // the enemy is on screen, so the indicator shows its box
        bool closedEarly;  // the player closes the screen before the reveal
        bool revealed;
    };
    const Case cases[] = {
        {"the enemy is off screen", false, false, false},
        {"the enemy comes on screen", true, false, true},
        {"the screen is closed before the reveal", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HintScene h(HintScene::Mode::Box);
        h.screen->SetActive(true);
        h.f.Frames(2);
        h.joystick->SetInput({0.5f, 0.5f});
        h.box->gameObject().SetActive(c.boxShown);
        // The box gets its position in the off-screen case as well, so its active flag is the one
        // thing that decides whether the hint appears.
        h.box->SetAnchoredPosition({-60.0f, 140.0f});
        // The two waits fall on either side of the half-second delay: 0.3 s is too early, and 0.3
        // + 0.5 = 0.8 s is well past it.
        h.f.Seconds(0.3);
        EXPECT_TRUE(h.Hidden()) << "half a second must pass first";
        EXPECT_FALSE(h.agent->isStopped());
        if (c.closedEarly) {
            // Closing has to cancel the pending reveal. Otherwise the enemy would halt and the
            // joystick vanish 0.2 s later, in the middle of play.
            h.screen->SetActive(false);
            h.joystick->SetInput({0.5f, 0.5f});  // the player steers on
        }
        h.f.Seconds(0.5);
        EXPECT_EQ(h.Revealed(), c.revealed);
        EXPECT_EQ(h.agent->isStopped(), c.revealed) << "the enemy is halted for the player";
        EXPECT_EQ(h.joystick->gameObject().activeSelf(), !c.revealed);
        // The stick was pressed earlier in each case, so it is still held where nothing was
        // revealed, and let go where the hint took it away.
        EXPECT_EQ(h.joystick->isPressed(), !c.revealed) << "the stick is released when it goes";
        if (c.revealed) {
            EXPECT_EQ(h.HintAt(), glm::vec2(-60.0f, 140.0f)) << "the hint sits on the box";
        }
    }
}

TEST(TutorialPositioning, WorldHintSitsOverTheObjectAsTheCameraSeesIt) {
    // At depth 10 the view reaches 10 * tan(30°) = 5.77 up, which maps to 480, half the canvas
    // height. Sideways it reaches 5.77 * 540 / 960 = 3.25, which maps to 270. Half of each, to the
    // left and down, gives (-135, -240).
    const float up = std::tan(glm::radians(30.0f));  // half the 60-degree view, per unit of depth
    const float across = up * 540.0f / 960.0f;
    struct Case {
        const char* what;
        glm::vec3 world;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {"the screen's centre", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f}},
        {"the top edge", {0.0f, 10.0f * up, 10.0f}, {0.0f, 480.0f}},
        {"the right edge", {10.0f * across, 0.0f, 10.0f}, {270.0f, 0.0f}},
        {"a quarter down and to the left", {-5.0f * across, -5.0f * up, 10.0f}, {-135.0f, -240.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HintScene h(HintScene::Mode::World);
        h.worldObject->transform().SetPosition(c.world);
        h.screen->SetActive(true);
        // Read with no frame in between, so the marker must be placed at the moment the screen
        // opens. The tolerance below allows for rounding in the projection.
        const glm::vec2 at = h.marker->anchoredPosition();
        EXPECT_NEAR(at.x, c.expected.x, 0.01f);
        EXPECT_NEAR(at.y, c.expected.y, 0.01f);
        // Moves the object to the centre of the view; a marker that kept tracking it would drift
        // to (0, 0).
        h.worldObject->transform().SetPosition({0.0f, 0.0f, 10.0f});
        h.f.Seconds(0.2);
        EXPECT_EQ(h.marker->anchoredPosition(), at) << "placed once, when the screen opens";
        EXPECT_TRUE(h.Hidden()) << "nothing to reveal in world mode";
    }
}

}  // namespace
