#include "tutorial/TutorialStep.h"

#include "core/StringManager.h"
#include "engine/CloneMap.h"
#include "engine/Collider.h"
#include "player/Player.h"
#include "tutorial/TutorialController.h"

void TutorialStep::OnTriggerEnter(engine::Collider& other) {
    const StringManager* strings = StringManager::instance;
    if (!tController || !strings) return;
    // On the player's raft, only what reaches its hull is collected; a magnet's wide range
    // brushing a piece or a crew member has not brought it aboard.
    if (const Player* player = GetComponent<Player>(); player && !player->TouchesHull(other)) return;
    const std::string& tag = other.gameObject().tag();
    if (tag == strings->floatingRaftPartTag && tController->currentStep == 0)
        tController->FinishTutorialStep(1);
    else if (tag == strings->floatingUnitTag && tController->currentStep == 1)
        tController->FinishTutorialStep(2);
}

void TutorialStep::OnDisable() {
    // Still switched on: the component was disabled or the scene is unloading; the raft was not beaten.
    if (!tController || gameObject().activeSelf()) return;
    const std::string& name = gameObject().name();
    if (name == kEnemyRaftName && tController->currentStep == 2)
        tController->FinishTutorialStep(3);
    else if (name == kBossRaftName && tController->currentStep == 3)
        tController->FinishTutorialStep(4);
}

void TutorialStep::OnCloned(const engine::CloneMap& map) {
    tController = map.Remap(tController);
}
