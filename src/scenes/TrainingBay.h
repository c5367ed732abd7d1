#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "scenes/FloatingSupply.h"
#include "scenes/PlayerRaftBuilder.h"
#include "scenes/SceneScreen.h"
#include "scenes/TrainingData.h"
#include "scenes/TuningData.h"
#include "scenes/WeaponPools.h"

namespace engine {
class AnimatorController;
class Button;
class GameObject;
}  // namespace engine

class Enemy;
class LevelSceneManager;
class NavigationManager;
class Tutorial;

namespace scenes {

class SceneKit;

/// What the training and the weapon tutorials build alike, from a bay's data and the tuning: the
/// bay with its islands and navigation mesh, the screen, the floating supply with the data's
/// pieces and crew afloat, the player's raft, the area the enemy rafts roam, and then, on call,
/// the enemy rafts, the tutorial's four screens, its top bar with the skip control and its win
/// panel, all wired to the scene's loading screen.
///
/// Paths, from "Canvas": "Tutorial Screen 1" to "Tutorial Screen 4", each with "Message Text"
/// and "Close Button" (and "Hint", the ring over what to sail into, where there is one);
/// "Training Panel" with "Title" and "Skip Button" (reports the skip and leaves); "Stage Win
/// Panel/Continue Button" (leaves through the scene manager). See `SceneScreen` for the rest.
class TrainingBay {
public:
    /// Reads the tuning and the bay `file` of `dataDir` and builds the bay; a mistake in the data
    /// is logged as one line (naming `sceneName`) and builds nothing.
    static std::optional<TrainingBay> Build(SceneKit& kit, const std::string& dataDir, const std::string& file,
                                            std::string_view sceneName, bool isTraining);

    /// An enemy raft named `name`, off the water at `park`, roaming the bay's area.
    Enemy& AddEnemy(const std::string& name, const glm::vec3& park, bool isBoss);
    /// The four screens with their messages, the first shown, each closed by its own control and
    /// reporting to `tutorial`; a screen whose `hints` entry is set rings that object.
    std::array<engine::GameObject*, 4> AddScreens(Tutorial& tutorial,
                                                  const std::array<std::string_view, 4>& messages,
                                                  const std::array<engine::GameObject*, 4>& hints);
    /// The top bar along the screen with `title` and the skip control; before the screens, which
    /// then cover it.
    void AddTopBar(const std::string& title);
    /// The win panel with `winMessage` and the loading screen over everything; the win panel's
    /// control and the skip control leave the scene.
    LevelSceneManager& AddWayOut(Tutorial& tutorial, std::string_view winMessage);

    SceneKit& kit;
    TuningData tuning;
    TrainingData data;
    engine::GameObject* templates = nullptr;
    WeaponPools pools;
    std::shared_ptr<const engine::AnimatorController> crew;
    SceneScreen screen;
    FloatingSupply supply;
    PlayerRaftBuilder::Raft raft;
    NavigationManager* area = nullptr;
    /// The pieces and crew floated at the start, in the order of the data's points (null where a
    /// pool had none left).
    std::vector<engine::GameObject*> pieces;
    std::vector<engine::GameObject*> units;
    /// The training panel along the top and its skip control, once `AddTopBar` made them.
    engine::GameObject* topBar = nullptr;
    engine::Button* skip = nullptr;

private:
    TrainingBay(SceneKit& k, TuningData t, TrainingData d) : kit(k), tuning(std::move(t)), data(std::move(d)) {}
    void BuildWater(std::string_view sceneName);
    engine::GameObject* water_ = nullptr;
    void Float(bool isTraining);
};

}  // namespace scenes
