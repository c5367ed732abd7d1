#pragma once
#include <vector>

namespace engine {
class GameObject;
class Image;
class Joystick;
class RectTransform;
class VirtualCamera;
}  // namespace engine

class GameController;
class LevelSceneManager;
class StatsCanvas;

namespace scenes {

class SceneKit;

/// What every playable scene shows on its 1080 by 1920 portrait canvas, named so that a player
/// (or the autopilot) finds it: "Canvas/Joystick Canvas/Joystick" (the stick, the lower part of
/// the screen), "Canvas/Enemy Arrow Holder" (the off-screen indicators: the box widgets over
/// marked rafts on screen, with their "Health" and "Damage" rows, then the arrow widgets at the
/// edge toward those off screen, each with its "Distance" text; with one raft marked at a time,
/// child 0 is the box and child 1 the arrow),
/// "Canvas/Player Stats" with "Name Text", "Health Text" and "Damage Text", the loading screen
/// "Canvas/Loading Screen" with the scene's `LevelSceneManager` (its "LoadNext" and "Reload"
/// clips end in "LoadNextScene" and "ReloadScene"), and the main camera with its rig.
struct SceneScreen {
    engine::RectTransform* canvas = nullptr;
    engine::GameObject* joystickCanvas = nullptr;
    /// The object that carries the stick.
    engine::GameObject* joystickObject = nullptr;
    engine::Joystick* joystick = nullptr;
    engine::GameObject* arrowHolder = nullptr;
    StatsCanvas* stats = nullptr;
    LevelSceneManager* sceneManager = nullptr;
    /// The loading screen's picture, shown from the moment a control leaves the scene.
    engine::GameObject* curtain = nullptr;
    engine::GameObject* camera = nullptr;

    /// The canvas and what sits on it, with widgets for `markedRafts` rafts marked at once; the
    /// loading screen comes last, over everything, from `AddLoadingScreen` once the panels are built.
    static SceneScreen Build(SceneKit& kit, float cameraBlend, int markedRafts);
    /// The loading screen, the top element of the canvas; `game` is read for the level (null in
    /// the training). When it comes up it hides `controls`, so that a control pressed again while
    /// the scene is being left does nothing twice.
    static LevelSceneManager& AddLoadingScreen(SceneKit& kit, SceneScreen& screen, GameController* game,
                                               std::vector<engine::GameObject*> controls);
    /// Puts the main camera where `view` shows its target, so that the first frame, and whatever
    /// is placed over the world before it (a tutorial hint), sees what play will show.
    static void PlaceCamera(SceneScreen& screen, engine::VirtualCamera& view);
    /// A panel filling the canvas with a backdrop darkening play by `shade` (0 to 1), inactive
    /// unless `active`.
    static engine::GameObject& Panel(SceneKit& kit, engine::GameObject& parent, const char* name, bool active,
                                     float shade = 0.72f);
};

}  // namespace scenes
