#pragma once

#include "engine/Component.h"

/// A hit effect: a short pooled effect that puts itself back into its pool (inactive, at its
/// holder's origin) once its particle effect is over.
class Hit final : public engine::Behaviour<Hit> {
public:
    const engine::OperationTable& Operations() const override;
    /// An effect taken off by anyone forgets its pending return, so that the next hit that takes
    /// it is not cut short.
    void OnDisable() override;

    /// Frees the effect at once: local position (0, 0, 0), inactive.
    void ReturnToPool();
    /// Frees the effect after `time` seconds of game time (the delayed call "ReturnToPool");
    /// a later request replaces an earlier one.
    void ReturnToPool(float time);
};
