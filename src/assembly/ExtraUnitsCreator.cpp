/*
 * Copies the template group under each listed cell in one pass, then registers the copy's children
 * with the cell and sets up the Unit on each. The done_ flag guards only GoThroughRafts; calling
 * SetupExtraUnits directly adds another group each time.
 */
#include "assembly/ExtraUnitsCreator.h"

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/Scene.h"
#include "player/Unit.h"
#include "raft/RaftPart.h"

void ExtraUnitsCreator::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(rafts);
    extraUnitsTemplate = map.Remap(extraUnitsTemplate);
}

void ExtraUnitsCreator::GoThroughRafts() {
    if (!done_) {
        // Set before the template check, so a pass without a template still uses up the one run.
        done_ = true;
        if (!extraUnitsTemplate) {
            TemplateLookup::Missing(gameObject(), "ExtraUnitsCreator", "extraUnitsTemplate");
        } else {
            for (RaftPart* cell : rafts)
                if (cell) SetupExtraUnits(*cell);
        }
    }
    SetEnabled(false);
}

void ExtraUnitsCreator::SetupExtraUnits(RaftPart& cell) {
    if (!extraUnitsTemplate) return;
    engine::GameObject& group =
        cell.gameObject().scene().Instantiate(*extraUnitsTemplate, &cell.gameObject());
    group.transform().SetLocalPosition(glm::vec3(0.0f));
    for (engine::GameObject* member : group.children()) {
        // The child becomes a slot even when it has no Unit; that case is only reported.
        cell.AddExtraUnit(member);
        if (Unit* unit = member->GetComponent<Unit>())
            unit->Setup(kRefreshRate, kStartDelay, kSpeed);
        else
            TemplateLookup::Missing(*member, "ExtraUnitsCreator", "a Unit");
    }
    group.SetName("Extra Units");
}
