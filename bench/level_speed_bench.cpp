// Plays whole levels of the campaign with the autopilot, headless, from a record whose level
// counter points at them (the start-up scene, the level scene's build and every stage to the
// level's win), and reports how many seconds of game time pass per second of wall-clock time.
// A player's minute of a level should cost well under a wall-clock second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "app/BalanceRun.h"
#include "app/CommandLine.h"

namespace {

void BM_FullLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    app::Options options;  // 60 frames a second, 0.02 s physics steps, as a run of the game
    std::uint64_t seed = 1;
    double gameSeconds = 0.0, wallSeconds = 0.0;
    int won = 0, played = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const app::BalanceRun::Level result =
            app::BalanceRun::PlayLevel(level, seed++, options, app::BalanceRun::kCapSeconds);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += result.seconds;
        won += result.won;
        ++played;
        benchmark::DoNotOptimize(result.won);
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["game_s_per_level"] = gameSeconds / played;
    state.counters["levels_won"] = won;
    std::printf("level %d: %d of %d won, %.0f s of game time each, %.0f game seconds per wall-clock second\n",
                level + 1, won, played, gameSeconds / played, gameSeconds / wallSeconds);
}

// The first level, the first at the top raft level, and the last.
BENCHMARK(BM_FullLevel)->Arg(0)->Arg(7)->Arg(15)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
