#include "meta/WeaponsController.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/Runtime.h"
#include "meta/RaftWeapon.h"
#include "progress/SaveManager.h"

void WeaponsController::OnEnable() {
    services().log().Write("Opened Weapons");
    const int n = SaveManager::instance->state->numberOfCardsUnlocked;
    services().log().Write("number of unlocked cards is: " + std::to_string(n));
    // The turret kinds sit at kind indices 0, 3 and 6; each unlocks once the
    // count passes its index.
    constexpr int kThresholds[] = {1, 4, 7};
    for (std::size_t i = 0; i < raftObjects.size() && i < 3; ++i)
        if (n >= kThresholds[i]) raftObjects[i]->TurnOn();
}

void WeaponsController::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(raftObjects);
}
