#pragma once
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class Collider;
class Transform;
}  // namespace engine

class UnitGenerator;

/// A crew member in the water, waiting to be picked up. It goes back to its generator's pool
/// when collected, and drifts towards a magnet whose range it is in.
class FloatingUnit final : public engine::Behaviour<FloatingUnit> {
public:
    // Scene values.
    /// Where the unit waits while it is in the pool.
    engine::Transform* poolParent = nullptr;
    /// The generator that owns the pool.
    UnitGenerator* unitGenerator = nullptr;
    /// The crew kind handed to the raft that collects the unit.
    int type = 1;

    /// Seconds of scaled time between two drift steps (at most one step a frame).
    static constexpr float kTick = 0.01f;
    /// World units moved per drift step.
    static constexpr float kDriftStep = 0.1f;

    const engine::OperationTable& Operations() const override;
    void OnCloned(const engine::CloneMap& map) override;

    /// Takes the unit off the water: parks it under `poolParent` at local (0, 0, 0), appends it to
    /// the pool and deactivates it, which also ends any drift. A unit already parked (inactive)
    /// is left alone, so it cannot be queued twice.
    void ReturnToPool();
    /// Drifts towards `target` (a magnet), replacing any drift already going on.
    void MoveTowardsMagnet(engine::Transform& target);
    /// Stops the drift, whichever magnet started it; `target` is not used.
    void StopMovingTowardsMagnet(engine::Transform& target);
    /// The unit's way to `target` on the water: unit length in x and z, zero right above or
    /// below it. The unit keeps its own height.
    glm::vec3 GetDirectionVector(const engine::Transform& target) const;
    int GetTypeOfUnit() const { return type; }
    /// The drift: one step of `kDriftStep` towards `target` every `kTick`; ends only when stopped.
    engine::Routine Move(engine::Transform& target);
    /// The magnet the unit drifts towards, or null.
    engine::Transform* drift() const { return drift_; }

    /// A magnet that goes away (its cell lost, its raft returned) cannot say the unit left its
    /// range, so the unit hears the end of the contact itself and stops drifting towards it.
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

private:
    engine::Transform* drift_ = nullptr;
};
