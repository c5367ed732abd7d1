#pragma once

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

class ObjectPool;

/// One barrel of a gun, on a turret or in a crew member's hands: it launches one pooled
/// projectile from where it stands toward its direction point.
class ProjectileSpawner final : public engine::Behaviour<ProjectileSpawner> {
public:
    // Template values (the set-up tools may point the pool and the direction point elsewhere).
    /// Where the projectiles come from.
    ObjectPool* projectilePool = nullptr;
    /// The point a projectile is turned to face at launch, usually a little in front of the
    /// barrel. Without one the projectile takes the barrel's own rotation.
    engine::GameObject* directionPoint = nullptr;
    /// The physics layer the launched projectile and each of its direct children get.
    int layerM = 6;

    void OnCloned(const engine::CloneMap& map) override;

    /// Takes the first free projectile of the pool, puts it at the barrel turned toward the
    /// direction point, activates it (which launches it) and sets its layer. With no free
    /// projectile the barrel fires nothing this time.
    void SpawnProjectile();

    ObjectPool* GetProjectilePool() const { return projectilePool; }
    void SetProjectilePool(ObjectPool* pool) { projectilePool = pool; }
};
