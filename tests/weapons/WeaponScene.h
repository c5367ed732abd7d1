#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/StringManager.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Collider.h"
#include "engine/Collision.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "engine/TrailRenderer.h"
#include "weapons/Muzzle.h"
#include "weapons/ObjectPool.h"
#include "weapons/ProjectileMoveScript.h"
#include "weapons/ProjectileSpawner.h"

namespace weapons_test {

inline constexpr const char* kStartFiring = "StartFiring";
inline constexpr const char* kStopFiring = "StopFiring";

/// The scene's string registry with the two firing triggers.
inline StringManager& AddStringManager(engine::Scene& s) {
    auto& names = s.CreateObject("Strings").AddComponent<StringManager>();
    names.startFiringTrigger = kStartFiring;
    names.stopFiringTrigger = kStopFiring;
    return names;
}

/// Counts what touches the object it sits on.
class ContactCounter final : public engine::Behaviour<ContactCounter> {
public:
    void OnTriggerEnter(engine::Collider&) override { ++contacts; }
    void OnCollisionEnter(const engine::Collision&) override { ++contacts; }
    int contacts = 0;
};

struct ProjectileSetup {
    int count = 3;
    float speed = 10.0f;
    float accuracy = 100.0f;
    float maxFlightTime = 5.0f;
    std::string shotSFX = "Shot";
    std::string hitSFX = "Hit";
};

/// One pooled projectile as built: its script, body, sound, and the trail and spark effects that
/// follow it (with a glow below the trail, a grandchild of the projectile).
struct Projectile {
    engine::GameObject* object = nullptr;
    ProjectileMoveScript* script = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::AudioSource* audio = nullptr;
    engine::GameObject* trail = nullptr;
    engine::TrailRenderer* trailRenderer = nullptr;
    engine::GameObject* sparks = nullptr;
    engine::ParticleSystem* sparkEffect = nullptr;
    engine::GameObject* glow = nullptr;
};

/// A pool of inactive projectiles tagged "Bullet" under a holder far below the water.
inline ObjectPool& AddProjectilePool(engine::Scene& s, const ProjectileSetup& setup, ObjectPool* muzzles,
                                     std::vector<Projectile>& out, const std::string& name = "Projectiles") {
    engine::GameObject& holder = s.CreateObject(name);
    holder.transform().SetPosition({0.0f, -50.0f, 0.0f});
    auto& pool = holder.AddComponent<ObjectPool>();
    for (int i = 0; i < setup.count; ++i) {
        Projectile p;
        p.object = &s.CreateObject(name + " " + std::to_string(i), &holder);
        p.object->SetTag(ProjectileMoveScript::kBulletTag);
        // The sound source first: it must be on when the launch plays the shot.
        p.audio = &p.object->AddComponent<engine::AudioSource>();
        p.audio->SetPlayOnAwake(false);
        p.script = &p.object->AddComponent<ProjectileMoveScript>();
        p.body = &p.object->AddComponent<engine::Rigidbody>();
        p.object->AddComponent<engine::BoxCollider>(glm::vec3(0.2f));
        p.trail = &s.CreateObject("Trail", p.object);
        p.trailRenderer = &p.trail->AddComponent<engine::TrailRenderer>();
        p.glow = &s.CreateObject("Glow", p.trail);
        p.sparks = &s.CreateObject("Sparks", p.object);
        p.sparkEffect = &p.sparks->AddComponent<engine::ParticleSystem>();
        p.sparkEffect->SetPlayOnAwake(false);
        p.script->originalSpeed = setup.speed;
        p.script->accuracy = setup.accuracy;
        p.script->maxFlightTime = setup.maxFlightTime;
        p.script->shotSFX = setup.shotSFX;
        p.script->hitSFX = setup.hitSFX;
        p.script->trails = {p.trail, nullptr, p.sparks};
        p.script->muzzleParticles = muzzles;
        p.object->SetActive(false);
        pool.pool.push_back(p.object);
        out.push_back(p);
    }
    return pool;
}

struct MuzzleSetup {
    int count = 2;
    float duration = 0.25f;
    /// The effect sits on the flash's first child instead of on the flash.
    bool effectOnChild = false;
};

/// A pool of inactive muzzle flashes, each freeing itself when its effect's duration is over.
inline ObjectPool& AddMuzzlePool(engine::Scene& s, const MuzzleSetup& setup,
                                 std::vector<engine::GameObject*>& out) {
    engine::GameObject& holder = s.CreateObject("Muzzle Flashes");
    holder.transform().SetPosition({0.0f, -60.0f, 0.0f});
    auto& pool = holder.AddComponent<ObjectPool>();
    for (int i = 0; i < setup.count; ++i) {
        engine::GameObject& flash = s.CreateObject("Flash " + std::to_string(i), &holder);
        flash.AddComponent<Muzzle>();
        engine::GameObject& effectHolder = setup.effectOnChild ? s.CreateObject("Effect", &flash) : flash;
        auto& effect = effectHolder.AddComponent<engine::ParticleSystem>();
        effect.SetLoop(false);
        effect.SetDuration(setup.duration);
        flash.SetActive(false);
        pool.pool.push_back(&flash);
        out.push_back(&flash);
    }
    return pool;
}

/// A barrel at `position` aiming at a point one unit along `aim` from it.
inline ProjectileSpawner& AddBarrel(engine::Scene& s, ObjectPool* pool, const glm::vec3& position,
                                    const glm::vec3& aim = {0.0f, 0.0f, 1.0f}) {
    engine::GameObject& barrel = s.CreateObject("Barrel");
    barrel.transform().SetPosition(position);
    auto& gun = barrel.AddComponent<ProjectileSpawner>();
    gun.projectilePool = pool;
    gun.directionPoint = &s.CreateObject("Aim", &barrel);
    gun.directionPoint->transform().SetPosition(position + aim);
    return gun;
}

/// A static box across the line of fire, at depth `z`, with a contact counter.
inline ContactCounter& AddObstacle(engine::Scene& s, const std::string& name, float z, bool trigger = false,
                                   const std::string& tag = "Untagged") {
    engine::GameObject& o = s.CreateObject(name);
    o.SetTag(tag);
    o.transform().SetPosition({0.0f, 1.0f, z});
    o.AddComponent<engine::BoxCollider>(glm::vec3(10.0f, 10.0f, 1.0f)).SetTrigger(trigger);
    return o.AddComponent<ContactCounter>();
}

/// Runs frames until `done` holds or `maxFrames` have passed; the frames run.
template <class Fixture>
int FramesUntil(Fixture& f, const std::function<bool()>& done, int maxFrames = 600) {
    int n = 0;
    while (n < maxFrames && !done()) {
        f.Frames(1);
        ++n;
    }
    return n;
}

}  // namespace weapons_test
