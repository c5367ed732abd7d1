#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/IUnit.h"
#include "engine/Component.h"

namespace engine {
class Animator;
class CloneMap;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

class EnemyRaftPart;

/// A crew member of an enemy raft, standing in a crew slot of an enemy cell. It wanders between
/// the walking spots of its cell and the neighbour cells, turns to the player's raft and fires in
/// a fight, and plays its death when its raft loses crew. It has one character model.
class EnemyUnit final : public engine::Behaviour<EnemyUnit>, public IUnit {
public:
    /// Length of one walking step (world units).
    static constexpr float kStepLength = 0.022f;
    /// Distance at which a walking spot counts as reached.
    static constexpr float kArrivalDistance = 0.5f;
    /// Rest at each reached spot before walking on, in seconds.
    static constexpr float kRestSeconds = 0.5f;

    // Scene values.
    /// Animator of the character.
    engine::Animator* m_animator = nullptr;
    /// Seconds between two walking steps.
    float refreshRate = 1.0f;
    float startDelay = 2.0f;
    float speed = 1.0f;
    /// The cell the unit walks on now (it stays a child of its own slot's cell).
    EnemyRaftPart* raftParent = nullptr;
    EnemyRaftPart* previousRaftParent = nullptr;
    engine::Rigidbody* m_rigidbody = nullptr;

    // Run-time state.
    glm::quat originalRotation{0.0f, 0.0f, 0.0f, 0.0f};
    float refreshTime = 1.0f;
    bool shouldStartMoving = false;
    /// The spot the unit walks to; none while it stands.
    engine::Transform* currentMovementPoint = nullptr;
    engine::Transform* movingLookAtTarget = nullptr;
    /// The slot's place on its cell (local position); set in the scene, and again before the
    /// first frame.
    glm::vec3 startingPosition{0.0f};
    bool died = false;

    const engine::OperationTable& Operations() const override;
    void Awake() override;
    void Start() override;
    /// A fresh spot after a death or without one, and the walk goes on.
    void OnEnable() override;
    /// The spot is forgotten; the walk ends with the deactivation.
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    bool Died() const { return died; }

    // IUnit.
    void LookAtTarget(const engine::Transform& target) override;
    void ReturnToOriginalRotation() override;
    /// Stops walking (and a pending start), faces the target and plays the firing animation.
    void StartFiring(const engine::Transform& target) override;
    /// Turns back, stops the firing animation and walks on to a fresh spot.
    void StopFiring() override;

    void StopFiringAfterDeath();
    void Die();
    /// Takes (or adds) a kinematic body and its cell, then stores the timing.
    void Setup(float refreshR, float startD, float s);
    /// The character's transform (the animator's), or null.
    engine::Transform* GetCharacter() const;
    /// Back to the slot's start, standing and off: the slot is free again.
    void ResetUnit();

    /// Picks the next spot: half of the time on a neighbour cell (a spot that is off is not
    /// taken), then walks there after a rest.
    void GetNewMovementPoint();
    /// Delayed call "StartMoving".
    void StartMoving() { shouldStartMoving = true; }
    /// The walking routine: one step every `refreshTime` while walking.
    engine::Routine Walk();

private:
    void EnsureWalking();
    engine::RoutineId walk_;
};
