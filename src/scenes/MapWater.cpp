#include "scenes/MapWater.h"

#include "engine/NavMeshSystem.h"
#include "engine/Runtime.h"

namespace scenes {
namespace {

bool Same(const engine::NavObstacle& a, const engine::NavObstacle& b) {
    return a.shape == b.shape && a.center == b.center && a.halfExtents == b.halfExtents &&
           a.radius == b.radius && a.points == b.points;
}

bool Same(const engine::NavMeshBuildSettings& a, const engine::NavMeshBuildSettings& b) {
    if (a.waterMin != b.waterMin || a.waterMax != b.waterMax || a.waterHeight != b.waterHeight ||
        a.agentRadius != b.agentRadius || a.cellSize != b.cellSize || a.maxAgents != b.maxAgents ||
        a.maxAgentRadius != b.maxAgentRadius || a.placementDistance != b.placementDistance ||
        a.obstacles.size() != b.obstacles.size())
        return false;
    for (std::size_t i = 0; i < a.obstacles.size(); ++i)
        if (!Same(a.obstacles[i], b.obstacles[i])) return false;
    return true;
}

}  // namespace

void MapWater::OnEnable() {
    Build();
}

bool MapWater::IsBuilt() const {
    const engine::NavMeshSystem& nav = runtime().navigation();
    return nav.hasMesh() && Same(nav.settings(), settings);
}

bool MapWater::Build() {
    if (IsBuilt()) return true;
    return runtime().navigation().Build(settings);
}

}  // namespace scenes
