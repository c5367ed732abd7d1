/*
 * Instantiates the spot template once under each cell and registers the copy's children as that
 * cell's walking spots.
 */
#include "raft/UnitMovementPointsCreator.h"

#include "engine/CloneMap.h"
#include "engine/Scene.h"
#include "raft/RaftPart.h"

void UnitMovementPointsCreator::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(rafts);
    movementPointsTemplate = map.Remap(movementPointsTemplate);
}

void UnitMovementPointsCreator::CreatePoints() {
    if (movementPointsTemplate) {
        for (RaftPart* cell : rafts) {
            if (!cell) continue;
            engine::GameObject& copy =
                cell->gameObject().scene().Instantiate(*movementPointsTemplate, &cell->gameObject());
            for (engine::GameObject* spot : copy.children()) cell->AddUnitPoint(&spot->transform());
        }
    }
    // Another pass would put a second copy under the cells and register its spots too.
    SetEnabled(false);
}
