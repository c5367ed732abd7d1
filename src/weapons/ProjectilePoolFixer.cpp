/*
 * Goes through the raft cells once and gives the guns of each blue turret one pool and those of
 * each red turret another.
 */
#include "weapons/ProjectilePoolFixer.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "raft/EnemyRaftPart.h"
#include "weapons/ObjectPool.h"
#include "weapons/ProjectileSpawner.h"
#include "weapons/Turret.h"

namespace {

void SetPoolOfGuns(engine::GameObject* turretObject, ObjectPool* pool) {
    if (!turretObject) return;
    const Turret* turret = turretObject->GetComponent<Turret>();
    if (!turret) return;
    // A null pool is passed on too, and such a gun then fires nothing, because SpawnProjectile
    // returns early without a pool.
    for (ProjectileSpawner* gun : turret->GetGuns())
        if (gun) gun->SetProjectilePool(pool);
}

}  // namespace

void ProjectilePoolFixer::OnEnable() {
    if (!done_) {
        // Set before the loop, so cells added to the list after this pass are not wired.
        done_ = true;
        for (EnemyRaftPart* cell : rafts) {
            if (!cell) continue;
            SetPoolOfGuns(cell->GetBlue(), pool2);
            SetPoolOfGuns(cell->GetRed(), pool3);
        }
    }
    SetEnabled(false);
}

void ProjectilePoolFixer::OnCloned(const engine::CloneMap& map) {
    pool1 = map.Remap(pool1);
    pool2 = map.Remap(pool2);
    pool3 = map.Remap(pool3);
    map.RemapAll(rafts);
}
