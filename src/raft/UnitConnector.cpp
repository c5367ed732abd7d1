/*
 * Prepares crew slots for firing by walking cells, slots and characters. Each character's event
 * receiver is found or added, the guns below the character are listed in it, and the guns then get
 * the projectile pool. Looking up before adding is what makes another pass harmless.
 */
#include "raft/UnitConnector.h"

#include <algorithm>
#include <string>

#include "engine/Animator.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "player/Unit.h"
#include "player/UnitAnimationController.h"
#include "raft/RaftPart.h"
#include "weapons/ObjectPool.h"
#include "weapons/ProjectileSpawner.h"

void UnitConnector::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(rafts);
    pool = map.Remap(pool);
}

void UnitConnector::Connect() {
    for (RaftPart* cell : rafts) {
        if (!cell) continue;
        for (engine::GameObject* slot : cell->units)
            if (slot) ConnectSlot(*slot);
        // Wired in advance, because AddExtraUnits later puts these slots into units without any
        // wiring.
        for (engine::GameObject* slot : cell->extraUnits)
            if (slot) ConnectSlot(*slot);
    }
    SetEnabled(false);
}

void UnitConnector::ConnectSlot(engine::GameObject& slot) {
    const Unit* unit = slot.GetComponent<Unit>();
    if (!unit) {
        services().log().Write("UnitConnector: crew slot \"" + slot.name() +
                               "\" has no Unit, so its crew cannot fight; give every slot a Unit");
        return;
    }
    if (unit->character1) ConnectCharacter(*unit->character1);
    // Both fields may name the same model, which is then wired once.
    if (unit->character2 && unit->character2 != unit->character1) ConnectCharacter(*unit->character2);
}

// The events of a character's clips reach the components of its animator's object, so the receiver goes
// there; a model without an animator gets it on the character itself.
void UnitConnector::ConnectCharacter(engine::GameObject& character) {
    engine::Animator* animator = character.GetComponentInChildren<engine::Animator>(true);
    engine::GameObject& host = animator ? animator->gameObject() : character;
    UnitAnimationController* events = host.GetComponent<UnitAnimationController>();
    if (!events) events = &host.AddComponent<UnitAnimationController>();
    std::vector<ProjectileSpawner*> found;
    character.GetComponentsInChildren<ProjectileSpawner>(found, true);
    for (ProjectileSpawner* gun : found)
        if (std::find(events->guns.begin(), events->guns.end(), gun) == events->guns.end())
            events->guns.push_back(gun);
    // Without a pool the receiver and its gun list are still completed, and the guns' pool is left
    // alone. The loop below runs over the receiver's list, so guns that were listed there
    // beforehand get the pool too.
    if (!pool) return;
    for (ProjectileSpawner* gun : events->guns)
        if (gun) gun->SetProjectilePool(pool);
}
