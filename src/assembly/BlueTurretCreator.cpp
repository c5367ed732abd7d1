/*
 * Moves the direction point of each listed cell's first turret gun to one fixed local position.
 * The way leads from the cell to its turret object, its BlueTurret and the front of its gun list;
 * where a link is missing, that cell is reported and the rest go on.
 */
#include "assembly/BlueTurretCreator.h"

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "raft/RaftPart.h"
#include "weapons/BlueTurret.h"
#include "weapons/ProjectileSpawner.h"

void BlueTurretCreator::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(rafts);
}

void BlueTurretCreator::SetupBlueTurrets() {
    if (!done_) {
        done_ = true;
        for (RaftPart* cell : rafts)
            if (cell) SetupBlueTurret(*cell);
    }
    // Stands outside the guard, so enabling the creator again only switches it off.
    SetEnabled(false);
}

void BlueTurretCreator::SetupBlueTurret(RaftPart& cell) {
    engine::GameObject* turretObject = cell.GetBlueTurret();
    const BlueTurret* turret = turretObject ? turretObject->GetComponent<BlueTurret>() : nullptr;
    if (!turret) {
        TemplateLookup::Missing(cell.gameObject(), "BlueTurretCreator",
                                "a blue turret object with a BlueTurret");
        return;
    }
    ProjectileSpawner* gun = turret->GetGuns().empty() ? nullptr : turret->GetGuns().front();
    if (!gun || !gun->directionPoint) {
        TemplateLookup::Missing(*turretObject, "BlueTurretCreator", "a first gun with a direction point");
        return;
    }
    gun->directionPoint->transform().SetLocalPosition(kDirectionPoint);
}
