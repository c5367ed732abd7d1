/*
 * Builds the scene's muzzle flashes and four kinds of projectile ahead of time, so that firing can
 * reuse objects. Each object is made under its pool's holder, fitted out, switched off and then
 * listed in the pool. Pool sizes, speeds and durations come from the tuning, while size, paint and
 * shot sound are chosen in Build. The returned structure holds plain pointers to components that
 * live in the scene.
 */
#include "scenes/WeaponPools.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody.h"
#include "engine/Scene.h"
#include "engine/TrailRenderer.h"
#include "scenes/MeshNames.h"
#include "scenes/SceneKit.h"
#include "scenes/TuningData.h"
#include "weapons/Muzzle.h"
#include "weapons/ObjectPool.h"
#include "weapons/ProjectileMoveScript.h"

namespace scenes {
namespace {

constexpr float kPoolDepth = -50.0f;

// The holder is the parent of its pooled objects, so its place below the water is where they sit
// until they are moved.
ObjectPool& Holder(SceneKit& kit, const std::string& name) {
    engine::GameObject& holder = kit.Make(name);
    holder.transform().SetPosition({0.0f, kPoolDepth, 0.0f});
    return holder.AddComponent<ObjectPool>();
}

// size is the edge of the box that hits, not the drawn size. The four pools differ only in the
// arguments given here: the hit sound, trail time and flash pool are common to them.
ObjectPool& Projectiles(SceneKit& kit, const std::string& name, const TuningData::Projectiles& t, float size,
                        std::shared_ptr<engine::Material> paint, const char* shotSound, ObjectPool* muzzles) {
    ObjectPool& pool = Holder(kit, name);
    for (int i = 0; i < t.pool; ++i) {
        engine::GameObject& shot = kit.Make("Projectile " + std::to_string(i + 1), &pool.gameObject());
        shot.SetTag(ProjectileMoveScript::kBulletTag);
        // The sound first: it must be on when the launch plays the shot.
        shot.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
        auto& script = shot.AddComponent<ProjectileMoveScript>();
        auto& body = shot.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        shot.AddComponent<engine::BoxCollider>(glm::vec3(size)).SetTrigger(true);
        // Drawn three times the size it hits with: a shot true to size is a pixel or two at the
        // game's camera distances.
        const float look = 3.0f * size;
        // For the crew's shot, size 0.08 gives a ball scaled 0.24 and a trail scaled 0.6. Only the
        // ball and the trail follow look, so changing the factor leaves the hits as they are.
        kit.Shape(shot, "Ball", MeshNames::kProjectile, {0.0f, 0.0f, 0.0f}, glm::vec3(look), paint);
        engine::GameObject& trail = kit.Make("Trail", &shot);
        // The front end draws a trail a quarter of its scale wide: about as wide as the shot.
        trail.transform().SetLocalScale(glm::vec3(2.5f * look));
        trail.AddComponent<engine::TrailRenderer>().SetTime(0.15f);
        script.originalSpeed = t.speed;
        script.accuracy = t.accuracy;
        script.maxFlightTime = t.maxFlightTime;
        script.shotSFX = shotSound;
        script.hitSFX = "Hit";
        // The script gets the trail as a pointer to the child made above, so the child must exist
        // first.
        script.trails = {&trail};
        script.muzzleParticles = muzzles;
        // Switched off only after the last field is set, so the first activation finds the shot
        // complete.
        shot.SetActive(false);
        pool.pool.push_back(&shot);
    }
    return pool;
}

}  // namespace

WeaponPools WeaponPools::Build(SceneKit& kit, const TuningData& tuning) {
    WeaponPools p;
    // Comes before the projectile pools because every shot stores a pointer to this one.
    ObjectPool& muzzles = Holder(kit, "Muzzle Flashes");
    for (int i = 0; i < tuning.muzzle.pool; ++i) {
        engine::GameObject& flash = kit.Make("Muzzle Flash " + std::to_string(i + 1), &muzzles.gameObject());
        flash.AddComponent<Muzzle>();
        auto& effect = flash.AddComponent<engine::ParticleSystem>();
        // One activation is meant for one shot, so the effect must not repeat; duration and
        // particle lifetime share the same tuning value.
        effect.SetLoop(false);
        effect.SetDuration(tuning.muzzle.duration);
        effect.SetStartLifetime(tuning.muzzle.duration);
        kit.Shape(flash, "Glow", MeshNames::kMuzzleFlash, {0.0f, 0.0f, 0.0f}, glm::vec3(0.18f), kit.flash);
        flash.SetActive(false);
        muzzles.pool.push_back(&flash);
    }
    p.muzzles = &muzzles;
    // The last number is the collider's edge. Drawn at three times that, crew shots come out at
    // 0.24, green and blue at 0.36 and red at 0.48.
    p.crew = &Projectiles(kit, "Crew Projectiles", tuning.crewProjectiles, 0.08f, kit.shot, "Shot", &muzzles);
    p.green = &Projectiles(kit, "Green Turret Projectiles", tuning.greenProjectiles, 0.12f, kit.green,
                           "GreenShot", &muzzles);
    p.blue = &Projectiles(kit, "Blue Turret Projectiles", tuning.blueProjectiles, 0.12f, kit.blue, "BlueShot",
                          &muzzles);
    p.red = &Projectiles(kit, "Red Turret Projectiles", tuning.redProjectiles, 0.16f, kit.red, "RedShot",
                         &muzzles);
    return p;
}

}  // namespace scenes
