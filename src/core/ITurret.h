#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// A turret of any colour, as a raft mans and releases it.
class ITurret {
public:
    virtual ~ITurret() = default;
    /// Hides the two crew members, shows the turret's own gunners and aims once at `enemy`.
    virtual void TurnOnGunner(engine::GameObject& unit1, engine::GameObject& unit2,
                              const engine::Transform& enemy) = 0;
    /// Brings the hidden crew back and returns to rest; harmless on a turret at rest.
    virtual void TurnOffGunners() = 0;
};
