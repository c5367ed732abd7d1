#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/NavMeshBuildSettings.h"

namespace engine {

class Log;

/// The Recast and Detour operations NavMeshSystem stands on: building the mesh of flat water with
/// obstacles cut out, nearest points, paths and walks over it, and the crowd of agents.
///
/// One implementation per build, the same library in each: on the desktop Recast/Detour linked in
/// (NavDetour.cpp), in the browser its WebAssembly port called through JavaScript
/// (NavDetourPort.cpp). Everything here is in world units with Detour's own meanings; the agent
/// rules (placement, braking, arrival) stay in NavMeshSystem, shared by both.
class NavDetour {
public:
    /// Height of a heightfield cell.
    static constexpr float kCellHeight = 0.2f;
    /// Height of the space above the water that agents need; only flat water is built, so any
    /// value that fits the heightfield does.
    static constexpr float kAgentHeight = 2.0f;

    /// Detour's crowd update flags, by value.
    enum UpdateFlags : std::uint8_t {
        kAnticipateTurns = 1,
        kObstacleAvoidance = 2,
        kSeparation = 4,
        kOptimizeVisibility = 8,
        kOptimizeTopology = 16,
    };
    struct AgentParams {
        float radius = 0.0f;
        float height = 0.0f;
        float maxAcceleration = 0.0f;
        float maxSpeed = 0.0f;
        float collisionQueryRange = 0.0f;
        float pathOptimizationRange = 0.0f;
        std::uint8_t updateFlags = 0;
        /// The avoidance preset (0 to 3) when kObstacleAvoidance is set.
        std::uint8_t obstacleAvoidanceType = 0;
    };
    /// Where an agent's move request stands.
    enum class Target { None, Failed, Valid, Pending, Velocity };
    /// An agent after the last crowd update.
    struct AgentState {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        Target target = Target::None;
        /// The path found leads only part of the way.
        bool partial = false;
        /// Other agents near enough to steer around.
        int neighbours = 0;
        /// The agent's last steering corner is its path's end, at `endCorner`.
        bool cornersReachEnd = false;
        glm::vec3 endCorner{0.0f};
    };

    /// Builds the mesh, its query object and a crowd; null (with a log line saying what to change)
    /// when the build fails or leaves no water to move on.
    static std::unique_ptr<NavDetour> Build(const NavMeshBuildSettings& settings, Log& log);
    virtual ~NavDetour() = default;

    /// Polygons of the mesh.
    virtual int polygonCount() const = 0;

    /// The nearest polygon to `center` within the box of `halfExtents`, and the point on it.
    virtual bool FindNearest(const glm::vec3& center, const glm::vec3& halfExtents, std::uint32_t& ref,
                             glm::vec3& point) const = 0;
    /// The polygons from `startRef` toward `endRef` into `polys` (at most `maxPolys`); 0 on failure.
    virtual int FindPath(std::uint32_t startRef, std::uint32_t endRef, const glm::vec3& from, const glm::vec3& to,
                         std::uint32_t* polys, int maxPolys) const = 0;
    /// The point of polygon `ref` nearest `position`.
    virtual glm::vec3 ClosestPointOnPoly(std::uint32_t ref, const glm::vec3& position) const = 0;
    /// The corners of the straight path through `polys` from `from` to `to`, both ends included, into
    /// `corners` (at most `maxCorners`); their count.
    virtual int StraightPath(const glm::vec3& from, const glm::vec3& to, const std::uint32_t* polys, int count,
                             glm::vec3* corners, int maxCorners) const = 0;
    /// Walks from `from` on `startRef` toward `to`: the share of the way to the blocking edge (no hit: a
    /// huge value) and that edge's normal.
    virtual void Raycast(std::uint32_t startRef, const glm::vec3& from, const glm::vec3& to, float& t,
                         glm::vec3& normal) const = 0;

    /// Adds an agent at `position` (on the mesh); its crowd index, or -1 when the crowd is full.
    virtual int AddAgent(const glm::vec3& position, const AgentParams& params) = 0;
    virtual void RemoveAgent(int index) = 0;
    virtual void SetAgentParams(int index, const AgentParams& params) = 0;
    virtual void RequestMoveTarget(int index, std::uint32_t ref, const glm::vec3& position) = 0;
    virtual void RequestMoveVelocity(int index, const glm::vec3& velocity) = 0;
    /// Moves every agent of the crowd by `dt` seconds.
    virtual void Update(float dt) = 0;
    virtual AgentState Agent(int index) const = 0;
    /// The length along the first `maxCorners` corners of the agent's corridor, plus the straight
    /// rest to the corridor's target unless those corners reach it (`exact`); `target` is that target.
    virtual float MeasureCorridor(int index, int maxCorners, bool& exact, glm::vec3& target) const = 0;
};

}  // namespace engine
