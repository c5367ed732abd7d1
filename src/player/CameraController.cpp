/*
 * Switches views purely through camera priorities. Attached cells raise the current level, and
 * that level later picks the offset of the battle view.
 */
#include "player/CameraController.h"

#include <algorithm>
#include <cstddef>

#include "engine/CloneMap.h"
#include "engine/VirtualCamera.h"

void CameraController::OnCloned(const engine::CloneMap& map) {
    for (engine::VirtualCamera** camera : {&camLevel2, &camLevel3, &camLevel4, &camLevel5, &battleCamera})
        *camera = map.Remap(*camera);
}

bool CameraController::DoesListContain(const std::vector<std::string>& numbers, std::string_view number) {
    for (const std::string& n : numbers)
        if (n == number) return true;
    return false;
}

void CameraController::CheckIfCameraNeedsToMove(std::string_view raftNumber) {
    // From level 1, a cell listed for level 4 gives that view priority 9 + 4 = 13; a level 2 cell
    // attached afterwards changes nothing, since 4 is above 1.
    if (DoesListContain(level2, raftNumber)) {
        if (currentCameraLevel <= 1) RaiseTo(2, camLevel2);
    } else if (DoesListContain(level3, raftNumber)) {
        if (currentCameraLevel <= 2) RaiseTo(3, camLevel3);
    } else if (DoesListContain(level4, raftNumber)) {
        if (currentCameraLevel <= 3) RaiseTo(4, camLevel4);
    } else if (DoesListContain(level5, raftNumber)) {
        if (currentCameraLevel <= 4) RaiseTo(5, camLevel5);
    }
}

// The level is recorded even without a camera, so later comparisons still hold.
void CameraController::RaiseTo(int level, engine::VirtualCamera* camera) {
    if (camera) camera->SetPriority(kLevelPriorityBase + level);
    currentCameraLevel = level;
}

void CameraController::TurnOnBattleCamera() {
    if (!battleCamera) return;
    // Levels 1 to 5 map to indices 0 to 4; the clamp keeps a level set outside that range within
    // the array.
    const glm::vec3& offset = battleOffsets[static_cast<std::size_t>(std::clamp(currentCameraLevel, 1, 5) - 1)];
    if (offset != glm::vec3(0.0f)) battleCamera->SetFollowOffset(offset);
    battleCamera->SetPriority(kBattleOnPriority);
}

void CameraController::TurnOffBattleCamera() {
    if (battleCamera) battleCamera->SetPriority(kBattleOffPriority);
}
