// One frame of a level in small: the player's raft in a fight that lasts (both rafts far too strong
// to sink), ticking damage at each other every frame, crew firing flying shots and a manned turret,
// while five enemy rafts the level has just brought in sail away on the navigation mesh from the
// busy player. Prints the cost of one frame (starts, fixed steps with the physics, updates, timed
// routines and delayed calls, navigation, animators, late updates) and the heap allocations of the
// steady frames, which must be zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "../tests/player/FightScene.h"
#include "engine/NavMeshSystem.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scheduler.h"
#include "progress/NavigationManager.h"

#include "AllocationCounter.h"

namespace {

using fight_test::EnemySetup;
using fight_test::FightScene;
using fight_test::FightSetup;

constexpr int kRoamers = 5;
constexpr int kFrames = 600;  // ten seconds of play, all of it with the roamers under way
constexpr int kPlayerRaftLayer = 8;
constexpr int kCrewShotLayer = 6;
constexpr int kOpponentLayer = 9;
constexpr int kTurretShotLayer = 7;
constexpr int kUnsinkable = 10'000'000;

// Where the roamers come in, a little way off the fight, and the far corner of the water each one
// keeps away to while the player is busy.
const glm::vec3 kRoamerStarts[kRoamers] = {{20.0f, 0.0f, 0.0f},
                                           {-20.0f, 0.0f, 0.0f},
                                           {0.0f, 0.0f, -20.0f},
                                           {18.0f, 0.0f, 18.0f},
                                           {-18.0f, 0.0f, -18.0f}};
const glm::vec3 kHideouts[kRoamers] = {{130.0f, 0.0f, 60.0f},
                                       {-130.0f, 0.0f, 60.0f},
                                       {0.0f, 0.0f, -130.0f},
                                       {120.0f, 0.0f, 125.0f},
                                       {-120.0f, 0.0f, -125.0f}};

/// The opponent's green turret gets what the template's turret carries: its firing animation, a
/// rotator with two barrels and a pool of flying shots.
void ArmTurret(FightScene& scene, engine::Scene& s) {
    engine::GameObject& object =
        *scene.rig(0).cell(1).specials[static_cast<std::size_t>(raft_test::Piece::GreenTurret)];
    Turret& turret = *object.GetComponent<Turret>();
    turret.m_animator = &object.AddComponent<engine::Animator>(
        Turret::FiringController("StartFiring", "StopFiring", s.runtime().services().log()));
    engine::GameObject& rotator = s.CreateObject("Rotator", &object);
    turret.turretRotator = &rotator.transform();
    engine::GameObject& holder = s.CreateObject("Turret Shots");
    auto& shots = holder.AddComponent<ObjectPool>();
    for (int i = 0; i < 16; ++i) {
        engine::GameObject& shot = s.CreateObject("Turret Shot", &holder);
        shot.SetTag(ProjectileMoveScript::kBulletTag);
        shot.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
        auto& flight = shot.AddComponent<ProjectileMoveScript>();
        flight.originalSpeed = 20.0f;
        flight.maxFlightTime = 1.0f;
        shot.AddComponent<engine::Rigidbody>();
        shot.AddComponent<engine::BoxCollider>(glm::vec3(0.1f));
        shot.SetActive(false);
        shots.pool.push_back(&shot);
    }
    for (int g = 0; g < 2; ++g) {
        engine::GameObject& barrel = s.CreateObject("Gun", &rotator);
        barrel.transform().SetLocalPosition({g == 0 ? -0.1f : 0.1f, 0.3f, 0.3f});
        auto& gun = barrel.AddComponent<ProjectileSpawner>();
        gun.projectilePool = &shots;
        gun.layerM = kTurretShotLayer;
        turret.guns.push_back(&gun);
    }
    scene.rig(0).root->SetLayer(kOpponentLayer);
    for (fight_test::EnemyCell& c : scene.rig(0).cells) c.object->SetLayer(kOpponentLayer);
}

FightSetup LevelSetup(std::vector<NavigationManager*>& areas) {
    FightSetup setup;
    setup.raft.active = {3, 4, 5};
    setup.raft.crew = {{4, 4}, {3, 2}};
    setup.crewShots = 48;
    setup.floatingUnitPool = 24;
    setup.flyingShots = true;
    EnemySetup opponent;
    opponent.crew = 4;
    opponent.active = {0, 1};
    opponent.specials = {{1, fight_test::kGreenType}};
    opponent.stats = {kUnsinkable, 0, 4, 1.0f};
    setup.enemies = {opponent};
    for (int i = 0; i < kRoamers; ++i) {
        EnemySetup roamer;
        roamer.name = "Roamer " + std::to_string(i + 1);
        roamer.crew = 3;
        roamer.active = {0, 1, 2};
        roamer.stats = {20, 0, 8, 1.0f};
        roamer.at = kRoamerStarts[i];
        roamer.roams = true;
        roamer.startActive = false;
        setup.enemies.push_back(roamer);
    }
    setup.extra = [&areas](FightScene& scene, engine::Scene& s) {
        ArmTurret(scene, s);
        engine::NavMeshBuildSettings sea;
        sea.waterMin = {-150.0f, -150.0f};
        sea.waterMax = {150.0f, 150.0f};
        sea.agentRadius = 1.0f;
        sea.cellSize = 1.0f;
        sea.obstacles = {engine::NavObstacle::Box({0.0f, -60.0f}, {20.0f, 5.0f}),
                         engine::NavObstacle::Box({70.0f, 40.0f}, {6.0f, 14.0f}),
                         engine::NavObstacle::Circle({-60.0f, 50.0f}, 10.0f),
                         engine::NavObstacle::Circle({-70.0f, -70.0f}, 8.0f)};
        s.runtime().navigation().Build(sea);
        for (int i = 0; i < kRoamers; ++i) {
            engine::GameObject& area = s.CreateObject("Area " + std::to_string(i + 1));
            auto& manager = area.AddComponent<NavigationManager>();
            for (const glm::vec3& p : {kRoamerStarts[i] * 1.5f, kHideouts[i]}) {
                engine::GameObject& point = s.CreateObject("Point", &area);
                point.transform().SetPosition(p);
                manager.movementPoints.push_back(&point.transform());
            }
            areas.push_back(&manager);
        }
    };
    return setup;
}

int MovingAgents(FightScene& scene) {
    int n = 0;
    for (fight_test::EnemyRig& r : scene.enemies)
        if (r.agent && glm::length(r.agent->velocity()) > 1.0f) ++n;
    return n;
}

void BM_FightWithRoamersFrame(benchmark::State& state) {
    std::vector<NavigationManager*> areas;
    FightScene scene(LevelSetup(areas));
    engine::Runtime& runtime = scene.raft.runtime();
    // The raft's own shots pass its hull.
    scene.playerRoot().SetLayer(kPlayerRaftLayer);
    for (raft_test::Cell& c : scene.raft.cells) c.object->SetLayer(kPlayerRaftLayer);
    runtime.physics().SetLayerCollision(kCrewShotLayer, kPlayerRaftLayer, false);
    runtime.physics().SetLayerCollision(kTurretShotLayer, kOpponentLayer, false);
    scene.SetPlayerFigures(kUnsinkable, 10);
    for (int i = 1; i <= kRoamers; ++i) {
        fight_test::EnemyRig& r = scene.rig(i);
        r.enemy->SetNavigationManager(areas[static_cast<std::size_t>(i - 1)]);
        // No second look during the measured frames: a raft that has got away would stop and wait.
        r.movement->checkMovementFrequency = 30.0f;
    }
    // Every pooled shot and floating unit out at once and back, so that the lists they join keep room
    // for all of them.
    for (bool on : {true, false}) {
        for (engine::GameObject* shot : scene.crewShots->pool) shot->SetActive(on);
        for (FloatingUnit* u : scene.floatingUnits) u->gameObject().SetActive(on);
    }
    if (!scene.Engage(scene.rig(0))) {
        state.SkipWithError("the fight did not start");
        return;
    }
    // The crews go down to their last members and the fallen drop into the water; then the level brings
    // the roamers in, and they set off.
    scene.Seconds(3.0);
    for (int i = 1; i <= kRoamers; ++i) scene.rig(i).root->SetActive(true);
    scene.Seconds(1.0);

    long long frames = 0, moving = 0, shotFrames = 0, turretShotFrames = 0;
    const ObjectPool& turretShots = *scene.rig(0)
                                         .cell(1)
                                         .specials[static_cast<std::size_t>(raft_test::Piece::GreenTurret)]
                                         ->GetComponent<Turret>()
                                         ->guns[0]
                                         ->GetProjectilePool();
    const int enemyHealth = scene.rig(0).enemy->Health();
    const long long before = g_allocations.load();
    for (auto _ : state) {
        runtime.Frame(1.0 / 60.0);
        ++frames;
        moving += MovingAgents(scene);
        shotFrames += scene.crewShots->GetNumberOfActiveObjects() > 0 ? 1 : 0;
        turretShotFrames += turretShots.GetNumberOfActiveObjects() > 0 ? 1 : 0;
    }
    const long long allocations = g_allocations.load() - before;
    state.counters["enemy_damage_per_frame"] =
        static_cast<double>(enemyHealth - scene.rig(0).enemy->Health()) / static_cast<double>(frames);
    state.counters["moving_agents"] = static_cast<double>(moving) / static_cast<double>(frames);
    state.counters["frames_with_crew_shots"] = static_cast<double>(shotFrames) / static_cast<double>(frames);
    state.counters["frames_with_turret_shots"] =
        static_cast<double>(turretShotFrames) / static_cast<double>(frames);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["colliders"] = static_cast<double>(runtime.physics().colliderCount());
    state.counters["contacts"] = static_cast<double>(runtime.physics().contactCount());
    state.counters["routines"] = static_cast<double>(runtime.scheduler().routineCount());
    if (!scene.player().isInCombat) state.SkipWithError("the fight ended");
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
}
BENCHMARK(BM_FightWithRoamersFrame)->Iterations(kFrames)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
