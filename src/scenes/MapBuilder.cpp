/*
 * Turns the data of one map into scene objects and gathers what the level needs from them. `Build`
 * makes a root carrying the water settings and the `Map` component, then the sea, the islands, the
 * patrol areas and the holders of position markers, all beneath that root. The same island list
 * feeds the navigation settings and the visible shapes with their colliders, so what is drawn and
 * what is steered around agree. Two-dimensional data values are x and z in the world.
 */
#include "scenes/MapBuilder.h"

#include <string>
#include <type_traits>

#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshBuildSettings.h"
#include "engine/Scene.h"
#include "progress/Map.h"
#include "progress/NavigationManager.h"
#include "scenes/MapData.h"
#include "scenes/MapWater.h"
#include "scenes/MeshNames.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneLayers.h"
#include "scenes/TuningData.h"

namespace scenes {
namespace {

// A rock and a few palms on an island, at their own size whatever the island's outline: their
// scale undoes the island's.
void Dress(SceneKit& kit, engine::GameObject& island, const glm::vec3& rockAt, const glm::vec3& palmsAt) {
    // The children inherit the island's scale, so it is divided out. On a circle of radius 3 the
    // scale is (6, 0.6, 6), the rock gets (0.3, 2, 0.25) and ends up at 1.8 by 1.2 by 1.5. The
    // positions are not corrected and spread with the island. No side of the island may be zero,
    // or the division gives infinity.
    const glm::vec3 unscale = 1.0f / island.transform().localScale();
    kit.Shape(island, "Rock", MeshNames::kRock, rockAt, unscale * glm::vec3(1.8f, 1.2f, 1.5f), kit.rock);
    kit.Shape(island, "Palms", MeshNames::kPalms, palmsAt, unscale, kit.wood)
        .GetComponent<engine::MeshRenderer>()
        ->SetSharedMaterials({kit.wood, kit.green});
}

// A region from (-10, 0) to (10, 30) puts the object at (0, 0, 15) with a box of 20 by 4 by 30.
// The object is placed before its points are made, because moving it later would carry them along.
NavigationManager& Area(SceneKit& kit, engine::GameObject& parent, const MapData::Area& area, bool withEdge) {
    engine::GameObject& object = kit.Make(area.name, &parent);
    const glm::vec2 centre = (area.regionMin + area.regionMax) * 0.5f;
    object.transform().SetPosition({centre.x, 0.0f, centre.y});
    if (withEdge) {
        object.SetTag(MapBuilder::kAreaEdgeTag);
        object.SetLayer(SceneLayers::kAreaEdge);
        const glm::vec2 size = area.regionMax - area.regionMin;
        // As a trigger the box reports rafts crossing it without stopping them.
        object.AddComponent<engine::BoxCollider>(glm::vec3(size.x, 4.0f, size.y)).SetTrigger(true);
    }
    auto& manager = object.AddComponent<NavigationManager>();
    for (std::size_t i = 0; i < area.points.size(); ++i) {
        engine::GameObject& point = kit.Make(area.name + " Point " + std::to_string(i + 1), &object);
        point.transform().SetPosition(area.points[i]);
        manager.movementPoints.push_back(&point.transform());
    }
    return manager;
}

// Entries are appended in data order, so an index in `out` matches the index in the data, while
// the object names count from 1. An empty list still makes its holder.
template <class Out>
void Points(SceneKit& kit, engine::GameObject& parent, const char* holderName, const char* pointName,
            const std::vector<glm::vec3>& points, std::vector<Out>& out) {
    engine::GameObject& holder = kit.Make(holderName, &parent);
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::GameObject& p = kit.Make(std::string(pointName) + " " + std::to_string(i + 1), &holder);
        p.transform().SetPosition(points[i]);
        // The branch must be `if constexpr`: a list takes either transforms or objects, and the
        // other `push_back` would not compile.
        if constexpr (std::is_same_v<Out, engine::Transform*>)
            out.push_back(&p.transform());
        else
            out.push_back(&p);
    }
}

}  // namespace

engine::NavMeshBuildSettings MapBuilder::Settings(const MapData& data, const TuningData& tuning) {
    engine::NavMeshBuildSettings s;
    s.waterMin = data.waterMin;
    s.waterMax = data.waterMax;
    s.obstacles = data.islands;
    s.agentRadius = tuning.navigation.agentRadius;
    s.cellSize = tuning.navigation.cellSize;
    s.maxAgents = tuning.navigation.maxAgents;
    s.placementDistance = tuning.navigation.placementDistance;
    return s;
}

MapBuilder::Built MapBuilder::Build(SceneKit& kit, const MapData& data, const TuningData& tuning,
                                    const char* rootName) {
    Built b;
    engine::GameObject& root = kit.Make(rootName);
    b.root = &root;
    // The settings are only stored on the root; no navigation mesh is built in this function.
    b.water = &root.AddComponent<MapWater>();
    b.water->settings = Settings(data, tuning);
    Map& map = root.AddComponent<Map>();
    b.map = &map;

    // The sea: a plane ten units a side at scale 1.
    const glm::vec2 size = data.waterMax - data.waterMin;
    const glm::vec2 centre = (data.waterMin + data.waterMax) * 0.5f;
    // Water 100 units wide needs a scale of 10. The plane lies slightly below zero, where the
    // islands have their foot.
    kit.Shape(root, "Sea", "Plane", {centre.x, -0.05f, centre.y}, {size.x / 10.0f, 1.0f, size.y / 10.0f},
              kit.sea);
    engine::GameObject& islands = kit.Make("Islands", &root);
    for (std::size_t i = 0; i < data.islands.size(); ++i) {
        const engine::NavObstacle& o = data.islands[i];
        const std::string name = "Island " + std::to_string(i + 1);
        if (o.shape == engine::NavObstacle::Shape::Circle) {
            engine::GameObject& island =
                kit.Shape(islands, name, MeshNames::kIsland, {o.center.x, 0.3f, o.center.y},
                          {2.0f * o.radius, 0.6f, 2.0f * o.radius}, kit.sand);
            // Sand round the shore, grass on top.
            island.GetComponent<engine::MeshRenderer>()->SetSharedMaterials({kit.sand, kit.green});
            // The capsule takes the wider horizontal scale: half of it is the radius.
            auto& shore = island.AddComponent<engine::CapsuleCollider>();
            // Radius 0.5 times a horizontal scale of 6 gives the 3 of the obstacle, so the
            // collider follows the navigation outline.
            shore.SetRadius(0.5f);
            shore.SetHeight(2.0f);
            Dress(kit, island, {0.15f, 0.7f, -0.1f}, {-0.15f, 0.5f, 0.12f});
        } else {
            engine::GameObject& island =
                kit.Shape(islands, name, MeshNames::kIslandBlock, {o.center.x, 0.3f, o.center.y},
                          {2.0f * o.halfExtents.x, 0.6f, 2.0f * o.halfExtents.y}, kit.sand);
            island.GetComponent<engine::MeshRenderer>()->SetSharedMaterials({kit.sand, kit.green});
            // A unit box takes on the island's scale: half extents of (4, 2) become 8 by 0.6 by 4.
            island.AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
            Dress(kit, island, {-0.1f, 0.7f, 0.1f}, {0.2f, 0.5f, -0.15f});
        }
    }

    engine::GameObject& areas = kit.Make("Patrol Areas", &root);
    // The order of the four areas decides which becomes `manager1` to `manager4` below. The boss
    // area has no edge box, tag or layer.
    for (std::size_t i = 0; i < 4; ++i) b.areas[i] = &Area(kit, areas, data.areas[i], true);
    b.boss = &Area(kit, areas, data.boss, false);
    map.manager1 = b.areas[0];
    map.manager2 = b.areas[1];
    map.manager3 = b.areas[2];
    map.manager4 = b.areas[3];
    map.bossManager = b.boss;
    Points(kit, root, "Spawn Points", "Spawn Point", data.spawnPoints, map.spawnPoints);
    Points(kit, root, "Barrel Positions", "Barrel Position", data.barrelPositions, map.barrelPositions);
    Points(kit, root, "Unit Positions", "Unit Position", data.unitPositions, map.unitPositions);
    Points(kit, root, "Raft Positions", "Raft Position", data.raftPositions, map.raftPositions);
    return b;
}

}  // namespace scenes
