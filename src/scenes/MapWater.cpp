/*
 * Keeps the runtime's navigation mesh in step with the map that is showing, then clears the player
 * and the floating objects off its land. `OnEnable` drives it: `Build` returns early if the mesh
 * in place already has equal settings, and `ClearLand` runs only after a successful build, since
 * it asks the mesh where the water is.
 */
#include "scenes/MapWater.h"

#include "engine/CloneMap.h"
#include "engine/NavMeshSystem.h"
#include "engine/Runtime.h"
#include "spawning/FloatingRaft.h"
#include "spawning/FloatingUnit.h"

namespace scenes {
namespace {

bool Same(const engine::NavObstacle& a, const engine::NavObstacle& b) {
    return a.shape == b.shape && a.center == b.center && a.halfExtents == b.halfExtents &&
           a.radius == b.radius && a.points == b.points;
}

// Values are compared exactly and obstacles in order, so the same islands listed in another order
// count as a different mesh. Comparing the sizes first keeps the loop's index valid for both
// lists.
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
    if (Build()) ClearLand();
}

// A cloned map must not go on pointing at the objects of its source.
void MapWater::OnCloned(const engine::CloneMap& map) {
    player = map.Remap(player);
    map.RemapAll(floating);
}

void MapWater::ClearLand() {
    const engine::NavMeshSystem& nav = runtime().navigation();
    if (player && !nav.IsOnMesh(player->position())) {
        const glm::vec3 at = player->position();
        // Only x and z come from the mesh; the raft keeps its height.
        if (std::optional<glm::vec3> water = nav.SamplePosition(at, 1000.0f))
            player->SetPosition({water->x, at.y, water->z});
    }
    for (engine::Transform* holder : floating) {
        if (!holder) continue;
        // Returning takes the object from the holder, so walk from the end.
        for (int i = holder->gameObject().childCount() - 1; i >= 0; --i) {
            engine::GameObject& o = holder->gameObject().GetChild(i);
            if (nav.SamplePosition(o.transform().position(), kReach)) continue;
            if (auto* piece = o.GetComponent<FloatingRaft>())
                piece->ReturnToPool();
            else if (auto* unit = o.GetComponent<FloatingUnit>())
                unit->ReturnToPool();
        }
    }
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
