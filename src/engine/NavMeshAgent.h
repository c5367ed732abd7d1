#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace engine {

class NavMeshSystem;

/// How hard an agent works to steer around other agents (more samples cost more time).
enum class NavAvoidance : std::uint8_t { None, Low, Medium, Good, High };

/// The state of an agent's path.
enum class NavPathStatus : std::uint8_t {
    Complete,  ///< reaches the destination
    Partial,   ///< ends as near the destination as the water allows
    Invalid,   ///< no path: none asked for, or none found
};

/// Moves its object over the navigation mesh (runtime().navigation()) toward a destination,
/// around obstacles and other agents. The navigation system steps every running agent once a
/// frame, after the scheduler and before the animators, by the scaled frame time.
///
/// Rules:
/// - the agent works on the water plane: it moves its object in x and z and leaves its height
///   alone; heights given to it are kept as they are;
/// - it never turns its object: `updateRotation` is kept as scene data only;
/// - it starts where its object is when it is enabled (on the nearest point of the mesh within
///   the build's placement distance), and follows its object when something else moves it
///   while `updatePosition` is set: the path is planned again from the new place;
/// - while `updatePosition` is off the agent moves on its own (velocity, nextPosition) and its
///   object stays; when it is turned on again, the agent carries on from the object's position;
/// - it slows down so as to stop at `stoppingDistance` from the end of its path (autoBraking)
///   and is then arrived; it sets off again if pushed more than half a unit beyond that;
/// - `isStopped` brakes it (at `acceleration`) and keeps it still, keeping its path;
/// - disabling it (or its object) forgets its path and velocity.
/// Nothing here allocates once the agent is enabled.
class NavMeshAgent final : public Behaviour<NavMeshAgent> {
public:
    NavMeshAgent() = default;
    /// A copy has the same settings and no path; it is placed when it is enabled.
    NavMeshAgent(const NavMeshAgent& o);
    ~NavMeshAgent() override;

    // Settings.
    /// Top speed, world units per second (at least 0).
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s < 0.0f ? 0.0f : s; }
    /// How fast the speed may change, units per second squared (at least 0).
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float a) { acceleration_ = a < 0.0f ? 0.0f : a; }
    /// Distance from the end of the path at which the agent counts as arrived and stops.
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float d) { stoppingDistance_ = d < 0.0f ? 0.0f : d; }
    /// Size for avoiding other agents; the clearance from obstacles is the mesh's agent radius.
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r < 0.0f ? 0.0f : r; }
    /// Brake ahead so as to stop at the stopping distance; without it the agent runs at full
    /// speed until it is there and then brakes.
    bool autoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool on) { autoBraking_ = on; }
    NavAvoidance avoidance() const { return avoidance_; }
    void SetAvoidance(NavAvoidance a) { avoidance_ = a; }
    /// Held still, keeping the path.
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }
    /// Whether the agent moves its object.
    bool updatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool on) { updatePosition_ = on; }
    /// Kept for scene data: agents never turn their object.
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }

    // Path.
    /// Heads for `target`, or for the nearest point of the mesh to it (see destination()).
    /// False when the agent is not on a mesh yet: the target is kept and the path is asked for
    /// once the agent is placed.
    bool SetDestination(const glm::vec3& target);
    /// The point the agent heads for: the target moved to the nearest point of the mesh in x
    /// and z, at the target's own height. The object's position while there is none.
    glm::vec3 destination() const;
    /// Drops the destination and the path; the agent brakes to a stop.
    void ResetPath();
    /// A destination is set and a path is known or being found.
    bool hasPath() const;
    /// The path is still being found (also while the agent waits to be placed on a mesh).
    bool pathPending() const;
    NavPathStatus pathStatus() const;
    /// Distance along the path to its end (0 without a path).
    float remainingDistance() const;
    /// Arrived: within the stopping distance of the end of its path.
    bool arrived() const { return arrived_; }

    // Motion.
    /// World units per second in x and z; also while `updatePosition` is off.
    const glm::vec3& velocity() const { return velocity_; }
    /// Where the agent is (at the object's height); differs from the object's position only
    /// while `updatePosition` is off.
    glm::vec3 nextPosition() const;
    /// Moves the agent and its object to the nearest point of the mesh to `position` (x, z; the
    /// object keeps its height), at rest; a destination is kept and planned from there. False,
    /// and nothing moves, when no mesh is within the placement distance.
    bool Warp(const glm::vec3& position);
    /// Placed on the mesh and moving with the navigation system.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;
    enum class PathState : std::uint8_t { None, Pending, Complete, Partial, Failed };

    // Settings.
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    bool autoBraking_ = true;
    NavAvoidance avoidance_ = NavAvoidance::Good;
    bool stopped_ = false;
    bool updatePosition_ = true;
    bool updateRotation_ = true;

    // Run state, kept by the navigation system.
    NavMeshSystem* system_ = nullptr;
    std::uint32_t slot_ = 0;
    int crowdIndex_ = -1;
    PathState path_ = PathState::None;
    bool hasDestination_ = false;
    bool arrived_ = false;
    bool remainingExact_ = false;
    bool wasUpdatingPosition_ = true;
    bool reportedUnplaced_ = false;
    std::uint32_t destinationRef_ = 0;
    glm::vec3 requested_{0.0f};          // the target as given
    glm::vec3 destination_{0.0f};        // on the mesh in x, z; the target's height
    glm::vec3 destinationOnMesh_{0.0f};  // on the mesh, the mesh's height
    glm::vec3 velocity_{0.0f};
    glm::vec3 simulated_{0.0f};           // the agent's own position on the mesh
    glm::vec3 lastObjectPosition_{0.0f};  // the object's position after the agent last moved it
    float remaining_ = 0.0f;
};

}  // namespace engine
