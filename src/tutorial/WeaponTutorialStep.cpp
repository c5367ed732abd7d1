/*
 * Turns contacts and the switching off of a raft into steps 1, 2 and 4 of the weapon tutorial.
 * `currentStep` on the controller is the gate: a contact or defeat that comes at another step is
 * ignored.
 */
#include "tutorial/WeaponTutorialStep.h"

#include "core/StringManager.h"
#include "engine/CloneMap.h"
#include "engine/Collider.h"
#include "player/Player.h"
#include "tutorial/TutorialControllerWeapon.h"

void WeaponTutorialStep::OnTriggerEnter(engine::Collider& other) {
    const StringManager* strings = StringManager::instance;
    if (!tController || !strings) return;
    // An object without a `Player` skips the hull test.
    if (const Player* player = GetComponent<Player>(); player && !player->TouchesHull(other)) return;
    const std::string& tag = other.gameObject().tag();
    const bool turret = tag == strings->greenTurretFloatingRaftTag || tag == strings->blueTurretFloatingRaftTag ||
                        tag == strings->redTurretFloatingRaftTag;
    // A second turret piece touched at step 1 matches neither branch.
    if (turret && tController->currentStep == 0)
        tController->FinishTutorialStep(1);
    else if (tag == strings->floatingUnitTag && tController->currentStep == 1)
        tController->FinishTutorialStep(2);
}

void WeaponTutorialStep::OnDisable() {
    // Still switched on: the component was disabled or the scene is unloading; the raft was not beaten.
    if (!tController || gameObject().activeSelf()) return;
    // At step 2 the rafts have not met yet, so a raft switched off then finishes nothing.
    if (gameObject().name() == kEnemyRaftName && tController->currentStep == 3) tController->FinishTutorialStep(4);
}

void WeaponTutorialStep::OnCloned(const engine::CloneMap& map) {
    tController = map.Remap(tController);
}
