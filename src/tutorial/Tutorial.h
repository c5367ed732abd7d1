#pragma once
#include <string_view>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
class Image;
}  // namespace engine

class Enemy;

/// What the training's controller and the weapon tutorials' controller share: the step counter,
/// the four tutorial screens, the rafts, the joystick, the boss bar and the win panel, the
/// tutorial events and the controls' operations. Each controller performs the steps its own way
/// (`FinishTutorialStep`); the detectors decide when a step is due, so the step operation does not
/// check the order itself.
class Tutorial : public engine::Component {
public:
    /// The attribution token of every tutorial step event.
    static constexpr std::string_view kTutorialEventToken = "w4ue8n";

    // Scene references.
    engine::GameObject* tutorialScreen1 = nullptr;
    engine::GameObject* tutorialScreen2 = nullptr;
    engine::GameObject* tutorialScreen3 = nullptr;
    engine::GameObject* tutorialScreen4 = nullptr;
    /// The tutorial's ordinary enemy raft, off the water until step 2.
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
    virtual void FinishTutorialStep(int stepNumber) = 0;

    // The tutorial events ("step", "step_name", "time" in minutes of play).
    virtual void SendEventFinishTutorialStep1();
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

protected:
    void SendStepEvent(std::string_view step, std::string_view stepName);
    /// Hides the joystick; with `release` also returns its input to rest, so that the raft stops
    /// steering.
    void TakeJoystickAway(bool release);
    /// The last step of every tutorial: its event, the win panel and the stick given back.
    void ShowWin();
    /// Returns the joystick's input to rest and leaves it shown.
    void ReleaseJoystick();
    void Show(engine::GameObject* screen, std::string_view field);
};
