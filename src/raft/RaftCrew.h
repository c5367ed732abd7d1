#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "raft/RaftCell.h"

namespace engine {
class Transform;
}  // namespace engine

/// What a raft's crew does in a fight, the same on both sides: firing together from the active
/// cells, and losing a crew member for every five points of damage taken.
class RaftCrew {
public:
    /// A hit of `amount` on a raft with `crew` aboard, counted in `damageSinceLastLoss`: every
    /// five points cost one crew member while more than one is aboard, one per hit however
    /// large, and the rest of the count is dropped. True when this hit costs one.
    static bool HitCostsACrewMember(int amount, int crew, int& damageSinceLastLoss);
    /// The crew of the active `cells` turn to `target` and fire, or stop.
    static void StartFiring(const std::vector<engine::GameObject*>& cells, const engine::Transform& target);
    static void StopFiring(const std::vector<engine::GameObject*>& cells);

    /// The first crew member on deck (active cells, cell and slot order) whose `Crew` is not
    /// already dying stops firing and plays its death. False when nobody is left to lose.
    template <class Crew>
    static bool LoseOne(const std::vector<engine::GameObject*>& cells) {
        for (engine::GameObject* cellObject : cells) {
            const RaftCell* cell = ActiveCell(cellObject);
            if (!cell) continue;
            for (engine::GameObject* slot : cell->units) {
                if (!slot || !slot->activeSelf()) continue;
                Crew* unit = slot->GetComponent<Crew>();
                if (!unit || unit->Died()) continue;
                unit->StopFiringAfterDeath();
                unit->Die();
                return true;
            }
        }
        return false;
    }

private:
    static RaftCell* ActiveCell(engine::GameObject* cell) {
        return cell && cell->activeSelf() ? cell->GetComponent<RaftCell>() : nullptr;
    }
};
