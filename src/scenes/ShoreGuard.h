#pragma once
#include "engine/Component.h"

namespace engine {
class CloneMap;
class Rigidbody;
}  // namespace engine

namespace scenes {

/// Keeps the player's raft on the water. The physics reports contacts and pushes nothing apart,
/// so each physics step, after the joystick has set the raft's velocity, this looks ahead along
/// it on the navigation mesh: a shore or the map's edge within reach takes away the part of the
/// velocity that runs into it, so the raft slides along the shore instead of sailing over land.
/// Place it after the movement on the raft's object.
class ShoreGuard final : public engine::Behaviour<ShoreGuard> {
public:
    /// How far ahead of the raft's centre a shore stops it, in world units.
    float lookAhead = 1.0f;
    engine::Rigidbody* body = nullptr;

    void FixedUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace scenes
