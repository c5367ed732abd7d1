/*
 * Carries out a training step when a detector calls for it. The first three steps send their
 * event, put the joystick to rest out of sight, record the step and show the next screen; steps 2
 * and 3 also bring in a raft, whose defeat is what calls for the following step. The detectors
 * compare `currentStep` before calling, so the number left there decides what can happen next.
 */
#include "tutorial/TutorialController.h"

#include <string>

#include "enemy/Enemy.h"
#include "engine/Image.h"
#include "engine/Runtime.h"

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
            // Recorded before the raft is switched on, since its detector accepts a defeat as step
            // 3 only while this is 2.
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
            ShowWin();
            break;
        default:
            break;
    }
}

// A null raft is logged and skipped; the calling step still shows its screen.
void TutorialController::BringIn(Enemy* raft, std::string_view field, int numberOfRafts, int numberOfUnits) {
    if (!raft) {
        services().log().Write("TutorialController: " + std::string(field) +
                               " is not set; give it the Enemy of the training's raft");
        return;
    }
    raft->gameObject().SetActive(true);
    raft->StartSetup(numberOfRafts, numberOfUnits, 1);
}
