// Navigation on a 150 by 145 sea with islands: building the mesh, and one frame of 20 to 50
// agents roaming between open-water points (a new destination on each arrival), by avoidance
// quality. Prints the time per frame and per agent, and counts the heap allocations of a
// steady-state frame (C++ and Detour's own), which must be zero.
#include <DetourAlloc.h>
#include <RecastAlloc.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSystem.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include "AllocationCounter.h"

namespace {
// Detour and Recast allocate through their own hooks, counted as the C++ heap is.
void* CountedAlloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* DetourAlloc(std::size_t size, dtAllocHint) {
    return CountedAlloc(size);
}
void* RecastAlloc(std::size_t size, rcAllocHint) {
    return CountedAlloc(size);
}
void LibraryFree(void* p) {
    std::free(p);
}
}  // namespace

namespace {

using engine::NavAvoidance;
using engine::NavMeshBuildSettings;
using engine::NavObstacle;

/// A map the size of the game's largest, with fourteen islands and rocks.
NavMeshBuildSettings Sea(float cellSize) {
    NavMeshBuildSettings s;
    s.waterMin = {-75.0f, -72.5f};
    s.waterMax = {75.0f, 72.5f};
    s.agentRadius = 1.7f;
    s.cellSize = cellSize;
    s.maxAgents = 64;
    const float boxes[][4] = {{-40, -40, 8, 5}, {0, -45, 12, 4}, {45, -35, 6, 9},  {-50, 10, 5, 12},
                              {-10, 0, 10, 10}, {35, 15, 9, 6},  {-25, 45, 12, 5}, {25, 50, 6, 6}};
    for (const auto& b : boxes) s.obstacles.push_back(NavObstacle::Box({b[0], b[1]}, {b[2], b[3]}));
    const float rocks[][3] = {{-60, -60, 4}, {60, -60, 5}, {15, -15, 4},
                              {-30, -10, 3}, {55, 45, 6},  {0, 30, 4}};
    for (const auto& r : rocks) s.obstacles.push_back(NavObstacle::Circle({r[0], r[1]}, r[2]));
    return s;
}

/// Open-water points on a grid, the roamers' destinations.
std::vector<glm::vec3> Waypoints(const engine::NavMeshSystem& nav) {
    std::vector<glm::vec3> points;
    for (float x = -68.0f; x <= 68.0f; x += 17.0f)
        for (float z = -66.0f; z <= 66.0f; z += 11.0f)
            if (nav.IsOnMesh({x, 0.0f, z})) points.emplace_back(x, 0.0f, z);
    return points;
}

/// Sails to the next waypoint each time it arrives, as a patrolling raft does.
class Roamer final : public engine::Behaviour<Roamer> {
public:
    Roamer(const std::vector<glm::vec3>* points, std::size_t first) : points_(points), next_(first) {}
    void Start() override {
        agent_ = GetComponent<engine::NavMeshAgent>();
        Next();
    }
    void Update() override {
        if (agent_->arrived()) Next();
    }
    int trips = 0;

private:
    void Next() {
        agent_->SetDestination((*points_)[next_ % points_->size()]);
        next_ += 7;
        ++trips;
    }
    const std::vector<glm::vec3>* points_;
    std::size_t next_;
    engine::NavMeshAgent* agent_ = nullptr;
};

void BM_BuildMesh(benchmark::State& state) {
    const float cellSize = static_cast<float>(state.range(0)) / 10.0f;
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    for (auto _ : state) benchmark::DoNotOptimize(runtime.navigation().Build(Sea(cellSize)));
    state.counters["polygons"] = runtime.navigation().polygonCount();
}
BENCHMARK(BM_BuildMesh)->Arg(5)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_FrameWithRoamingAgents(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto avoidance = static_cast<NavAvoidance>(state.range(1));
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    std::vector<glm::vec3> points;
    runtime.RegisterScene("Bench", [&](engine::Scene& scene) {
        engine::NavMeshSystem& nav = scene.runtime().navigation();
        nav.Build(Sea(0.5f));
        points = Waypoints(nav);
        for (int i = 0; i < count; ++i) {
            engine::GameObject& raft = scene.CreateObject("Raft");
            raft.transform().SetPosition(points[static_cast<std::size_t>(i * 3) % points.size()]);
            auto& agent = raft.AddComponent<engine::NavMeshAgent>();
            agent.SetSpeed(6.0f);
            agent.SetStoppingDistance(5.0f);
            agent.SetRadius(1.2f);
            agent.SetAvoidance(avoidance);
            raft.AddComponent<Roamer>(&points, static_cast<std::size_t>(i * 5 + 1));
        }
    });
    runtime.LoadSceneNow("Bench");
    // Warm up: paths found, every agent under way, the crowd's queues at their working size.
    for (int i = 0; i < 600; ++i) runtime.Frame(1.0 / 60.0);
    std::vector<Roamer*> roamers;
    runtime.activeScene().FindObjectsOfType(roamers);
    auto trips = [&roamers] {
        int n = 0;
        for (const Roamer* r : roamers) n += r->trips;
        return n;
    };
    const int tripsBefore = trips();
    const long long before = g_allocations.load();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) runtime.Frame(1.0 / 60.0);
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const long long allocations = g_allocations.load() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = us / frames;
    state.counters["us_per_agent"] = us / frames / count;
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / frames;
    // Arrivals per agent and minute of game time: the agents do sail.
    state.counters["trips_per_agent_minute"] = (trips() - tripsBefore) / (frames / 3600.0) / count;
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
}
BENCHMARK(BM_FrameWithRoamingAgents)
    ->ArgNames({"agents", "avoidance"})
    ->ArgsProduct({{20, 50},
                   {static_cast<long>(NavAvoidance::None), static_cast<long>(NavAvoidance::Medium),
                    static_cast<long>(NavAvoidance::Good), static_cast<long>(NavAvoidance::High)}})
    ->Unit(benchmark::kMicrosecond);

/// One path query across the map, around the middle island.
void BM_FindPath(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    runtime.navigation().Build(Sea(0.5f));
    std::vector<glm::vec3> corners;
    corners.reserve(256);
    for (auto _ : state)
        benchmark::DoNotOptimize(runtime.navigation().FindPath({-65, 0, -5}, {65, 0, 5}, corners));
    state.counters["corners"] = static_cast<double>(corners.size());
}
BENCHMARK(BM_FindPath)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    dtAllocSetCustom(DetourAlloc, LibraryFree);
    rcAllocSetCustom(RecastAlloc, LibraryFree);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
