#pragma once

#include "engine/Component.h"

/// A muzzle flash: a short pooled effect that puts itself back into its pool (inactive, at its
/// holder's origin) once its particle effect is over.
class Muzzle final : public engine::Behaviour<Muzzle> {
public:
    const engine::OperationTable& Operations() const override;
    /// A flash taken off by anyone forgets its pending return, so that the next shot that takes
    /// it is not cut short.
    void OnDisable() override;

    /// Frees the flash at once: local position (0, 0, 0), inactive.
    void ReturnToPool();
    /// Frees the flash after `time` seconds of game time (the delayed call "ReturnToPool");
    /// a later request replaces an earlier one.
    void ReturnToPool(float time);
};
