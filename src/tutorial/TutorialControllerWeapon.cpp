/*
 * Carries out the steps of a weapon tutorial, with `currentStep` telling the detectors which one
 * may follow. Step 2 switches on an enemy that is already built, and step 3 freezes the game with
 * the sounds muted. From there play goes on through `TurnOnTime`, which undoes both, and the
 * enemy's defeat then calls for step 4.
 */
#include "tutorial/TutorialControllerWeapon.h"

#include "enemy/Enemy.h"
#include "engine/AudioSource.h"
#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "player/Player.h"

void TutorialControllerWeapon::FinishTutorialStep(int stepNumber) {
    switch (stepNumber) {
        case 1:  // a turret piece was collected
            SendEventFinishTutorialStep1();
            TakeJoystickAway(true);
            Show(tutorialScreen2, "tutorialScreen2");
            currentStep = 1;
            break;
        case 2:  // a crew member was picked up; the enemy comes as the scene built it
            SendEventFinishTutorialStep2();
            currentStep = 2;
            // Puts the stick's input to rest but leaves it shown, unlike steps 1 and 3; hiding it
            // is left to the screen shown below.
            ReleaseJoystick();
            if (enemy)
                enemy->gameObject().SetActive(true);
            else
                services().log().Write(
                    "TutorialControllerWeapon: enemy is not set; give it the Enemy of the raft \"Enemy Raft\"");
            Show(tutorialScreen3, "tutorialScreen3");
            break;
        case 3:  // the rafts met: the game holds on screen 4 with the raft a little stronger
            SendEventFinishTutorialStep3();
            currentStep = 3;
            TakeJoystickAway(true);
            Show(tutorialScreen4, "tutorialScreen4");
            if (player) {
                // Added to the present damage, so 5 becomes 7; the refresh comes after the change
                // so that it works from the new value.
                player->SetDamage(player->Damage() + 2);
                player->RefreshDamageStats();
            } else {
                services().log().Write("TutorialControllerWeapon: player is not set, so no damage is added");
            }
            MuteSounds(true);
            runtime().SetTimeScale(0.0f);
            break;
        case 4:  // the enemy was beaten
            ShowWin();
            break;
        default:
            break;
    }
}

// The base's step 1 event is virtual, so the call in `FinishTutorialStep` lands here; a
// `weaponType` of "blue" gives "collected_blue_weapon_raft".
void TutorialControllerWeapon::SendEventFinishTutorialStep1() {
    SendStepEvent("1", "collected_" + weaponType + "_weapon_raft");
}

void TutorialControllerWeapon::TurnOnTime() {
    runtime().SetTimeScale(1.0f);
    MuteSounds(false);
}

void TutorialControllerWeapon::MuteSounds(bool mute) {
    // Any of the three sounds may be left unset in the scene.
    for (engine::AudioSource* sound : {audio1, audio2, audio3})
        if (sound) sound->SetMute(mute);
}

const engine::OperationTable& TutorialControllerWeapon::Operations() const {
    // Built once, at the first call, and shared by all instances. This override replaces the
    // inherited table, so the shared operations are listed again.
    static const engine::OperationTable table{
        engine::Op<&Tutorial::SkipTutorial>("SkipTutorial"),
        engine::Op<&Tutorial::ResetTimeScale>("ResetTimeScale"),
        engine::Op<&Tutorial::OpenChestEvent>("OpenChestEvent"),
        engine::Op<&Tutorial::UpgradeCardEvent>("UpgradeCardEvent"),
        engine::Op<&TutorialControllerWeapon::TurnOnTime>("TurnOnTime"),
    };
    return table;
}

// The base gets the map first; the four references this class adds are then remapped here.
void TutorialControllerWeapon::OnCloned(const engine::CloneMap& map) {
    Tutorial::OnCloned(map);
    player = map.Remap(player);
    audio1 = map.Remap(audio1);
    audio2 = map.Remap(audio2);
    audio3 = map.Remap(audio3);
}
