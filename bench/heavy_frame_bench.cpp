// The heaviest frame of a level, without a window: the player's raft grown to all 380 cells of
// its template (turrets, fans, towers, tents and magnets among them) with every crew place
// filled, the five rafts of the enemy pool grown and crewed alongside, and the first of them in
// a fight with it, crews firing pooled shots. Times each frame (game step only: starts, fixed
// steps with the physics, updates, routines, navigation, animators, late updates) pinned to one
// core or not, and prints the median and the 99th percentile with the goal they are held to,
// the physics world's figures of one step (colliders, box tests, contacts, the grid's cell), and
// the heap allocations of the timed frames, which must be none.
//
// `heavy_frame_bench --record FILE` also writes the broadphase's boxes of one fighting step into
// FILE, the recorded frame that tests/engine/BroadphaseRecordedFrameTest.cpp checks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/RunSetup.h"
#include "engine/Joystick.h"
#include "engine/PhysicsWorld.h"
#include "engine/Runtime.h"
#include "scenes/SceneCatalog.h"
#include "weapons/ProjectileMoveScript.h"

#include "AllocationCounter.h"
#include "FullRaft.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kWarmSeconds = 100.0;  // into the first level's second stage, as the render bench
constexpr double kMedianGoalMs = 0.15;
constexpr double kP99GoalMs = 0.4;
const char* g_recordFile = nullptr;

// One timed frame, kept out of line so that an instruction count can be taken of these alone
// (valgrind --tool=callgrind --toggle-collect='*TimedFrame*').
[[gnu::noinline]] void TimedFrame(engine::Runtime& runtime) {
    runtime.Frame(kStep);
}

int ActiveShots(engine::Runtime& runtime) {
    std::vector<ProjectileMoveScript*> shots;
    runtime.activeScene().FindObjectsOfType(shots);
    return static_cast<int>(std::count_if(shots.begin(), shots.end(),
                                          [](const ProjectileMoveScript* s) { return s->isActiveAndEnabled(); }));
}

// Fresh progress in memory: the bench leaves the player's own data folder alone.
engine::RuntimeOptions InMemory(const app::Options& options) {
    engine::RuntimeOptions o = app::RuntimeOptionsFor(options);
    o.services.dataDir.clear();
    return o;
}

/// The level brought to its heaviest: a full raft, the enemy pool beside it, a fight under way.
struct HeavyLevel {
    engine::Runtime runtime;
    Player* player = nullptr;

    explicit HeavyLevel(const app::Options& options) : runtime(InMemory(options)) {
        runtime.services().log().SetSink({});
        scenes::RegisterAllScenes(runtime);
        runtime.LoadSceneNow(scenes::StartSceneName());
        app::AutopilotSettings settings;
        settings.seed = 1;
        app::Autopilot pilot(runtime, settings);
        while (runtime.time().unscaledTime() < kWarmSeconds) {
            pilot.Step();
            runtime.Frame(kStep);
        }
        engine::GameObject* raft = runtime.activeScene().Find("Player Raft");
        player = raft ? raft->GetComponent<Player>() : nullptr;
        if (!player) return;
        for (int i = 0; player->IsInCombat() && i < static_cast<int>(60.0 / kStep); ++i) {
            pilot.Step();
            runtime.Frame(kStep);
        }
        std::vector<engine::Joystick*> sticks;
        runtime.activeScene().FindObjectsOfType(sticks);
        for (engine::Joystick* stick : sticks) stick->PointerUp();
        Frames(1.0);
        full_raft::FillRaft(*player);
        Frames(4.0);
        if (engine::Camera* camera = engine::Camera::main(runtime))
            full_raft::PlaceEnemies(runtime.activeScene(), *player, *camera);
        Frames(0.5);
        StartFight();
    }
    void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) runtime.Frame(kStep);
    }
    /// The next raft of the row sails into the player's deck, and a fight starts.
    void StartFight() {
        for (int i = 0; i < full_raft::kEnemyRafts && !player->IsInCombat(); ++i) {
            engine::GameObject* enemy = runtime.activeScene().Find("Enemy Raft " + std::to_string(i + 1));
            if (!enemy || !enemy->activeInHierarchy()) continue;
            const glm::vec3 to = player->gameObject().transform().position();
            for (int k = 0; k < 240 && !player->IsInCombat(); ++k) {
                const glm::vec3 at = enemy->transform().position();
                const glm::vec3 way(to.x - at.x, 0.0f, to.z - at.z);
                if (glm::length(way) > 0.2f) enemy->transform().SetPosition(at + 0.2f * glm::normalize(way));
                runtime.Frame(kStep);
            }
        }
    }
};

void BM_HeavyFrame(benchmark::State& state) {
    app::Options options;
    options.seed = 1;
    HeavyLevel level(options);
    if (!level.player) {
        state.SkipWithError("the level has no \"Player Raft\"");
        return;
    }
    std::vector<double> ms;
    ms.reserve(4096);
    int fighting = 0, shots = 0;
    long long allocations = 0;
    for (auto _ : state) {
        if (!level.player->IsInCombat()) {
            state.PauseTiming();
            level.StartFight();
            state.ResumeTiming();
        }
        const long long before = g_allocations.load();
        const auto start = std::chrono::steady_clock::now();
        TimedFrame(level.runtime);
        const auto end = std::chrono::steady_clock::now();
        allocations += g_allocations.load() - before;
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        fighting += level.player->IsInCombat() ? 1 : 0;
        if (ms.size() % 60 == 0) {
            state.PauseTiming();
            shots = std::max(shots, ActiveShots(level.runtime));
            state.ResumeTiming();
        }
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    const engine::PhysicsWorld& physics = level.runtime.physics();
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["box_tests"] = static_cast<double>(physics.broadphase().comparisons());
    state.counters["contacts"] = static_cast<double>(physics.contactCount());
    state.counters["allocations"] = static_cast<double>(allocations);
    std::printf(
        "heavy frame: %d cells, %d crew, %zu colliders, %zu bodies; %d of %zu frames in a fight, up to %d shots "
        "in flight\n"
        "  median %.3f ms (goal <= %.2f ms: %s), p99 %.3f ms (goal <= %.2f ms: %s)\n"
        "  one step: %zu box tests, %zu contacts, grid cell %.2f m; %lld allocations in the timed frames\n",
        full_raft::ActiveCells(*level.player), level.player->Capacity(), physics.colliderCount(),
        physics.bodyCount(), fighting, ms.size(), shots, median, kMedianGoalMs,
        median <= kMedianGoalMs ? "met" : "missed", p99, kP99GoalMs, p99 <= kP99GoalMs ? "met" : "missed",
        physics.broadphase().comparisons(), physics.contactCount(), physics.broadphase().cellSize(), allocations);
    if (g_recordFile) {
        if (!level.player->IsInCombat()) level.StartFight();
        level.runtime.Frame(kStep);
        if (physics.broadphase().Write(g_recordFile))
            std::printf("  recorded the broadphase's %zu boxes of a fighting step into %s\n",
                        physics.broadphase().size(), g_recordFile);
    }
}
BENCHMARK(BM_HeavyFrame)->Iterations(1200)->Unit(benchmark::kMillisecond);

// The candidate search alone on the recorded fighting step (tests/engine/data): as it was (every
// box in the grid alike, a raft's own pairs and the layers that never meet thrown away after the
// box test) against the search that drops them first.
void BM_RecordedFrameSearch(benchmark::State& state) {
    const bool filtered = state.range(0) != 0;
    engine::Broadphase recorded;
    if (!recorded.Read(std::string(SKIFF_SOURCE_DIR) + "/tests/engine/data/heavy-frame-boxes.txt")) {
        state.SkipWithError("no recorded frame in tests/engine/data");
        return;
    }
    engine::Broadphase search;
    if (filtered) {
        search = recorded;
    } else {
        search.Resize(recorded.size());
        for (std::size_t i = 0; i < recorded.size(); ++i) search.SetBox(i, recorded.min(i), recorded.max(i));
    }
    std::size_t pairs = 0;
    for (auto _ : state) {
        pairs = 0;
        search.ForEachOverlap([&](std::uint32_t a, std::uint32_t b) {
            pairs += filtered || recorded.MayPair(a, b) ? 1 : 0;
        });
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["box_tests"] = static_cast<double>(search.comparisons());
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_RecordedFrameSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--record") == 0) {
            g_recordFile = argv[i + 1];
            for (int k = i; k + 2 <= argc; ++k) argv[k] = argv[k + 2];
            argc -= 2;
            break;
        }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
