/*
 * Switches on the announcement object for an unlock and hides the joystick.
 */
#include "meta/UnlockPanel.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/Runtime.h"

void UnlockPanel::UnlockObject(int index) {
    // Testing for negatives first keeps the cast to size_t valid; with seven entries, index 7 is
    // logged instead of shown.
    if (index >= 0 && index < static_cast<int>(objectsToUnlock.size()))
        objectsToUnlock[static_cast<std::size_t>(index)]->SetActive(true);
    else
        services().log().Write("UnlockPanel: no announcement for kind index " + std::to_string(index) +
                               "; objectsToUnlock needs one entry per special kind");
    // Runs for a bad index too.
    if (joystick) joystick->SetActive(false);
}

void UnlockPanel::UnlockWeapon() {
    weaponToUnlock->SetActive(true);
    if (joystick) joystick->SetActive(false);
}

void UnlockPanel::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(objectsToUnlock);
    weaponToUnlock = map.Remap(weaponToUnlock);
    joystick = map.Remap(joystick);
}
