#pragma once
#include "core/IMoveable.h"
#include "engine/Component.h"

namespace engine {
class AudioSource;
class CloneMap;
class Joystick;
class Rigidbody;
}  // namespace engine

/// Turns the on-screen joystick into the raft's velocity, every physics step, boosted by the
/// fans on the raft and the saved fan level. Pushing the stick up moves the raft toward world
/// -x, pushing it right toward world +z. The motion sound is muted while the raft stands.
class PlayerMovement final : public engine::Behaviour<PlayerMovement>, public IMoveable {
public:
    // Scene values.
    engine::Joystick* joystick = nullptr;
    engine::Rigidbody* m_rigidbody = nullptr;
    /// Units per second at full deflection without fans.
    float speed = 3.0f;
    /// Speed added per fan and fan level step.
    float fanFactor = 0.1f;
    /// Loops on its own; only muted and unmuted here.
    engine::AudioSource* moveAudio = nullptr;

    // Run-time state.
    float xMove = 0.0f;
    float zMove = 0.0f;
    bool isAbleToMove = true;
    int numberOfFans = 0;
    int fanLevel = 0;

    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

    /// Holds the raft still for a fight: no velocity, kinematic.
    void StopMoving() override;
    void ContinueMoving() override;
    void RefreshSpeed(int fans) { numberOfFans = fans; }
    void SetupFanLevel(int level) { fanLevel = level; }
    /// speed + fanFactor × (fanLevel + 1) × fans, in single precision.
    float CurrentSpeed() const;
};
