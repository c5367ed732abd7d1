/*
 * Passes the same three pace constants to each listed unit, once, skipping null entries; a cloned
 * creator has its list remapped first.
 */
#include "assembly/UnitSetupCreator.h"

#include "engine/CloneMap.h"
#include "player/Unit.h"

void UnitSetupCreator::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(units);
}

void UnitSetupCreator::SetupUnits() {
    if (!done_) {
        done_ = true;
        for (Unit* unit : units)
            if (unit) unit->Setup(kRefreshRate, kStartDelay, kSpeed);
    }
    SetEnabled(false);
}
