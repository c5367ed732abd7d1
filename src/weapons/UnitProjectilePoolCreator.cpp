/*
 * Points the crew's guns at one shared projectile pool and destroys a leftover idle model.
 * OnEnable walks both crew lists of each cell once and hands the members to SetUp. OnCloned passes
 * the pool and cell pointers through the clone map.
 */
#include "weapons/UnitProjectilePoolCreator.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "player/Unit.h"
#include "player/UnitAnimationController.h"
#include "raft/RaftPart.h"
#include "weapons/ObjectPool.h"
#include "weapons/ProjectileSpawner.h"

namespace {

// An object counts as inside itself, and null is inside nothing, so a member without a character
// still loses its idle model.
bool IsInside(const engine::GameObject* object, const engine::GameObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

// A missing unit, character, controller or gun only skips the pool; the model check below still
// runs, and looks at the first child alone.
void SetUp(engine::GameObject* member, ObjectPool* pool) {
    if (!member) return;
    const Unit* unit = member->GetComponent<Unit>();
    engine::GameObject* character = unit ? unit->GetCharacter() : nullptr;
    if (character)
        if (const auto* controller = character->GetComponent<UnitAnimationController>())
            if (ProjectileSpawner* gun = controller->GetGun()) gun->SetProjectilePool(pool);
    if (member->childCount() == 0) return;
    engine::GameObject& first = member->GetChild(0);
    if (first.name() != UnitProjectilePoolCreator::kIdleModelName) return;
    // The crew member's own character is never taken with the model: its unit keeps pointing at it.
    if (IsInside(character, &first)) return;
    first.scene().Destroy(first);
}

}  // namespace

void UnitProjectilePoolCreator::OnEnable() {
    if (!done_) {
        done_ = true;
        for (RaftPart* cell : rafts) {
            if (!cell) continue;
            for (engine::GameObject* member : cell->units) SetUp(member, unitProjectilePool);
            for (engine::GameObject* member : cell->extraUnits) SetUp(member, unitProjectilePool);
        }
    }
    SetEnabled(false);
}

void UnitProjectilePoolCreator::OnCloned(const engine::CloneMap& map) {
    unitProjectilePool = map.Remap(unitProjectilePool);
    map.RemapAll(rafts);
}
