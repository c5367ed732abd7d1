#include "tutorial/TutorialController.h"

#include <string>

#include "enemy/Enemy.h"
#include "engine/AttributionEvent.h"
#include "engine/AttributionService.h"
#include "engine/CloneMap.h"
#include "engine/Image.h"
#include "engine/InstallAttributionService.h"
#include "engine/Joystick.h"
#include "engine/Runtime.h"
#include "progress/SaveManager.h"

namespace {
int MinutesSpent() {
    return SaveManager::instance && SaveManager::instance->state ? SaveManager::instance->state->minutesSpent
                                                                 : 0;
}
}  // namespace

void TutorialController::FinishTutorialStep(int stepNumber) {
    switch (stepNumber) {
        case 1:  // a piece was collected
            SendEventFinishTutorialStep1();
            TakeJoystickAway(true);
            Show(tutorialScreen2, "tutorialScreen2");
            currentStep = 1;
            break;
        case 2:  // a crew member was picked up
            SendEventFinishTutorialStep2();
            currentStep = 2;
            TakeJoystickAway(true);
            // No extra cell, one crew member, plain pieces.
            BringIn(enemy, "enemy", 1, 1);
            Show(tutorialScreen3, "tutorialScreen3");
            break;
        case 3:  // the enemy was beaten
            SendEventFinishTutorialStep3();
            currentStep = 3;
            if (bossBar) bossBar->SetFillAmount(1.0f);
            TakeJoystickAway(true);
            BringIn(boss, "boss", 2, 2);
            Show(tutorialScreen4, "tutorialScreen4");
            break;
        case 4:  // the boss was beaten
            SendEventFinishTutorialStep4();
            currentStep = 4;
            Show(stageWinPanel, "stageWinPanel");
            TakeJoystickAway(false);
            break;
        default:
            break;
    }
}

void TutorialController::SendEventFinishTutorialStep1() {
    SendStepEvent("1", "collected_raft");
}
void TutorialController::SendEventFinishTutorialStep2() {
    SendStepEvent("2", "collected_unit");
}
void TutorialController::SendEventFinishTutorialStep3() {
    SendStepEvent("3", "defeated_enemy");
}
void TutorialController::SendEventFinishTutorialStep4() {
    SendStepEvent("4", "defeated_boss");
}
void TutorialController::OpenChestEvent() {
    SendStepEvent("5", "opened_chest");
}
void TutorialController::UpgradeCardEvent() {
    SendStepEvent("6", "upgrade_card");
}

void TutorialController::SkipTutorial() {
    const engine::EventParameters values{{"status", "skipped"}, {"time", std::to_string(MinutesSpent())}};
    services().installAttribution().SendEvent("tutorial", values);
}

void TutorialController::ResetTimeScale() {
    runtime().SetTimeScale(1.0f);
}

bool TutorialController::IsCoveringPlay() const {
    for (const engine::GameObject* shown :
         {tutorialScreen1, tutorialScreen2, tutorialScreen3, tutorialScreen4, stageWinPanel})
        if (shown && shown->activeInHierarchy()) return true;
    return false;
}

void TutorialController::SendStepEvent(std::string_view step, std::string_view stepName) {
    engine::AttributionEvent event(kTutorialEventToken);
    event.AddCallbackParameter("step", step);
    event.AddCallbackParameter("step_name", stepName);
    event.AddCallbackParameter("time", std::to_string(MinutesSpent()));
    services().attribution().TrackEvent(event);
}

void TutorialController::TakeJoystickAway(bool release) {
    if (!joystick) {
        services().log().Write("TutorialController: no joystick object set, so the joystick stays as it is");
        return;
    }
    joystick->SetActive(false);
    if (!release) return;
    if (engine::Joystick* stick = joystick->GetComponentInChildren<engine::Joystick>(true))
        stick->PointerUp();
}

void TutorialController::Show(engine::GameObject* screen, std::string_view field) {
    if (screen)
        screen->SetActive(true);
    else
        services().log().Write("TutorialController: " + std::string(field) +
                               " is not set, so nothing is shown");
}

void TutorialController::BringIn(Enemy* raft, std::string_view field, int numberOfRafts, int numberOfUnits) {
    if (!raft) {
        services().log().Write("TutorialController: " + std::string(field) +
                               " is not set; give it the Enemy of the training's raft");
        return;
    }
    raft->gameObject().SetActive(true);
    raft->StartSetup(numberOfRafts, numberOfUnits, 1);
}

const engine::OperationTable& TutorialController::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&TutorialController::SkipTutorial>("SkipTutorial"),
        engine::Op<&TutorialController::ResetTimeScale>("ResetTimeScale"),
        engine::Op<&TutorialController::OpenChestEvent>("OpenChestEvent"),
        engine::Op<&TutorialController::UpgradeCardEvent>("UpgradeCardEvent"),
    };
    return table;
}

void TutorialController::OnCloned(const engine::CloneMap& map) {
    tutorialScreen1 = map.Remap(tutorialScreen1);
    tutorialScreen2 = map.Remap(tutorialScreen2);
    tutorialScreen3 = map.Remap(tutorialScreen3);
    tutorialScreen4 = map.Remap(tutorialScreen4);
    enemy = map.Remap(enemy);
    boss = map.Remap(boss);
    joystick = map.Remap(joystick);
    bossBar = map.Remap(bossBar);
    stageWinPanel = map.Remap(stageWinPanel);
}
