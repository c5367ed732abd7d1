#pragma once

#include "engine/Component.h"

namespace engine {
class CapsuleCollider;
class CloneMap;
class GameObject;
class ParticleSystem;
}  // namespace engine

/// An explosive barrel afloat. A raft cell that touches it makes it explode; a second later it
/// is whole again and back in its pool (inactive). While exploding it stays active, so it
/// still counts as in use.
class Barrel final : public engine::Behaviour<Barrel> {
public:
    /// Seconds from the explosion to the barrel's return to its pool.
    static constexpr float kReturnDelay = 1.0f;

    // Template values.
    /// The visible model.
    engine::GameObject* barrel = nullptr;
    engine::ParticleSystem* explosionParticle = nullptr;
    /// The collider raft cells detect the barrel by (its tag is `barrelTag` of `StringManager`).
    engine::CapsuleCollider* m_collider = nullptr;

    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;

    /// Hides the model, plays the explosion, switches the collider off so the barrel cannot be
    /// hit twice, and returns it to the pool after `kReturnDelay` seconds.
    void Explode();
    /// Makes the barrel whole (local position (0, 0, 0), collider on, model shown) and
    /// deactivates it, which frees it in its pool.
    void ReturnToPool();
};
