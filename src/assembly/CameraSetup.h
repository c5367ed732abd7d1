#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

class CameraController;

/// Registers with the camera control the cells of the player's raft whose addition widens the
/// view: the number in each listed cell's name ("Raft 17" gives "17") goes to the camera level of
/// its list, level 2, then 3, then 4, each list in order.
///
/// Scene builders call `SetupCamera` while they build the raft; left enabled, the pass runs when
/// the object is first enabled. Either way it runs once and the set-up switches itself off.
class CameraSetup final : public engine::Behaviour<CameraSetup> {
public:
    // Scene values.
    /// Cell objects, named "Raft " and their number.
    std::vector<engine::GameObject*> level2;
    std::vector<engine::GameObject*> level3;
    std::vector<engine::GameObject*> level4;
    CameraController* camControler = nullptr;

    void OnEnable() override { SetupCamera(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// A cell whose name has no number part is left out, with a log line: the camera would wait
    /// for a cell that never comes. Later calls change nothing.
    void SetupCamera();

private:
    bool done_ = false;
};
