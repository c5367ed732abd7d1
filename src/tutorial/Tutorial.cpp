/*
 * Reports tutorial progress and controls the screens and joystick that go with it. The step
 * methods pass a fixed number and name to SendStepEvent, which adds the minutes played from the
 * save, while a skip is sent through the separate install attribution service. ShowWin joins these
 * parts for the boss's defeat.
 */
#include "tutorial/Tutorial.h"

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
// Falls back to 0 without a save, so events can still be sent.
int MinutesSpent() {
    return SaveManager::instance && SaveManager::instance->state ? SaveManager::instance->state->minutesSpent
                                                                 : 0;
}
}  // namespace

void Tutorial::SendEventFinishTutorialStep1() {
    SendStepEvent("1", "collected_raft");
}
void Tutorial::SendEventFinishTutorialStep2() {
    SendStepEvent("2", "collected_unit");
}
void Tutorial::SendEventFinishTutorialStep3() {
    SendStepEvent("3", "defeated_enemy");
}
void Tutorial::SendEventFinishTutorialStep4() {
    SendStepEvent("4", "defeated_boss");
}
void Tutorial::OpenChestEvent() {
    SendStepEvent("5", "opened_chest");
}
void Tutorial::UpgradeCardEvent() {
    SendStepEvent("6", "upgrade_card");
}

// Only reports the skip; the current step and the screens are left as they are.
void Tutorial::SkipTutorial() {
    const engine::EventParameters values{{"status", "skipped"}, {"time", std::to_string(MinutesSpent())}};
    services().installAttribution().SendEvent("tutorial", values);
}

// Sets normal speed outright instead of restoring an earlier value, so one call is enough however
// often time was slowed.
void Tutorial::ResetTimeScale() {
    runtime().SetTimeScale(1.0f);
}

bool Tutorial::IsCoveringPlay() const {
    // Unset screens are passed over, and a screen under an inactive parent does not count as
    // covering.
    for (const engine::GameObject* shown :
         {tutorialScreen1, tutorialScreen2, tutorialScreen3, tutorialScreen4, stageWinPanel})
        if (shown && shown->activeInHierarchy()) return true;
    return false;
}

// The step events share one token, so receivers tell them apart by the step parameters.
void Tutorial::SendStepEvent(std::string_view step, std::string_view stepName) {
    engine::AttributionEvent event(kTutorialEventToken);
    event.AddCallbackParameter("step", step);
    event.AddCallbackParameter("step_name", stepName);
    event.AddCallbackParameter("time", std::to_string(MinutesSpent()));
    services().attribution().TrackEvent(event);
}

void Tutorial::TakeJoystickAway(bool release) {
    if (!joystick) {
        services().log().Write("Tutorial: no joystick object set, so the joystick stays as it is");
        return;
    }
    joystick->SetActive(false);
    if (release) ReleaseJoystick();
}

void Tutorial::ReleaseJoystick() {
    if (!joystick) return;
    // TakeJoystickAway has already switched the object off by now, so the search is passed true to
    // take in inactive objects. PointerUp ends a press that the hidden stick could otherwise keep.
    if (engine::Joystick* stick = joystick->GetComponentInChildren<engine::Joystick>(true)) stick->PointerUp();
}

// The field name serves only the log message, which tells whoever sets up the scene what to fill
// in.
void Tutorial::Show(engine::GameObject* screen, std::string_view field) {
    if (screen)
        screen->SetActive(true);
    else
        services().log().Write("Tutorial: " + std::string(field) + " is not set, so nothing is shown");
}

const engine::OperationTable& Tutorial::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&Tutorial::SkipTutorial>("SkipTutorial"),
        engine::Op<&Tutorial::ResetTimeScale>("ResetTimeScale"),
        engine::Op<&Tutorial::OpenChestEvent>("OpenChestEvent"),
        engine::Op<&Tutorial::UpgradeCardEvent>("UpgradeCardEvent"),
    };
    return table;
}

void Tutorial::OnCloned(const engine::CloneMap& map) {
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

// Nothing here stops a repeat, so each call sends the step 4 event again.
void Tutorial::ShowWin() {
    SendEventFinishTutorialStep4();
    currentStep = 4;
    Show(stageWinPanel, "stageWinPanel");
    // Hides the stick without releasing it; ReleaseJoystick can still do that afterwards.
    TakeJoystickAway(false);
}
