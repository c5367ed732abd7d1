#pragma once
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/NavObstacle.h"

namespace engine {
class XmlNode;
}

namespace scenes {

class DataReader;

/// One map of the level scene (a file under data/maps, listed in data/maps.xml): a rectangle of
/// open water with islands, where the player's raft starts, the four patrol areas of ordinary
/// enemies and the boss's, and the spawn points of enemies, barrels, floating crew and pieces.
struct MapData {
    static constexpr const char* kListFile = "maps.xml";
    static constexpr std::size_t kMostIslands = 64;

    /// A patrol area: its movement points and the region it covers (x and z), whose edge tells a
    /// roaming raft it has left its area.
    struct Area {
        std::string name;
        glm::vec2 regionMin{0.0f};
        glm::vec2 regionMax{0.0f};
        std::vector<glm::vec3> points;
    };

    std::string name;
    std::string file;
    glm::vec2 waterMin{0.0f};
    glm::vec2 waterMax{0.0f};
    glm::vec3 playerStart{0.0f};
    std::vector<engine::NavObstacle> islands;
    std::array<Area, 4> areas;
    Area boss;
    std::vector<glm::vec3> spawnPoints;
    std::vector<glm::vec3> barrelPositions;
    std::vector<glm::vec3> unitPositions;
    std::vector<glm::vec3> raftPositions;

    /// On the water and clear of every island by `margin`.
    bool IsOpenWater(const glm::vec3& p, float margin) const;

    /// The `<water>` rectangle and the `<islands>` of `root` (a map's or the training's), checked:
    /// room for the margins, islands of a known shape and of a size above 0.
    void ReadWater(DataReader& r, const engine::XmlNode& root, float margin);

    /// One map file; `margin` is how far every point must keep from the shores and islands.
    static std::optional<MapData> Read(const std::string& path, float margin, std::string& error);
    /// Every map of the list file in `dataDir`, in list order.
    static std::optional<std::vector<MapData>> ReadAll(const std::string& dataDir, float margin,
                                                       std::string& error);
};

}  // namespace scenes
