#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class Collider;
class GameObject;
class Rigidbody;
struct Collision;
}  // namespace engine

class ObjectPool;

/// The flight of one pooled projectile. Projectiles only show a fight (the rafts' numbers settle
/// it): activating one launches it along its forward direction with its aim spread and a muzzle
/// flash; it flies each physics step, stops at the first thing it touches that is not tagged
/// "Bullet", and goes back to its pool. One that touches nothing goes back after
/// `maxFlightTime`, so that shots fired at a raft that has just left the water do not drain
/// the pool.
class ProjectileMoveScript final : public engine::Behaviour<ProjectileMoveScript> {
public:
    /// Projectiles carrying this tag pass through one another.
    static constexpr const char* kBulletTag = "Bullet";

    // Template values.
    /// Units per second at launch.
    float originalSpeed = 15.0f;
    /// The aim, where 100 is exact: below it each launch draws a spread of up to
    /// 1 − accuracy / 100 sideways and up or down.
    float accuracy = 100.0f;
    /// Sounds played once on the projectile's audio source at launch and at impact; empty for none.
    /// The source must come before this component on the object, so that it is on at launch.
    std::string shotSFX;
    std::string hitSFX;
    /// Trail and particle effects that follow the projectile (empty entries are skipped).
    std::vector<engine::GameObject*> trails;
    /// The muzzle flashes; without one free the projectile flies without a flash.
    ObjectPool* muzzleParticles = nullptr;
    /// Seconds a projectile that touches nothing flies before it goes back to its pool; 0 or
    /// less flies until something else takes it off.
    float maxFlightTime = 5.0f;

    // The current flight.
    float speed = 0.0f;
    /// Added to the forward direction (not normalised, so it also changes the speed a little).
    glm::vec3 offset{0.0f};
    bool collided = false;

    const engine::OperationTable& Operations() const override;
    void Awake() override;
    /// The launch: each activation starts a new flight.
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCloned(const engine::CloneMap& map) override;

    /// Ends the flight: local position (0, 0, 0), inactive, which frees it in its pool.
    void ReturnToPool();

private:
    void Launch();
    void DrawSpread();
    void FlashMuzzle();
    void Impact(const engine::GameObject& other);

    engine::Rigidbody* body_ = nullptr;
};
