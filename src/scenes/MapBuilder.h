#pragma once
#include <array>

namespace engine {
class GameObject;
struct NavMeshBuildSettings;
}  // namespace engine

class Map;
class NavigationManager;

namespace scenes {

class MapWater;
class SceneKit;
struct MapData;
struct TuningData;

/// One map of a playable scene from its data: the sea and its islands (drawn, with solid
/// colliders that stop shots), the `Map` with its four patrol areas, each a deck of movement
/// points whose region is a trigger tagged "MovementPoint" under the area's own name, the boss
/// area, and the spawn points of enemies, barrels, floating crew and pieces. Its `MapWater`
/// builds the navigation mesh when the map comes on.
class MapBuilder {
public:
    static constexpr const char* kAreaEdgeTag = "MovementPoint";

    struct Built {
        engine::GameObject* root = nullptr;
        Map* map = nullptr;
        MapWater* water = nullptr;
        std::array<NavigationManager*, 4> areas{};
        NavigationManager* boss = nullptr;
    };

    /// The map's navigation mesh settings: its water and islands with the tuning's agent values.
    static engine::NavMeshBuildSettings Settings(const MapData& data, const TuningData& tuning);
    static Built Build(SceneKit& kit, const MapData& data, const TuningData& tuning, const char* rootName);
};

}  // namespace scenes
