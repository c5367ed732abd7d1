/*
 * Turns a touch between the raft's hull and an enemy raft's cell into a finished step of the
 * weapon tutorial.
 */
#include "tutorial/PlayerTutorialStepWeapon.h"

#include "core/StringManager.h"
#include "enemy/Enemy.h"
#include "engine/CloneMap.h"
#include "engine/Collider.h"
#include "player/Player.h"
#include "raft/EnemyRaftPart.h"
#include "tutorial/TutorialControllerWeapon.h"

void PlayerTutorialStepWeapon::OnTriggerEnter(engine::Collider& other) {
    const StringManager* strings = StringManager::instance;
    if (!tController || !strings || other.gameObject().tag() != strings->raftPartTag) return;
    const EnemyRaftPart* cell = other.gameObject().GetComponent<EnemyRaftPart>();
    if (!cell || !cell->enemy) return;  // one of the player's own cells, or a loose one
    // With no Player on this object the hull test is skipped and the contact counts.
    if (const Player* player = GetComponent<Player>(); player && !player->TouchesHull(other)) return;
    if (didPutTutorial) return;
    // The flag stays unset here, so boss contacts repeat step 4 until an ordinary enemy contact
    // sets it.
    if (cell->enemy->isBoss) {
        tController->FinishTutorialStep(4);
        return;
    }
    tController->FinishTutorialStep(3);
    didPutTutorial = true;
}

void PlayerTutorialStepWeapon::OnCloned(const engine::CloneMap& map) {
    tController = map.Remap(tController);
}
