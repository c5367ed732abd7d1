/*
 * Decides when damage costs a raft crew, and passes fire orders on to its active cells.
 */
#include "raft/RaftCrew.h"

bool RaftCrew::HitCostsACrewMember(int amount, int crew, int& damageSinceLastLoss) {
    if (crew <= 1) return false;
    damageSinceLastLoss += amount;
    if (damageSinceLastLoss < 5) return false;
    // Hits of 3 and 4 reach 7 and cost one member; the 2 left over are not carried on.
    damageSinceLastLoss = 0;
    return true;
}

void RaftCrew::StartFiring(const std::vector<engine::GameObject*>& cells, const engine::Transform& target) {
    for (engine::GameObject* cellObject : cells)
        if (RaftCell* cell = ActiveCell(cellObject)) cell->MakeUnitsStartFiring(target);
}

void RaftCrew::StopFiring(const std::vector<engine::GameObject*>& cells) {
    for (engine::GameObject* cellObject : cells)
        if (RaftCell* cell = ActiveCell(cellObject)) cell->MakeUnitsStopFiring();
}
