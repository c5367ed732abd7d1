/*
 * Copies towerTemplate into each listed cell and registers the copy with the cell's RaftPart; a
 * missing template or part is logged and skipped.
 */
#include "assembly/TowerCreator.h"

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/Scene.h"
#include "raft/RaftPart.h"

void TowerCreator::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(rafts);
    towerTemplate = map.Remap(towerTemplate);
}

void TowerCreator::GoThroughRafts() {
    if (!done_) {
        done_ = true;
        if (!towerTemplate) {
            TemplateLookup::Missing(gameObject(), "TowerCreator", "towerTemplate");
        } else {
            for (engine::GameObject* cell : rafts)
                if (cell) CreateTower(*cell);
        }
    }
    // Outside the done_ test, so a creator that is enabled again after its pass switches itself
    // off again.
    SetEnabled(false);
}

void TowerCreator::CreateTower(engine::GameObject& cell) {
    if (!towerTemplate) return;
    RaftPart* part = cell.GetComponent<RaftPart>();
    if (!part) {
        TemplateLookup::Missing(cell, "TowerCreator", "a RaftPart");
        return;
    }
    // The cell is the copy's parent, which makes localPos an offset from the cell.
    engine::GameObject& tower = cell.scene().Instantiate(*towerTemplate, &cell);
    tower.transform().SetLocalPosition(localPos);
    tower.SetName("Tower");
    part->SetupTower(&tower);
}
