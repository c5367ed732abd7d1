/*
 * Puts one tent in each listed cell by copying tentTemplate, placing the copy and handing it to
 * the cell's RaftPart. GoThroughRafts does this once over the list, skipping null entries, and
 * reports a missing template once instead of once per cell.
 */
#include "assembly/TentCreator.h"

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/Scene.h"
#include "raft/RaftPart.h"

void TentCreator::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(rafts);
    tentTemplate = map.Remap(tentTemplate);
}

void TentCreator::GoThroughRafts() {
    if (!done_) {
        done_ = true;
        if (!tentTemplate) {
            TemplateLookup::Missing(gameObject(), "TentCreator", "tentTemplate");
        } else {
            for (engine::GameObject* cell : rafts)
                if (cell) CreateTower(*cell);
        }
    }
    SetEnabled(false);
}

void TentCreator::CreateTower(engine::GameObject& cell) {
    if (!tentTemplate) return;
    RaftPart* part = cell.GetComponent<RaftPart>();
    // Tested before the copy is made, so a cell without a RaftPart gets no tent that nothing would
    // own.
    if (!part) {
        TemplateLookup::Missing(cell, "TentCreator", "a RaftPart");
        return;
    }
    engine::GameObject& tent = cell.scene().Instantiate(*tentTemplate, &cell);
    tent.transform().SetLocalPosition(localPos);
    tent.SetName("Tent");
    part->SetupTent(&tent);
}
