/*
 * Instantiates a turret under each listed cell in a single pass, gives the cell its pointer, and
 * connects the turret's guns to one shared projectile pool.
 */
#include "assembly/RedTurretCreator.h"

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/Scene.h"
#include "raft/RaftPart.h"
#include "weapons/ObjectPool.h"
#include "weapons/ProjectileSpawner.h"
#include "weapons/RedTurret.h"

void RedTurretCreator::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(rafts);
    redTurretTemplate = map.Remap(redTurretTemplate);
    redTurretProjectilePool = map.Remap(redTurretProjectilePool);
}

void RedTurretCreator::SetupRedTurrets() {
    if (!done_) {
        done_ = true;
        if (!redTurretTemplate) {
            TemplateLookup::Missing(gameObject(), "RedTurretCreator", "redTurretTemplate");
        } else {
            for (RaftPart* cell : rafts)
                if (cell) CreateRedTurret(*cell);
        }
    }
    SetEnabled(false);
}

// Uses the template without a null check; SetupRedTurrets tests it before the loop.
void RedTurretCreator::CreateRedTurret(RaftPart& cell) {
    engine::GameObject& turret =
        cell.gameObject().scene().Instantiate(*redTurretTemplate, &cell.gameObject());
    cell.SetupRedTurret(&turret);
    if (const RedTurret* red = turret.GetComponent<RedTurret>()) {
        for (ProjectileSpawner* gun : red->GetGuns())
            if (gun) gun->SetProjectilePool(redTurretProjectilePool);
    } else {
        // The turret stays under the cell even without a RedTurret; only the connection of guns to
        // the pool is skipped.
        TemplateLookup::Missing(*redTurretTemplate, "RedTurretCreator", "a RedTurret");
    }
    turret.SetName("RedTurret");
    // Overrides the template's own active state, so an active template also gives inactive
    // turrets.
    turret.SetActive(false);
}
