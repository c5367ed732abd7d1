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

class Player;
class RaftPart;

/// A crew member in one crew slot of a raft cell. It exists from the start, inactive while the
/// slot is free. On board it wanders between the walking spots of its cell and its neighbour
/// cells; in a fight it turns to the enemy and fires; when the raft loses crew it plays its death.
/// One of its two character models is shown, chosen by the kind of the unit picked up.
class Unit final : public engine::Behaviour<Unit, CrewMember<RaftPart>> {
public:
    /// Length of one walking step (world units).
    static constexpr float kStepLength = 0.025f;

    // Scene values besides the crew member's.
    engine::GameObject* character1 = nullptr;
    engine::GameObject* character2 = nullptr;

    // Run-time state.
    Player* player = nullptr;

    const engine::OperationTable& Operations() const override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    // IUnit.
    /// Stops walking (and a pending start), faces the target and plays the firing animation.
    void StartFiring(const engine::Transform& target) override;
    /// Turns back, stops the firing animation and walks on to a fresh spot.
    void StopFiring() override;

    /// Kind 1 shows the first character, any other kind the second.
    void TurnOnCharacter(int num);
    void StopFiringAfterDeath();
    void Die();
    using CrewMember<RaftPart>::Setup;
    void Setup(engine::Animator* animator) { m_animator = animator; }
    void SetupCharacter1(engine::GameObject* character);
    void SetupCharacter2(engine::GameObject* character);
    /// The object of the shown character's animator, or null.
    engine::GameObject* GetCharacter() const;
    engine::GameObject* GetCharacter1() const { return character1; }
    engine::GameObject* GetCharacter2() const { return character2; }
    /// Shows the character of a kind without hiding the other.
    void SetType(int type);
    void CreatedNewUnit(engine::GameObject& newUnit);
    /// Back to the slot's start: no walking target, home position, no routines, inactive.
    void ResetUnit();

    /// Picks the next spot: half of the time on a neighbour cell, then walks there after a rest.
    void GetNewMovementPoint();
    /// Delayed call "StartMoving".
    void StartMoving() { shouldStartMoving = true; }
    /// The walking routine: one step every `refreshTime` while walking.
    engine::Routine Walk();

private:
    void EnsureWalking();
    engine::RoutineId walk_;
};
