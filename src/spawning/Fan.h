#pragma once

#include "engine/Component.h"

namespace engine {
class CloneMap;
class Joystick;
class NavMeshAgent;
class Transform;
}  // namespace engine

/// The fan piece of a raft cell: its engine turns to follow the raft's motion, read from the
/// on-screen stick on the player's raft and from the navigation agent on an enemy raft. The
/// speed fans give the player's raft is the movement's business; the fan only animates.
class Fan final : public engine::Behaviour<Fan> {
public:
    /// Seconds of scaled time between two turns (at most one a frame).
    static constexpr float kTick = 0.01f;

    // Template values.
    /// The point the engine faces; the fan moves it within its own local space.
    engine::Transform* lookAtTarget = nullptr;
    /// The part that turns.
    engine::Transform* engine = nullptr;
    /// The on-screen stick, on the player's raft only (set by the raft's assembly).
    engine::Joystick* joyStick = nullptr;
    /// The navigation agent of the enemy raft that carries the fan; read when no stick is set.
    engine::NavMeshAgent* agent = nullptr;

    const engine::OperationTable& Operations() const override;
    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;

    void SetupJoystick(engine::Joystick* joystick) { joyStick = joystick; }

    /// The turning routine, started once before the fan's first frame: each pass places the
    /// look-at point from the stick, (−vertical, y, horizontal), or from the agent's velocity,
    /// (−x, y, −z), and turns the engine to face it. Deactivation ends it for good.
    engine::Routine Rotate();
    /// One pass of `Rotate`.
    void Turn();
};
