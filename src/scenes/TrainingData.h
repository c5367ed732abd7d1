#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "scenes/MapData.h"

namespace scenes {

/// The training scene's water (data/training.xml): the bay with its islands, where the raft
/// starts, the raft pieces and crew afloat for the first two steps, where the enemy raft and
/// the boss come in, and the points they roam.
struct TrainingData {
    static constexpr const char* kFile = "training.xml";

    /// The water and islands, in the maps' form (its areas and spawn lists stay empty).
    MapData water;
    std::vector<glm::vec3> pieces;
    std::vector<glm::vec3> units;
    glm::vec3 enemyStart{0.0f};
    glm::vec3 bossStart{0.0f};
    std::vector<glm::vec3> patrol;

    static std::optional<TrainingData> Read(const std::string& path, float margin, std::string& error);
};

}  // namespace scenes
