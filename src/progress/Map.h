#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class NavigationManager;

/// One map of the level scene: where enemies appear and patrol, and where floating pieces and
/// units are placed. All of it is set in the scene; exactly one map is active at a time.
class Map final : public engine::Behaviour<Map> {
public:
    std::vector<engine::Transform*> spawnPoints;
    /// The four patrol areas of ordinary enemies.
    NavigationManager* manager1 = nullptr;
    NavigationManager* manager2 = nullptr;
    NavigationManager* manager3 = nullptr;
    NavigationManager* manager4 = nullptr;
    NavigationManager* bossManager = nullptr;
    std::vector<engine::GameObject*> barrelPositions;
    /// Spawn points of floating units.
    std::vector<engine::GameObject*> unitPositions;
    /// Spawn points of floating raft pieces.
    std::vector<engine::GameObject*> raftPositions;

    void OnCloned(const engine::CloneMap& map) override;
};
