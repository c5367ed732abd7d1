/*
 * Builds the parts that playable scenes share: the main camera, the canvas with its stick, raft
 * indicators and player label, and the loading screen. Build creates all but the last and returns
 * pointers to them in a SceneScreen. The scene then adds its own panels and calls
 * AddLoadingScreen, which fills in the remaining pointers, curtain and sceneManager. That order
 * matters because later children of the canvas lie over earlier ones. Panel and PlaceCamera are
 * helpers for the scene's own views.
 */
#include "scenes/SceneScreen.h"

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Camera.h"
#include "engine/CameraBrain.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/VirtualCamera.h"
#include "meta/ArrowObjectPool.h"
#include "meta/BoxObjectPool.h"
#include "meta/Indicator.h"
#include "meta/IndicatorLayout.h"
#include "meta/OffScreenIndicator.h"
#include "meta/StatsCanvas.h"
#include "progress/LevelSceneManager.h"
#include "scenes/SceneKit.h"
#include "scenes/UiSwitch.h"

namespace scenes {

// The kit creates the objects in its scene, and the result holds plain pointers to them, so it is
// of use only while that scene lives. `curtain` and `sceneManager` are still null on return.
SceneScreen SceneScreen::Build(SceneKit& kit, float cameraBlend, int markedRafts) {
    SceneScreen s;
    engine::GameObject& camera = kit.Make("Main Camera");
    camera.SetTag(engine::Camera::kMainCameraTag);
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::CameraBrain>().SetDefaultBlend(cameraBlend);
    s.camera = &camera;

    s.canvas = &kit.Canvas("Canvas");
    engine::GameObject& canvas = s.canvas->gameObject();

    s.joystickCanvas = &kit.Fill(canvas, "Joystick Canvas").gameObject();
    auto& stick = kit.Make("Joystick", s.joystickCanvas).AddComponent<engine::RectTransform>();
    // The stick's area is the full width and the lower 42 percent of its parent: about 806 of the
    // canvas's 1920 units.
    stick.SetAnchors({0.0f, 0.0f}, {1.0f, 0.42f});
    stick.SetSizeDelta({0.0f, 0.0f});
    s.joystickObject = &stick.gameObject();
    s.joystick = &s.joystickObject->AddComponent<engine::Joystick>();

    // The off-screen indicators: the pools make their widgets under the holder when the scene
    // starts, boxes first; the indicator draws after the camera rig, which woke before it.
    engine::GameObject& widgetTemplates = kit.Make("Indicator Templates", nullptr, false);
    // The templates hang under an inactive root, so they stay out of sight themselves and serve
    // just as patterns for the pools.
    engine::RectTransform& templateCanvas = kit.Fill(widgetTemplates, "Template Canvas");
    s.arrowHolder = &kit.Fill(canvas, "Enemy Arrow Holder").gameObject();
    auto& boxes = s.arrowHolder->AddComponent<BoxObjectPool>();
    boxes.pooledObject = &IndicatorLayout::BuildBoxTemplate(kit.scene(), templateCanvas.gameObject());
    // Both pools get the same fixed size, as a marked raft may need either its box or its arrow. A
    // scene that marks no rafts passes 0.
    boxes.pooledAmount = markedRafts;
    boxes.willGrow = false;
    auto& arrows = s.arrowHolder->AddComponent<ArrowObjectPool>();
    arrows.pooledObject = &IndicatorLayout::BuildArrowTemplate(kit.scene(), templateCanvas.gameObject());
    arrows.pooledAmount = markedRafts;
    arrows.willGrow = false;
    // The arrows keep clear of the screen's rounded corners and of the counters and bars at its
    // top (down to the player's label).
    auto& indicators = s.arrowHolder->AddComponent<OffScreenIndicator>();
    indicators.screenBoundOffset = 0.86f;
    indicators.hudBand = 0.235f;

    // The player's raft's label: name, health and damage.
    engine::GameObject& stats =
        kit.Element(canvas, "Player Stats", {0.5f, 1.0f}, {0.0f, -250.0f}, {760.0f, 90.0f}).gameObject();
    kit.Picture(stats, "Panel", {0.05f, 0.1f, 0.15f, 0.45f});
    s.stats = &stats.AddComponent<StatsCanvas>();
    const engine::Color white = engine::Color::white();
    // The three texts start empty. They are linked to StatsCanvas here, and the icons beside them
    // are plain pictures that need no link.
    s.stats->nameText =
        &kit.Label(kit.Element(stats, "Name Text", {0.0f, 0.5f}, {20.0f, 0.0f}, {300.0f, 70.0f}).gameObject(),
                   "", 34, white);
    kit.Picture(kit.Element(stats, "Health Icon", {0.5f, 0.5f}, {40.0f, 0.0f}, {56.0f, 56.0f}).gameObject(),
                "Heart", {0.95f, 0.3f, 0.3f, 1.0f});
    s.stats->healthText = &kit.Label(
        kit.Element(stats, "Health Text", {0.5f, 0.5f}, {130.0f, 0.0f}, {120.0f, 70.0f}).gameObject(), "", 38,
        white);
    kit.Picture(kit.Element(stats, "Damage Icon", {1.0f, 0.5f}, {-150.0f, 0.0f}, {56.0f, 56.0f}).gameObject(),
                "Bolt", {1.0f, 0.85f, 0.25f, 1.0f});
    s.stats->damageText = &kit.Label(
        kit.Element(stats, "Damage Text", {1.0f, 0.5f}, {-20.0f, 0.0f}, {120.0f, 70.0f}).gameObject(), "", 38,
        white);
    return s;
}

LevelSceneManager& SceneScreen::AddLoadingScreen(SceneKit& kit, SceneScreen& screen, GameController* game,
                                                 std::vector<engine::GameObject*> controls) {
    engine::GameObject& loading = kit.Fill(screen.canvas->gameObject(), "Loading Screen").gameObject();
    // Just the curtain starts hidden. Its parent stays active because it carries the switch, the
    // animator and the manager, which must be running to bring the curtain up.
    engine::GameObject& curtain = kit.Fill(loading, "Curtain", false).gameObject();
    kit.Picture(curtain, "Panel", {0.04f, 0.12f, 0.2f, 1.0f});
    kit.Label(kit.Element(curtain, "Loading Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 120.0f}).gameObject(),
              "Loading...", 64, engine::Color::white());
    screen.curtain = &curtain;
    auto& show = loading.AddComponent<UiSwitch>();
    show.show = {&curtain};
    show.hide = std::move(controls);
    engine::AnimatorControllerDesc d;
    d.name = "Loading Screen";
    // Both ways out have the same shape: "Apply" fires at 0.0, so the curtain is up and the
    // controls are gone from the start, and the scene change fires at 0.6, at the end of the clip.
    // The event names are plain strings and must match what the components on this object answer
    // to.
    d.states = {{"Idle", 1.0f, true, 1.0f, {}},
                {"LoadingNext", 0.6f, false, 1.0f, {{0.0f, "Apply"}, {0.6f, "LoadNextScene"}}},
                {"Reloading", 0.6f, false, 1.0f, {{0.0f, "Apply"}, {0.6f, "ReloadScene"}}}};
    // No transition leads back to Idle: once leaving has begun, the curtain stays until the scene
    // is replaced.
    d.transitions = {{"", "LoadingNext", "LoadNext", {}, false, false},
                     {"", "Reloading", "Reload", {}, false, false}};
    auto& animator = loading.AddComponent<engine::Animator>(
        engine::AnimatorController::Create(d, kit.scene().runtime().services().log()));
    auto& manager = loading.AddComponent<LevelSceneManager>();
    manager.m_animator = &animator;
    manager.enemyArrowHolder = screen.arrowHolder;
    manager.joystick = screen.joystickObject;
    manager.gameController = game;
    screen.sceneManager = &manager;
    return manager;
}

// The position is set before the rotation, since the direction to the target depends on where the
// camera stands. With a follow target at (3, 0, 4) and an offset of (0, 12, -8) the camera goes to
// (3, 12, -4). A view without a follow or look-at target leaves that part of the camera as it was.
// `screen` must come from Build, which adds the Camera used in the last step.
void SceneScreen::PlaceCamera(SceneScreen& screen, engine::VirtualCamera& view) {
    engine::Transform& camera = screen.camera->transform();
    if (view.follow()) camera.SetPosition(view.follow()->position() + view.followOffset());
    if (view.lookAt()) camera.LookAt(*view.lookAt());
    screen.camera->GetComponent<engine::Camera>()->SetFieldOfView(view.fieldOfView());
}

// `shade` is the backdrop's alpha, so 0 leaves play fully visible and 1 hides it. Callers put the
// panel's content under the returned object.
engine::GameObject& SceneScreen::Panel(SceneKit& kit, engine::GameObject& parent, const char* name,
                                       bool active, float shade) {
    engine::GameObject& panel = kit.Fill(parent, name, active).gameObject();
    kit.Picture(panel, "Panel", {0.02f, 0.06f, 0.12f, shade});
    return panel;
}

}  // namespace scenes
