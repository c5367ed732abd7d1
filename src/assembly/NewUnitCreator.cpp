/*
 * Puts a copy of the figure template in each non-null slot the listed cells report. Slots are read
 * from the cell during the single pass, so extra slots must have been added to it beforehand or
 * they get no figure.
 */
#include "assembly/NewUnitCreator.h"

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/Scene.h"
#include "player/Unit.h"
#include "raft/RaftPart.h"

void NewUnitCreator::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(rafts);
    characterTemplate = map.Remap(characterTemplate);
}

void NewUnitCreator::GoThorughRafts() {
    if (!done_) {
        done_ = true;
        if (!characterTemplate) {
            TemplateLookup::Missing(gameObject(), "NewUnitCreator", "characterTemplate");
        } else {
            for (RaftPart* cell : rafts) {
                if (!cell) continue;
                GoThroughUnits(*cell);
                GoThroughExtraUnits(*cell);
            }
        }
    }
    SetEnabled(false);
}

void NewUnitCreator::GoThroughUnits(RaftPart& cell) {
    for (engine::GameObject* slot : cell.GetUnits())
        if (slot) AddCharacter(*slot);
}

void NewUnitCreator::GoThroughExtraUnits(RaftPart& cell) {
    for (engine::GameObject* slot : cell.GetExtraUnits())
        if (slot) AddCharacter(*slot);
}

void NewUnitCreator::AddCharacter(engine::GameObject& slot) {
    if (!characterTemplate) return;
    // A copy is made on each call, without looking for an earlier figure. When the Unit already
    // has a second character it keeps that one, and the new figure is just another child of the
    // slot.
    engine::GameObject& figure = slot.scene().Instantiate(*characterTemplate, &slot);
    figure.SetName("Character2");
    // Without this the figure would stand in the slot and never show: a crew member only shows
    // the characters it knows.
    if (Unit* unit = slot.GetComponent<Unit>(); unit && !unit->GetCharacter2())
        unit->SetupCharacter2(&figure);
}
