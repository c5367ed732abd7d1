// Five enemy rafts of four cells and eight crew roam a sea with an island on the navigation mesh,
// checking their course every half second, while a sixth fights the player's raft (both ticking
// damage, its gunners on two blue turrets). Reports the cost of one steady-state frame (update,
// routines, physics and navigation) and its heap allocations, which must be zero.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "../tests/enemy/EnemyScene.h"

#include "AllocationCounter.h"

namespace {

using enemy_test::EnemyScene;

enemy_test::SceneSetup Sea() {
    enemy_test::SceneSetup setup;
    setup.playerAt = {-100.0f, 0.0f, -100.0f};
    setup.playerStats = {1000000, 0, 10, 1.0f};
    setup.areas = {
        {"Area A", {{60, 0, 60}, {-60, 0, 60}, {0, 0, 100}, {60, 0, -80}, {-60, 0, -80}, {0, 0, -110}}}};
    setup.enemies.clear();
    for (int i = 0; i < 6; ++i) {
        enemy_test::EnemySetup e;
        e.name = "Enemy " + std::to_string(i);
        e.active = {0, 1, 2, 3};
        e.crew = 8;
        e.stats = {1000000, 0, 32, 1.0f};
        e.at = {-80.0f + 30.0f * static_cast<float>(i), 0.0f, 20.0f};
        e.checkMovementFrequency = 0.5f;
        setup.enemies.push_back(e);
    }
    return setup;
}

void BM_EnemyFrame(benchmark::State& state) {
    EnemyScene scene(Sea());
    enemy_test::EnemyRig& fighter = scene.rig(5);
    fighter.cell(1).part->TurnOnSpecialPart(4);
    fighter.cell(2).part->TurnOnSpecialPart(4);
    scene.fight->tickAmount = 0;
    scene.fight->hits.reserve(1 << 20);
    scene.Anchor(fighter);
    scene.Settle();
    scene.MoveTo(*scene.playerRoot, fighter.position() + glm::vec3(-0.8f, 0.0f, 0.0f));
    if (!fighter.enemy->IsInCombat()) {
        std::fprintf(stderr, "the fight did not start\n");
        std::abort();
    }
    // Warm up: the tables of routines, timers and contacts reach their working size.
    scene.Seconds(20.0);

    long long frames = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        scene.Frames(1);
        ++frames;
    }
    const long long allocations = g_allocations.load() - before;
    if (!fighter.enemy->IsInCombat()) std::fprintf(stderr, "the fight ended during the run\n");
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["hits_taken"] = static_cast<double>(scene.fight->hits.size());
}
BENCHMARK(BM_EnemyFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
