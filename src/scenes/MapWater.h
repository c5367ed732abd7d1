#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/NavMeshBuildSettings.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

namespace scenes {

/// The navigation mesh of one map of the level scene. The stage flow shows one map at a time;
/// when this map's object comes on, the runtime's mesh is rebuilt from this map's water and
/// islands, unless it is already this map's (a rebuild takes tens of milliseconds).
///
/// The player's raft and what floats stay where they were when the next stage changes the map,
/// and the new map may have an island there: the raft is then moved onto the nearest water, and
/// floating pieces and crew left on land go back to their pools, as none could reach them.
class MapWater final : public engine::Behaviour<MapWater> {
public:
    /// How far a floating piece or crew member may lie from the water and still be reached.
    static constexpr float kReach = 1.5f;

    engine::NavMeshBuildSettings settings;
    /// The player's raft.
    engine::Transform* player = nullptr;
    /// The holders of the floating pieces and crew on the water.
    std::vector<engine::Transform*> floating;

    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;
    /// Moves the raft onto the water and sends what floats on land back to its pool.
    void ClearLand();

    /// Whether the runtime's mesh was built from these settings.
    bool IsBuilt() const;
    /// Builds the mesh unless it is already this map's; false when the build failed.
    bool Build();
};

}  // namespace scenes
