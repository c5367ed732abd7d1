/*
 * Compares the saved unlock count with a rising table of thresholds and turns on the matching list
 * entries. There is no run-once flag, so each enable reads the record again.
 */
#include "assembly/ObjectsController.h"

#include <iterator>
#include <string>

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "meta/RaftObject.h"
#include "progress/SaveManager.h"

namespace {

// Unlocked kinds from which each entry shows, in list order.
constexpr int kThresholds[] = {2, 3, 5, 6};

}  // namespace

void ObjectsController::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(raftObjects);
}

void ObjectsController::OnEnable() {
    if (!SaveManager::instance || !SaveManager::instance->state) {
        TemplateLookup::Missing(gameObject(), "ObjectsController", "a loaded save record to read");
        return;
    }
    const int unlocked = SaveManager::instance->state->numberOfCardsUnlocked;
    for (std::size_t i = 0; i < std::size(kThresholds); ++i) {
        // Thresholds rise, so the first one not reached ends the loop: with 5 unlocked, entries 0
        // to 2 turn on and 6 stops the fourth.
        if (unlocked < kThresholds[i]) return;
        if (i >= raftObjects.size()) {
            TemplateLookup::Missing(gameObject(), "ObjectsController",
                                    "raftObjects entry " + std::to_string(i));
            return;
        }
        if (raftObjects[i]) raftObjects[i]->TurnOn();
    }
}
