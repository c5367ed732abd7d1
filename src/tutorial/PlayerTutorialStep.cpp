#include "tutorial/PlayerTutorialStep.h"

#include "core/StringManager.h"
#include "enemy/Enemy.h"
#include "engine/CloneMap.h"
#include "engine/Collider.h"
#include "engine/Runtime.h"
#include "player/Player.h"
#include "raft/EnemyRaftPart.h"
#include "tutorial/TutorialController.h"

void PlayerTutorialStep::OnTriggerEnter(engine::Collider& other) {
    const StringManager* strings = StringManager::instance;
    if (!tController || !strings || other.gameObject().tag() != strings->raftPartTag) return;
    const EnemyRaftPart* cell = other.gameObject().GetComponent<EnemyRaftPart>();
    if (!cell || !cell->enemy) return;  // one of the player's own cells, or a loose one
    const Player* player = GetComponent<Player>();
    if (!player) {
        services().log().Write("PlayerTutorialStep on \"" + gameObject().name() +
                               "\": no Player on this object; put it on the player's raft");
        return;
    }
    // The contacts the raft fights over: a magnet's wide range brushing an enemy is no boarding.
    if (!player->TouchesHull(other)) return;
    const Enemy& enemy = *cell->enemy;
    if (enemy.isInCombat || player->isInCombat) return;
    tController->FinishTutorialStep(enemy.isBoss ? 4 : 3);
}

void PlayerTutorialStep::OnCloned(const engine::CloneMap& map) {
    tController = map.Remap(tController);
}
