/*
 * Passes one shared joystick pointer to the Fan reached through each listed cell's GetFan. Nothing
 * is instantiated, so the cells must already have their fans when the single pass runs.
 */
#include "assembly/FanCreator.h"

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Joystick.h"
#include "raft/RaftPart.h"
#include "spawning/Fan.h"

void FanCreator::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(rafts);
    joystick = map.Remap(joystick);
}

void FanCreator::GoThorughRafts() {
    if (!done_) {
        done_ = true;
        for (RaftPart* cell : rafts)
            if (cell) CreateFan(*cell);
    }
    SetEnabled(false);
}

void FanCreator::CreateFan(RaftPart& cell) {
    engine::GameObject* fanObject = cell.GetFan();
    Fan* fan = fanObject ? fanObject->GetComponent<Fan>() : nullptr;
    // True both for a cell without a fan object and for a fan object without a Fan.
    if (!fan) {
        TemplateLookup::Missing(cell.gameObject(), "FanCreator", "a fan object with a Fan");
        return;
    }
    fan->SetupJoystick(joystick);
}
