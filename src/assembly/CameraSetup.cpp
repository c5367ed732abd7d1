/*
 * Passes the numbers in the listed cells' names to the camera controller, one list per level, in a
 * single pass. OnCloned remaps the lists and the controller together, as the pass reads both.
 */
#include "assembly/CameraSetup.h"

#include <string>

#include "assembly/TemplateLookup.h"
#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "player/CameraController.h"
#include "raft/RaftPart.h"

void CameraSetup::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(level2);
    map.RemapAll(level3);
    map.RemapAll(level4);
    camControler = map.Remap(camControler);
}

void CameraSetup::SetupCamera() {
    if (!done_) {
        // Set before the controller is checked, so a missing one is reported once and not tried
        // again.
        done_ = true;
        if (!camControler) {
            TemplateLookup::Missing(gameObject(), "CameraSetup", "camControler");
        } else {
            using Add = void (CameraController::*)(std::string);
            const struct {
                const std::vector<engine::GameObject*>& cells;
                Add add;
            } levels[] = {{level2, &CameraController::AddToLevel2},
                          {level3, &CameraController::AddToLevel3},
                          {level4, &CameraController::AddToLevel4}};
            for (const auto& level : levels) {
                for (engine::GameObject* cell : level.cells) {
                    // Null cells are skipped silently; a name without a number is reported, and
                    // the list goes on.
                    if (!cell) continue;
                    const std::string_view number = RaftPart::GetRaftName(*cell);
                    if (number.empty()) {
                        TemplateLookup::Missing(*cell, "CameraSetup", "a number after a space in its name");
                        continue;
                    }
                    (camControler->*level.add)(std::string(number));
                }
            }
        }
    }
    SetEnabled(false);
}
