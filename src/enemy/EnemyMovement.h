#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

#include "core/IMoveable.h"
#include "engine/Component.h"

namespace engine {
class CloneMap;
class Collider;
class NavMeshAgent;
}  // namespace engine

class Enemy;
class NavigationManager;
class Player;

/// Steers an enemy raft over the water with its navigation agent. A check every
/// `checkMovementFrequency` seconds decides the mode:
/// - patrolling: from point to point of the patrol area's deck; a free player within 30 makes
///   the raft chase (when it expects to win outright) or flee;
/// - chasing: after the player while it is free and within 50;
/// - fleeing: from flee point to flee point while the player is on the water and within 90;
/// - heading to the point furthest from the player, at speed 16, while the player is busy (or
///   gone), or after crossing into another patrol area; on arrival it waits until the player is
///   free again.
/// While patrolling, floating pieces and crew that the raft touches become its destination.
/// A raft far from its destination re-balances its crew against the player's strength, once
/// it has made 101 checks. The agent never turns the raft. A fight holds it still.
class EnemyMovement final : public engine::Behaviour<EnemyMovement>, public IMoveable {
public:
    static constexpr float kPatrolSpeed = 6.0f;
    static constexpr float kFurthestPointSpeed = 16.0f;
    /// Stopping distances of the patrol, chase and flight destinations, and of pickups.
    static constexpr float kDestinationStoppingDistance = 5.0f;
    static constexpr float kTargetStoppingDistance = 1.0f;
    /// A free player this near makes a patrolling raft chase or flee.
    static constexpr float kNoticeDistance = 30.0f;
    /// Beyond these the chase, the flight, and the wait at the furthest point end.
    static constexpr float kChaseDistance = 50.0f;
    static constexpr float kFleeDistance = 90.0f;
    static constexpr float kFurthestPointDistance = 70.0f;
    /// A destination farther than this lets the raft re-balance its crew.
    static constexpr float kRebalanceDistance = 70.0f;
    /// Added to `delayCounter` at every check, in single precision.
    static constexpr float kDelayStep = 0.01f;
    /// The tag of the patrol areas' boundary markers.
    static constexpr std::string_view kMovementPointTag = "MovementPoint";

    // Scene values.
    /// Seconds between two checks.
    float checkMovementFrequency = 5.0f;
    /// Arrival distance of the current destination; every destination change sets it.
    float stoppingDistance = 0.5f;
    Player* player = nullptr;
    Enemy* m_enemy = nullptr;
    /// The patrol area whose points the raft roams; set in the scene or by the raft.
    NavigationManager* currentNavigationManager = nullptr;

    // Run-time state.
    /// Taken from the raft when enabled.
    engine::NavMeshAgent* m_navMeshAgent = nullptr;
    /// Wait of the check routine, in seconds.
    float frequency = 5.0f;
    bool followingPlayer = false;
    bool runningAway = false;
    /// Name of the last flee point.
    std::string currentRunAwayPosition;
    bool isGoingToFurthestPoint = false;
    /// Grows by 0.01 per check and is never reset; re-balancing waits until it reaches 1.
    float delayCounter = 0.0f;

    const engine::OperationTable& Operations() const override;
    void Awake() override;
    void OnSceneBuilt() override;
    void OnEnable() override;
    void Start() override;
    /// Pickups and foreign patrol areas.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCloned(const engine::CloneMap& map) override;

    void SetNavigationManager(NavigationManager* nManager) { currentNavigationManager = nManager; }

    // IMoveable.
    /// The agent stops and no longer moves the raft; the checks stop.
    void StopMoving() override;
    /// The agent runs and moves the raft again toward a new patrol point; the checks go on.
    void ContinueMoving() override;

    // Destinations; each sets the agent's speed and stopping distance.
    /// The next patrol point of the area's deck.
    void SetNewDestination();
    /// The player raft where it is now.
    void SetNewPlayerDestination();
    /// A flee point away from the player (another than the last one), or a patrol point.
    void SetNewRunAwayDestination();
    /// The area's point furthest from the player, or, more than 50 away, right here.
    void SetNewFurthestPoint();
    /// A pickup at `position`, at the raft's own height.
    void SetNewTargetDestination(const glm::vec3& position);
    /// Chase when the raft expects to win outright (a tie does not count), else flee.
    void FindNewDestinationConsideringPlayer();
    /// One check of the routine.
    void CheckMovement();
    /// The check routine: a check at once, then one every `frequency` seconds.
    engine::Routine CheckMovementRoutine();

private:
    void EnsureChecking();
    void TakeAgent();
    /// On the water and not fighting.
    bool PlayerIsFree() const;
    float DistanceToPlayer() const;
    float DistanceToDestination() const;
    /// Nearer to the destination than the stopping distance, or the agent has arrived.
    bool Reached() const;
    void Steer(float speed, float stopping, const glm::vec3& destination);
    engine::RoutineId check_;
};
