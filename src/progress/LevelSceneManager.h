#pragma once
#include <string_view>

#include "engine/Component.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class GameController;
class SaveState;

/// Leaves a playable scene: shows the loading screen, marks a finished tutorial, saves, and loads
/// the next scene (a weapon tutorial after the first, fourth and seventh level, the shop tutorial
/// after the green one, otherwise the same scene again for the next level).
class LevelSceneManager final : public engine::Behaviour<LevelSceneManager> {
public:
    /// The loading screen's animator: "LoadNext" before the next scene, "Reload" before a restart.
    engine::Animator* m_animator = nullptr;
    engine::GameObject* enemyArrowHolder = nullptr;
    engine::GameObject* joystick = nullptr;
    /// Read for the current level; absent in tutorial scenes.
    GameController* gameController = nullptr;

    /// Hides the indicators and the joystick and starts the loading screen before the next scene.
    void ShowLoadingScreenNext();
    /// Reports the lost level and starts the loading screen before a restart.
    void ShowLoadingScreenReload();
    /// Marks a finished tutorial, saves, and loads the next scene.
    void LoadNextScene();
    /// Saves, then loads the active scene again.
    void ReloadScene();
    /// The progress event to the install-attribution service.
    void SendEvent(int level, std::string_view status);

    /// The scene that follows `activeScene` once it is left; may change the record's tutorial flags.
    static std::string_view NextSceneName(std::string_view activeScene, SaveState& record);

    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;
};
