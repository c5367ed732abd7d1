#pragma once

namespace engine {
class Transform;
}

/// A crew member as its cell drives it in a fight.
class IUnit {
public:
    virtual ~IUnit() = default;
    /// Remembers the current rotation, then turns (about the vertical axis) to face `target`.
    virtual void LookAtTarget(const engine::Transform& target) = 0;
    virtual void ReturnToOriginalRotation() = 0;
    virtual void StartFiring(const engine::Transform& target) = 0;
    virtual void StopFiring() = 0;
};
