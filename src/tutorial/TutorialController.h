#pragma once
#include <string_view>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
class Image;
}  // namespace engine

class Enemy;

/// Walks a new player through the training: collect a floating raft piece, pick up a floating
/// crew member, beat an enemy raft, beat a boss raft. Each step sends a tutorial event, takes the
/// joystick away and shows the next tutorial screen; the last one shows the win panel. The same
/// controller reports the two steps of the shop tutorial (a chest opened, a card upgraded).
///
/// The steps are performed by the detectors (`TutorialStep` on the player's raft and on the two
/// enemy rafts, `PlayerTutorialStep` on the player's raft); `FinishTutorialStep` itself does not
/// check the order.
///
/// What the training scene provides:
/// - `tutorialScreen1` shown at the start, screens 2 to 4 inactive; each screen carries a
///   `TutorialScreen` whose close control brings the joystick back.
/// - `enemy` and `boss`: the `Enemy` of the rafts named "Enemy Raft" and "Boss Raft", both
///   inactive at the start, each with a `TutorialStep` on its own object, plain cells (at least
///   two for the boss) with free crew slots, and `isTraning` set.
/// - `joystick`: the object that carries the on-screen `Joystick` (on it or below it).
/// - `bossBar`: the boss bar's image, `stageWinPanel`: the win panel, inactive at the start. The
///   win panel's control calls "ShowLoadingScreenNext" of the scene's `LevelSceneManager`, whose
///   loading screen then calls "LoadNextScene": leaving "Training" marks it finished, saves, and
///   loads "Level".
/// - A skip control calling "SkipTutorial" here, then "ShowLoadingScreenNext" of the scene manager.
class TutorialController final : public engine::Behaviour<TutorialController> {
public:
    /// The attribution token of every tutorial step event.
    static constexpr std::string_view kTutorialEventToken = "w4ue8n";

    // Scene references.
    engine::GameObject* tutorialScreen1 = nullptr;
    engine::GameObject* tutorialScreen2 = nullptr;
    engine::GameObject* tutorialScreen3 = nullptr;
    engine::GameObject* tutorialScreen4 = nullptr;
    /// The training's ordinary enemy raft, off the water until step 2.
    Enemy* enemy = nullptr;
    /// The training's boss raft, off the water until step 3.
    Enemy* boss = nullptr;
    /// The object that carries the on-screen joystick.
    engine::GameObject* joystick = nullptr;
    engine::Image* bossBar = nullptr;
    engine::GameObject* stageWinPanel = nullptr;

    /// The last finished step, 0 to 4.
    int currentStep = 0;

    /// Performs step 1 to 4; other numbers do nothing.
    void FinishTutorialStep(int stepNumber);

    // The tutorial events ("step", "step_name", "time" in minutes of play).
    void SendEventFinishTutorialStep1();
    void SendEventFinishTutorialStep2();
    void SendEventFinishTutorialStep3();
    void SendEventFinishTutorialStep4();
    /// The shop tutorial's chest screen: step "5", "opened_chest".
    void OpenChestEvent();
    /// The shop tutorial's upgrade panel: step "6", "upgrade_card".
    void UpgradeCardEvent();
    /// Reports the skipped tutorial; leaving the scene is the skip control's next call.
    void SkipTutorial();
    /// Back to normal speed, whatever a screen or animation set.
    void ResetTimeScale();

    /// A tutorial screen or the win panel is shown, so play is covered and the joystick stays away.
    bool IsCoveringPlay() const;

    /// "SkipTutorial", "ResetTimeScale", "OpenChestEvent", "UpgradeCardEvent" for the controls.
    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void SendStepEvent(std::string_view step, std::string_view stepName);
    /// Hides the joystick and returns its input to rest, so that the raft stops steering.
    void TakeJoystickAway(bool release);
    void Show(engine::GameObject* screen, std::string_view field);
    /// Puts `raft` on the water and builds it; false (with a log line) when the scene has none.
    void BringIn(Enemy* raft, std::string_view field, int numberOfRafts, int numberOfUnits);
};
