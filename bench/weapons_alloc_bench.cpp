// Counts the heap allocations of one steady-state frame of a turret duel: two rafts of four
// manned turrets with two barrels each fire pooled projectiles (trails, sounds, muzzle flashes)
// across the water at each other's hulls, where they land and go back to their pools. Also
// reports the cost of such a frame. The allocation figure must be zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "core/StringManager.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/ParticleSystem.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "engine/TrailRenderer.h"
#include "weapons/GreenTurret.h"
#include "weapons/Muzzle.h"
#include "weapons/ObjectPool.h"
#include "weapons/ProjectileMoveScript.h"
#include "weapons/ProjectileSpawner.h"

#include "AllocationCounter.h"

namespace {

constexpr int kTurretsPerSide = 4;
constexpr int kProjectilesPerSide = 48;
constexpr int kFlashesPerSide = 16;

struct Side {
    std::vector<Turret*> turrets;
    std::vector<engine::GameObject*> crew;
    engine::Transform* raft = nullptr;
};

ObjectPool& AddPool(engine::Scene& s, const std::string& name) {
    engine::GameObject& holder = s.CreateObject(name);
    holder.transform().SetPosition({0.0f, -50.0f, 0.0f});
    return holder.AddComponent<ObjectPool>();
}

/// One raft at depth `z` facing `facing` (+1 or −1 along z): a hull on `hullLayer`, crew, and
/// turrets whose barrels launch projectiles on `shotLayer`.
Side AddSide(engine::Scene& s, const std::string& name, float z, float facing, int hullLayer, int shotLayer,
             const std::shared_ptr<const engine::AnimatorController>& controller) {
    Side side;
    ObjectPool& flashes = AddPool(s, name + " Flashes");
    for (int i = 0; i < kFlashesPerSide; ++i) {
        engine::GameObject& f = s.CreateObject("Flash", &flashes.gameObject());
        f.AddComponent<Muzzle>();
        auto& effect = f.AddComponent<engine::ParticleSystem>();
        effect.SetLoop(false);
        effect.SetDuration(0.15f);
        f.SetActive(false);
        flashes.pool.push_back(&f);
    }
    ObjectPool& shots = AddPool(s, name + " Projectiles");
    for (int i = 0; i < kProjectilesPerSide; ++i) {
        engine::GameObject& p = s.CreateObject("Projectile", &shots.gameObject());
        p.SetTag(ProjectileMoveScript::kBulletTag);
        p.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
        auto& script = p.AddComponent<ProjectileMoveScript>();
        p.AddComponent<engine::Rigidbody>();
        p.AddComponent<engine::BoxCollider>(glm::vec3(0.2f));
        engine::GameObject& trail = s.CreateObject("Trail", &p);
        trail.AddComponent<engine::TrailRenderer>().SetTime(0.3f);
        script.originalSpeed = 20.0f;
        script.accuracy = 90.0f;
        script.shotSFX = "Shot";
        script.hitSFX = "Hit";
        script.trails = {&trail};
        script.muzzleParticles = &flashes;
        p.SetActive(false);
        shots.pool.push_back(&p);
    }

    engine::GameObject& raft = s.CreateObject(name);
    raft.transform().SetPosition({0.0f, 0.0f, z});
    side.raft = &raft.transform();
    engine::GameObject& hull = s.CreateObject("Hull", &raft);
    hull.SetLayer(hullLayer);
    hull.transform().SetLocalPosition({0.0f, 0.5f, 0.5f * facing});
    hull.AddComponent<engine::BoxCollider>(glm::vec3(6.0f, 2.0f, 0.5f));
    for (int t = 0; t < kTurretsPerSide; ++t) {
        engine::GameObject& object = s.CreateObject("GreenTurret", &raft);
        object.transform().SetLocalPosition({-3.0f + 2.0f * static_cast<float>(t), 0.5f, 0.0f});
        auto& turret = object.AddComponent<GreenTurret>();
        turret.m_animator = &object.AddComponent<engine::Animator>(controller);
        engine::GameObject& rotator = s.CreateObject("Rotator", &object);
        turret.turretRotator = &rotator.transform();
        for (int g = 0; g < 2; ++g) {
            engine::GameObject& barrel = s.CreateObject("Gun", &rotator);
            barrel.transform().SetLocalPosition({g == 0 ? -0.2f : 0.2f, 0.3f, 0.5f});
            auto& gun = barrel.AddComponent<ProjectileSpawner>();
            gun.projectilePool = &shots;
            gun.layerM = shotLayer;
            gun.directionPoint = &s.CreateObject("Aim", &barrel);
            gun.directionPoint->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
            turret.guns.push_back(&gun);
        }
        turret.gunner1 = &s.CreateObject("Gunner 1", &object);
        turret.gunner2 = &s.CreateObject("Gunner 2", &object);
        turret.gunner1->SetActive(false);
        turret.gunner2->SetActive(false);
        side.turrets.push_back(&turret);
        for (int c = 0; c < 2; ++c) side.crew.push_back(&s.CreateObject("Unit", &raft));
    }
    return side;
}

void BM_TurretDuelFrame(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    auto controller = Turret::FiringController("StartFiring", "StopFiring", runtime.services().log());
    Side a, b;
    runtime.RegisterScene("Bench", [&](engine::Scene& s) {
        auto& names = s.CreateObject("Strings").AddComponent<StringManager>();
        names.startFiringTrigger = "StartFiring";
        names.stopFiringTrigger = "StopFiring";
        a = AddSide(s, "Player Raft", 0.0f, 1.0f, 8, 6, controller);
        b = AddSide(s, "Enemy Raft", 14.0f, -1.0f, 9, 7, controller);
    });
    runtime.LoadSceneNow("Bench");
    // Each side's shots pass its own hull and land on the other's.
    runtime.physics().SetLayerCollision(6, 8, false);
    runtime.physics().SetLayerCollision(7, 9, false);
    runtime.Frame(1.0 / 60.0);
    for (Side* side : {&a, &b}) {
        const engine::Transform& enemy = side == &a ? *b.raft : *a.raft;
        for (std::size_t t = 0; t < side->turrets.size(); ++t)
            side->turrets[t]->TurnOnGunner(*side->crew[2 * t], *side->crew[2 * t + 1], enemy);
    }
    // Warm up. A pooled object's components join the runtime's and the physics world's lists
    // when it is switched on, and the lists keep their room: every projectile and flash is
    // switched on at once and off again, as if every pool were out at the same time. Then the
    // pools cycle and the queues and tables reach their working size.
    for (bool on : {true, false})
        for (engine::GameObject* root : runtime.activeScene().roots())
            if (auto* pool = root->GetComponent<ObjectPool>())
                for (engine::GameObject* o : pool->pool) o->SetActive(on);
    for (int i = 0; i < 1200; ++i) runtime.Frame(1.0 / 60.0);
    long long frames = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        runtime.Frame(1.0 / 60.0);
        ++frames;
    }
    const long long allocations = g_allocations.load() - before;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
}
BENCHMARK(BM_TurretDuelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
