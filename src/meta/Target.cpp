/*
 * Answers questions about a raft by looking up its Player or Enemy anew on each call, so no
 * component pointer is kept between calls. Both lookups start from the scene object in player when
 * it is set, otherwise from the marker's own hierarchy. Enabling and disabling announce the marker
 * to the listeners of TargetStateChanged.
 */
#include "meta/Target.h"

#include <glm/geometric.hpp>

#include "enemy/Enemy.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "meta/OffScreenIndicator.h"
#include "player/Player.h"

// The indicator field is absent from this list, so a copy starts with its null default.
Target::Target(const Target& o)
    : Behaviour(o),
      targetColor(o.targetColor),
      needBoxIndicator(o.needBoxIndicator),
      needArrowIndicator(o.needArrowIndicator),
      needDistanceText(o.needDistanceText),
      player(o.player) {}

Enemy* Target::RaftEnemy() const {
    // A set player is final: if it carries no Enemy the result is null, with no search through the
    // parents.
    return player ? player->GetComponent<Enemy>() : gameObject().GetComponentInParent<Enemy>();
}

Player* Target::RaftPlayer() const {
    return player ? player->GetComponent<Player>() : gameObject().GetComponentInParent<Player>();
}

int Target::GetHealth() const {
    if (const Player* p = RaftPlayer()) return p->Health();
    if (const Enemy* e = RaftEnemy()) return e->Health();
    return 0;
}

int Target::GetDamage() const {
    if (const Player* p = RaftPlayer()) return p->Damage();
    if (const Enemy* e = RaftEnemy()) return e->Damage();
    return 0;
}

bool Target::GetIsBoss() const {
    const Enemy* e = RaftEnemy();
    return e && e->isBoss;
}

float Target::GetDistanceFromCamera(const glm::vec3& cameraPosition) const {
    return glm::distance(cameraPosition, transform().position());
}

void Target::OnEnable() {
    if (OffScreenIndicator::TargetStateChanged.HasListeners())
        OffScreenIndicator::TargetStateChanged.Raise(*this, true);
}

void Target::OnDisable() {
    if (OffScreenIndicator::TargetStateChanged.HasListeners())
        OffScreenIndicator::TargetStateChanged.Raise(*this, false);
}

void Target::OnCloned(const engine::CloneMap& map) {
    player = map.Remap(player);
}
