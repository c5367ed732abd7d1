#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/NavMeshAgent.h"
#include "engine/NavMeshBuildSettings.h"

namespace engine {

class NavDetour;
class Runtime;

/// Where a straight walk over the mesh stopped (NavMeshSystem::Raycast).
struct NavMeshHit {
    /// The point reached: the edge that blocked the walk, or the end.
    glm::vec3 position{0.0f};
    /// The blocking edge's normal on the xz plane, pointing back toward the start; 0 without a hit.
    glm::vec3 normal{0.0f};
    /// Horizontal distance from the start to `position`.
    float distance = 0.0f;
};

/// The navigation mesh of the loaded map and the agents that move on it
/// (runtime().navigation()), on Recast and Detour (NavDetour: linked in on the desktop, the
/// library's WebAssembly port in the browser).
///
/// - Build makes the mesh from flat water with obstacles; the scene builder calls it for its
///   map, and may call it again (another map); a scene load drops it (Clear).
/// - Agents (NavMeshAgent) join when enabled and leave when disabled. Each frame, after the
///   scheduler and before the animators, Update moves them by the scaled frame time along
///   their paths, steering around obstacles and one another (a Detour crowd); time scale 0
///   holds them still.
/// - Queries work in world units on the water plane: heights are ignored and results lie on
///   the water.
/// A steady frame allocates nothing: the crowd and all buffers are sized when the mesh is built.
class NavMeshSystem {
public:
    explicit NavMeshSystem(Runtime& runtime);
    NavMeshSystem(const NavMeshSystem&) = delete;
    NavMeshSystem& operator=(const NavMeshSystem&) = delete;
    ~NavMeshSystem();

    /// Builds the mesh, replacing any previous one. Running agents are placed on the new mesh
    /// at their objects' positions and keep their destinations. False, with a log line that
    /// says what to change, when the settings leave no water to move on; there is no mesh then.
    bool Build(const NavMeshBuildSettings& settings);
    /// Drops the mesh; agents stay enabled, idle, and are placed again by the next Build.
    void Clear();
    bool hasMesh() const { return detour_ != nullptr; }
    /// The settings of the current mesh.
    const NavMeshBuildSettings& settings() const { return settings_; }
    /// Polygons of the current mesh (0 without one).
    int polygonCount() const { return polygonCount_; }

    /// The nearest point of the mesh within `maxDistance` (horizontally) of `position`.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& position, float maxDistance) const;
    /// Whether the point lies on the mesh in x and z.
    bool IsOnMesh(const glm::vec3& position) const;
    /// The corners of the shortest path from the mesh point nearest `start` to the one nearest
    /// `end`, both ends included, into `corners` (cleared first; keep the vector to reuse it).
    /// Partial when `end` cannot be reached: the path then ends as near it as possible. At most
    /// kMaxPathCorners corners: a vector reserved to that never grows.
    static constexpr int kMaxPathCorners = 256;
    NavPathStatus FindPath(const glm::vec3& start, const glm::vec3& end,
                           std::vector<glm::vec3>& corners) const;
    /// Walks straight over the mesh from `start` toward `end`: true when an edge (an obstacle or
    /// the map's boundary) blocks the way; `hit`, when given, tells where the walk stopped.
    bool Raycast(const glm::vec3& start, const glm::vec3& end, NavMeshHit* hit = nullptr) const;

    /// Moves every agent by `dt` seconds of scaled time; called once a frame by the runtime.
    void Update(float dt);

    /// Running agents, on the mesh or not.
    std::size_t agentCount() const { return agents_.size(); }
    /// The running agents, in the order they joined (one that leaves hands its place to the last).
    const std::vector<NavMeshAgent*>& agents() const { return agents_; }

private:
    friend class NavMeshAgent;

    // Called by NavMeshAgent.
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const glm::vec3& position);
    float RemainingDistance(const NavMeshAgent& agent) const;

    /// Puts the agent on the mesh at the nearest point to `at` (within the placement distance)
    /// and asks for its path; false when it stays off the mesh.
    bool Place(NavMeshAgent& agent, const glm::vec3& at);
    void Unplace(NavMeshAgent& agent);
    void RequestOnCrowd(NavMeshAgent& agent);
    void BeforeStep(NavMeshAgent& agent);
    void AfterStep(NavMeshAgent& agent);
    /// Sum of the first corners of the agent's corridor (exact when they reach its end).
    float MeasureRemaining(const NavMeshAgent& agent, int maxCorners, bool& exact) const;
    /// The nearest polygon and point within `maxDistance` horizontally; false when none.
    bool Nearest(const glm::vec3& position, float maxDistance, std::uint32_t& ref, glm::vec3& point) const;
    bool BuildMesh(const NavMeshBuildSettings& settings);

    Runtime* runtime_;
    NavMeshBuildSettings settings_;
    std::unique_ptr<NavDetour> detour_;
    int polygonCount_ = 0;
    /// Largest horizontal distance between two points of the mesh's bounds.
    float meshSpan_ = 0.0f;
    /// An agent left the crowd since the last step: idle agents may find a place.
    bool freedSlot_ = false;

    std::vector<NavMeshAgent*> agents_;
    // Scratch for path queries, sized at construction.
    mutable std::vector<std::uint32_t> polys_;
    mutable std::vector<glm::vec3> straight_;
};

}  // namespace engine
