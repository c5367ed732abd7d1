#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/NavObstacle.h"

namespace engine {

/// What the navigation mesh of a map is built from (NavMeshSystem::Build): a rectangle of flat
/// water whose edges bound the map, with obstacles cut out of it.
struct NavMeshBuildSettings {
    /// Corners of the water on the xz plane (x, z); the edges are the map's boundary.
    glm::vec2 waterMin{-50.0f, -50.0f};
    glm::vec2 waterMax{50.0f, 50.0f};
    /// Height (y) of the water surface.
    float waterHeight = 0.0f;
    /// Islands and rocks; they may overlap each other and the edges.
    std::vector<NavObstacle> obstacles;
    /// How far agents' centres keep from obstacles and edges, in world units (to within a cell).
    float agentRadius = 0.5f;
    /// Horizontal size of the cells the water is sampled in: smaller follows outlines more
    /// closely and builds more slowly (about 20 ms for 120 by 120 at 0.5, 75 ms at 0.3).
    float cellSize = 0.5f;
    /// Agents that can move at once; further enabled agents stay idle (with a log line).
    int maxAgents = 128;
    /// The largest radius an agent may have for avoiding other agents; larger ones are clamped.
    float maxAgentRadius = 2.0f;
    /// How far from the mesh an agent's object may be and still be placed on it (onto the
    /// nearest point) when it is enabled, warped or moved; farther, it stays idle.
    float placementDistance = 5.0f;
};

}  // namespace engine
