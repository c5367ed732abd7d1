// Grows the player's raft over the grid maker's full template (20 rows of 19 cells, 380 in all)
// from one cell to full by feeding floating pieces into its triggers through the physics, then
// steers the full raft among floating pieces. Reports the cost of a frame that attaches a cell,
// the cost of one physics step with the full raft afloat, and the heap allocations of both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <numeric>

#include "../tests/fixtures/RaftTemplate.h"
#include "engine/PhysicsWorld.h"

#include "AllocationCounter.h"

namespace {

using raft_test::RaftLayout;
using raft_test::RaftScene;

constexpr int kRows = 20;
constexpr int kColumns = 20;
constexpr double kStep = 0.02;  // one fixed step per frame

// The grid maker's layout: rows from -(r/2) to r/2 - 1, each with the cells -(c/2 - 1) .. c/2 - 1.
RaftLayout FullTemplate() {
    RaftLayout setup;
    for (int i = -(kRows / 2); i <= kRows / 2 - 1; ++i)
        for (int k = -(kColumns / 2 - 1); k <= kColumns / 2 - 1; ++k) setup.cells.push_back({i, k});
    setup.active = {static_cast<int>(std::find(setup.cells.begin(), setup.cells.end(), glm::ivec2(0, 0)) -
                                     setup.cells.begin())};
    setup.piecesPerKind = 4;
    setup.floatingUnits = 0;
    return setup;
}

// An active cell with a free neighbour and the side it lies on, scanning from `from`.
bool FindFrontier(RaftScene& raft, std::size_t& from, int& cell, glm::ivec2& side) {
    static constexpr glm::ivec2 kSides[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (std::size_t n = 0; n < raft.cells.size(); ++n) {
        const std::size_t i = (from + n) % raft.cells.size();
        if (!raft.cells[i].active()) continue;
        for (glm::ivec2 s : kSides) {
            const int j = raft.CellAt(raft.cells[i].grid + s);
            if (j >= 0 && !raft.cell(j).active()) {
                from = i;
                cell = static_cast<int>(i);
                side = s;
                return true;
            }
        }
    }
    return false;
}

void GrowToFull(RaftScene& raft, std::vector<double>* stepSeconds, long long* growthAllocations) {
    std::vector<FloatingRaft*>& pieces = raft.pieces[0];
    std::size_t from = 0;
    int cell = 0;
    glm::ivec2 side{0};
    int next = 0;
    while (FindFrontier(raft, from, cell, side)) {
        // The spawner's part: a parked piece goes back on the water, right at the raft's edge.
        FloatingRaft& piece = *pieces[static_cast<std::size_t>(next++ % static_cast<int>(pieces.size()))];
        piece.transform().SetParent(raft.generator->raftActiveParent, true);
        piece.transform().SetPosition(raft.EdgePoint(cell, side));
        piece.gameObject().SetActive(true);
        const int before = raft.ActiveCells();
        const long long allocationsBefore = g_allocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        raft.runtime().Frame(kStep);
        const auto t1 = std::chrono::steady_clock::now();
        if (growthAllocations) *growthAllocations += g_allocations.load() - allocationsBefore;
        if (stepSeconds) stepSeconds->push_back(std::chrono::duration<double>(t1 - t0).count());
        if (raft.ActiveCells() != before + 1 || piece.gameObject().activeSelf()) {
            std::fprintf(stderr, "growth stalled at %d cells\n", before);
            std::abort();
        }
    }
}

void BM_GrowthStep(benchmark::State& state) {
    std::vector<double> steps;
    long long allocations = 0;
    int cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RaftScene raft(FullTemplate());
        raft.runtime().Frame(kStep);
        steps.clear();
        state.ResumeTiming();
        GrowToFull(raft, &steps, &allocations);
        cells = raft.ActiveCells();
    }
    std::vector<double> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    double total = 0.0;
    for (double s : steps) total += s;
    state.counters["cells"] = cells;
    state.counters["growth_steps"] = static_cast<double>(steps.size());
    state.counters["us_per_growth_frame"] = 1e6 * total / static_cast<double>(steps.size());
    state.counters["us_p50"] = 1e6 * sorted[sorted.size() / 2];
    state.counters["us_max"] = 1e6 * sorted.back();
    state.counters["us_first_10"] = 1e6 * (std::accumulate(steps.begin(), steps.begin() + 10, 0.0) / 10.0);
    state.counters["us_last_10"] = 1e6 * (std::accumulate(steps.end() - 10, steps.end(), 0.0) / 10.0);
    state.counters["allocations_per_growth"] =
        static_cast<double>(allocations) / static_cast<double>(steps.size() * state.iterations());
}
BENCHMARK(BM_GrowthStep)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_FullRaftPhysicsStep(benchmark::State& state) {
    RaftScene raft(FullTemplate());
    raft.runtime().Frame(kStep);
    GrowToFull(raft, nullptr, nullptr);
    // The full raft sails among the remaining pieces, which drift nowhere near it.
    raft.joystick->SetInput({0.6f, 0.8f});
    for (int i = 0; i < 300; ++i) raft.runtime().Frame(kStep);
    const long long before = g_allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        raft.runtime().Frame(kStep);
        ++frames;
    }
    const long long allocations = g_allocations.load() - before;
    state.counters["cells"] = raft.ActiveCells();
    state.counters["colliders"] = static_cast<double>(raft.runtime().physics().colliderCount());
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations != 0) state.SkipWithError("a steady-state frame allocated");
}
BENCHMARK(BM_FullRaftPhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
