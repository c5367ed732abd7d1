/*
 * Follows each raft cell to its units, then through a unit's animator to its controller and gun,
 * and moves the gun's first child. A missing link skips that unit alone, and the rest of the crew
 * is still handled.
 */
#include "weapons/FireDirectionFixer.h"

#include "enemy/EnemyUnit.h"
#include "engine/Animator.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "player/UnitAnimationController.h"
#include "raft/EnemyRaftPart.h"
#include "weapons/ProjectileSpawner.h"

void FireDirectionFixer::OnEnable() {
    if (!done_) {
        done_ = true;
        for (EnemyRaftPart* cell : rafts) {
            if (!cell) continue;
            for (engine::GameObject* member : cell->GetUnits()) {
                const EnemyUnit* unit = member ? member->GetComponent<EnemyUnit>() : nullptr;
                if (!unit || !unit->m_animator) continue;
                const auto* controller =
                    unit->m_animator->gameObject().GetComponent<UnitAnimationController>();
                ProjectileSpawner* gun = controller ? controller->GetGun() : nullptr;
                if (!gun || gun->gameObject().childCount() == 0) continue;
                // Relative to the gun, so the same value suits every gun wherever its holder
                // stands.
                gun->gameObject().GetChild(0).transform().SetLocalPosition(newPosition);
            }
        }
    }
    // Outside the guard, so a later enable also ends switched off.
    SetEnabled(false);
}

void FireDirectionFixer::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(rafts);
}
