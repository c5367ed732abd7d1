#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "raft/CrewMember.h"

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
class EnemyUnit final : public engine::Behaviour<EnemyUnit, CrewMember<EnemyRaftPart>> {
public:
    /// Length of one walking step (world units).
    static constexpr float kStepLength = 0.022f;

    const engine::OperationTable& Operations() const override;
    void Start() override;
    /// A fresh spot after a death or without one, and the walk goes on.
    void OnEnable() override;
    /// The spot is forgotten; the walk ends with the deactivation.
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    // IUnit.
    /// Stops walking (and a pending start), faces the target and plays the firing animation.
    void StartFiring(const engine::Transform& target) override;
    /// Turns back, stops the firing animation and walks on to a fresh spot.
    void StopFiring() override;

    void StopFiringAfterDeath();
    void Die();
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
