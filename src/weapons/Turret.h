#pragma once
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "core/ITurret.h"
#include "engine/Component.h"

namespace engine {
class Animator;
class AnimatorController;
class CloneMap;
class Log;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

class ProjectileSpawner;

/// What the three turret colours share (GreenTurret, BlueTurret, RedTurret). A turret does no
/// damage: it shows the fight. Manned by two crew members, it hides them behind its own two
/// gunners, turns once toward the enemy (about the vertical axis only) and starts its firing
/// animation, whose events call FireGuns; released, it brings the crew back, hides the gunners
/// and returns to its resting direction.
///
/// The firing animation's events reach FireGuns when the animator sits on the turret's own
/// object (animation events call the components of the animator's object).
class Turret : public engine::Component, public ITurret {
public:
    // Template values.
    /// The barrels, fired in list order.
    std::vector<ProjectileSpawner*> guns;
    /// The gunner figures shown while the turret is manned; inactive at rest.
    engine::GameObject* gunner1 = nullptr;
    engine::GameObject* gunner2 = nullptr;
    /// Takes the start-firing and stop-firing triggers named by the StringManager.
    engine::Animator* m_animator = nullptr;
    /// Turns to aim; carries the barrels.
    engine::Transform* turretRotator = nullptr;
    /// Played when the turret is manned.
    engine::ParticleSystem* appear = nullptr;

    // Run-time state.
    /// The crew members hidden while they man the turret, in the order they came.
    std::vector<engine::GameObject*> unitsManningTheTurret;
    /// The rotator's world rotation at rest.
    glm::quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};

    const engine::OperationTable& Operations() const override;
    /// Captures the resting rotation before the turret's first frame.
    void Awake() override;
    void OnSceneBuilt() override;
    void OnCloned(const engine::CloneMap& map) override;

    // ITurret.
    /// Lists and hides the two crew members, aims level at the enemy once, shows the gunners,
    /// plays the appear effect and starts firing. Manning twice without a release lists all four.
    void TurnOnGunner(engine::GameObject& unit1, engine::GameObject& unit2,
                      const engine::Transform& enemy) override;
    /// Shows every listed crew member again, restores the resting rotation, hides the gunners,
    /// forgets the crew and stops firing; harmless on a turret at rest.
    void TurnOffGunners() override;

    /// Each trigger clears the opposite one first: a release sends the stop trigger whether or
    /// not the turret was manned, and a stop left waiting in the animator would otherwise end
    /// the next fight's firing as soon as it began.
    void StartFiring();
    void StopFiring();
    /// One shot from every barrel in list order; the firing animation's hook.
    void FireGuns();
    const std::vector<ProjectileSpawner*>& GetGuns() const { return guns; }

    /// Seconds of one firing loop, and when in it the guns fire.
    static constexpr float kFiringLoop = 0.5f;
    static constexpr float kShotTime = 0.25f;
    /// The turrets' animation: "Idle" until the start trigger, then "Firing", a loop that fires
    /// the guns once a turn, until the stop trigger. Pass the StringManager's trigger names.
    static std::shared_ptr<const engine::AnimatorController> FiringController(std::string_view startTrigger,
                                                                              std::string_view stopTrigger,
                                                                              engine::Log& log);

protected:
    Turret() = default;
    Turret(const Turret& o);
    /// Hides both gunner figures and nothing else.
    void HideGunners();

private:
    void CaptureOriginalRotation();
    bool AnimatorListens() const;
    bool originalRotationCaptured_ = false;
};
