#include "weapons/ProjectileSpawner.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "weapons/ObjectPool.h"

void ProjectileSpawner::OnCloned(const engine::CloneMap& map) {
    projectilePool = map.Remap(projectilePool);
    directionPoint = map.Remap(directionPoint);
}

void ProjectileSpawner::SpawnProjectile() {
    if (!projectilePool) return;
    engine::GameObject* projectile = projectilePool->GetObjectFromPool();
    if (!projectile) return;
    engine::Transform& t = projectile->transform();
    t.SetPosition(transform().position());
    // Turned before it is activated, so that its launch (muzzle flash included) already points
    // the way this shot flies, not the way its previous flight went.
    if (directionPoint)
        t.LookAt(directionPoint->transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
    else
        t.SetRotation(transform().rotation());
    projectile->SetActive(true);
    projectile->SetLayer(layerM);
    for (engine::GameObject* child : projectile->children()) child->SetLayer(layerM);
}
