// 2,000 moving colliders on a stretch of sea: the sort-and-sweep broadphase against comparing
// every pair, on the same boxes in the same run, and a whole physics step of a scene of that size.
// Before timing, both searches must find the same pairs on every frame. At the end one line gives
// how many times faster the broadphase is (median over repetitions when there are several).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/BoxCollider.h"
#include "engine/Broadphase.h"
#include "engine/CapsuleCollider.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"

#include "AllocationCounter.h"

namespace {

constexpr int kColliders = 2000;
constexpr float kSea = 150.0f;  // metres on a side
constexpr int kFrames = 64;     // the boxes go out and back over this many steps, so frames loop smoothly
constexpr float kStep = 0.02f;

/// Precomputed boxes of every frame: rafts, pieces, crew and barrels of 0.4 to 3 m, drifting at up to 4 m/s.
struct Sea {
    std::vector<glm::vec3> mins, maxs;  // kFrames * kColliders
    Sea() {
        std::mt19937 rng(12345);
        std::uniform_real_distribution<float> pos(0.0f, kSea), half(0.2f, 1.5f), speed(-4.0f, 4.0f);
        mins.resize(static_cast<std::size_t>(kFrames) * kColliders);
        maxs.resize(mins.size());
        for (int i = 0; i < kColliders; ++i) {
            const glm::vec3 start(pos(rng), 0.0f, pos(rng));
            const glm::vec3 e(half(rng), 0.3f, half(rng));
            const glm::vec3 v(speed(rng), 0.0f, speed(rng));
            for (int f = 0; f < kFrames; ++f) {
                const int t = f < kFrames / 2 ? f : kFrames - f;  // out and back
                const glm::vec3 c = start + v * (kStep * static_cast<float>(t));
                mins[Index(f, i)] = c - e;
                maxs[Index(f, i)] = c + e;
            }
        }
    }
    static std::size_t Index(int frame, int i) { return static_cast<std::size_t>(frame) * kColliders + i; }
};

const Sea& TheSea() {
    static const Sea sea;
    return sea;
}

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

template <class F>
void Sweep(engine::Broadphase& bp, const Sea& sea, int frame, F&& found) {
    bp.Resize(kColliders);
    for (int i = 0; i < kColliders; ++i)
        bp.SetBox(i, sea.mins[Sea::Index(frame, i)], sea.maxs[Sea::Index(frame, i)]);
    bp.ForEachOverlap(found);
}

template <class F>
void AllPairs(const Sea& sea, int frame, F&& found) {
    const glm::vec3* mn = &sea.mins[Sea::Index(frame, 0)];
    const glm::vec3* mx = &sea.maxs[Sea::Index(frame, 0)];
    for (std::uint32_t a = 0; a < kColliders; ++a)
        for (std::uint32_t b = a + 1; b < kColliders; ++b)
            if (mn[a].x <= mx[b].x && mn[b].x <= mx[a].x && mn[a].y <= mx[b].y && mn[b].y <= mx[a].y &&
                mn[a].z <= mx[b].z && mn[b].z <= mx[a].z)
                found(a, b);
}

/// Both searches must agree on every frame, in frame order as the benchmark runs them.
bool SamePairsOnEveryFrame(long long& totalPairs) {
    engine::Broadphase bp;
    totalPairs = 0;
    for (int f = 0; f < 2 * kFrames; ++f) {
        const int frame = f % kFrames;
        Pairs swept, all;
        Sweep(bp, TheSea(), frame,
              [&](std::uint32_t a, std::uint32_t b) { swept.emplace_back(std::min(a, b), std::max(a, b)); });
        AllPairs(TheSea(), frame, [&](std::uint32_t a, std::uint32_t b) { all.emplace_back(a, b); });
        std::sort(swept.begin(), swept.end());
        if (swept != all) {
            std::fprintf(stderr, "frame %d: the broadphase found %zu pairs, all pairs %zu\n", frame,
                         swept.size(), all.size());
            return false;
        }
        totalPairs += static_cast<long long>(all.size());
    }
    return true;
}

void BM_Broadphase(benchmark::State& state) {
    engine::Broadphase bp;
    bp.Reserve(kColliders);
    int frame = 0;
    long long pairs = 0;
    for (auto _ : state) {
        Sweep(bp, TheSea(), frame, [&pairs](std::uint32_t, std::uint32_t) { ++pairs; });
        frame = (frame + 1) % kFrames;
    }
    benchmark::DoNotOptimize(pairs);
    state.counters["pairs"] = static_cast<double>(pairs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Broadphase)->Unit(benchmark::kMicrosecond);

void BM_AllPairs(benchmark::State& state) {
    int frame = 0;
    long long pairs = 0;
    for (auto _ : state) {
        AllPairs(TheSea(), frame, [&pairs](std::uint32_t, std::uint32_t) { ++pairs; });
        frame = (frame + 1) % kFrames;
    }
    benchmark::DoNotOptimize(pairs);
    state.counters["pairs"] = static_cast<double>(pairs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AllPairs)->Unit(benchmark::kMicrosecond);

/// A whole physics step: 2,000 drifting bodies (a raft root with a child collider for one in four),
/// half of them triggers, a fifth of them capsules, with contacts starting and ending as they pass.
void BM_PhysicsStep(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    std::vector<engine::Rigidbody*> bodies;
    runtime.RegisterScene("Bench", [&bodies](engine::Scene& scene) {
        std::mt19937 rng(99);
        std::uniform_real_distribution<float> pos(0.0f, kSea), half(0.2f, 1.5f), speed(-4.0f, 4.0f);
        for (int i = 0; i < kColliders; ++i) {
            auto& o = scene.CreateObject("Body");
            o.transform().SetPosition({pos(rng), 0.0f, pos(rng)});
            auto& body = o.AddComponent<engine::Rigidbody>();
            body.SetVelocity({speed(rng), 0.0f, speed(rng)});
            body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
            bodies.push_back(&body);
            engine::GameObject& holder = i % 4 == 0 ? scene.CreateObject("Cell", &o) : o;
            engine::Collider* c = nullptr;
            if (i % 5 == 0)
                c = &holder.AddComponent<engine::CapsuleCollider>(half(rng), 1.0f);
            else
                c = &holder.AddComponent<engine::BoxCollider>(
                    glm::vec3(2.0f * half(rng), 0.6f, 2.0f * half(rng)));
            c->SetTrigger(i % 2 == 0);
            if (i % 7 == 0) o.SetLayer(3);
        }
    });
    runtime.LoadSceneNow("Bench");
    runtime.physics().SetLayerCollision(3, 3, false);
    auto step = [&](long long n) {
        runtime.physics().Step(kStep);
        if (n % (kFrames / 2) == 0)  // turn round to stay on the same stretch of sea
            for (engine::Rigidbody* b : bodies) b->SetVelocity(-b->velocity());
    };
    long long n = 0;
    for (int i = 0; i < 4 * kFrames; ++i) step(++n);  // warm up: lists reach their working size
    const long long before = g_allocations.load();
    long long steps = 0;
    for (auto _ : state) {
        step(++n);
        ++steps;
    }
    const long long allocations = g_allocations.load() - before;
    state.counters["contacts"] = static_cast<double>(runtime.physics().contactCount());
    state.counters["allocations_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    if (allocations != 0) state.SkipWithError("a steady-state physics step allocated");
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

/// Prints as usual and keeps each benchmark's time per iteration: the median aggregate when
/// there are repetitions, else the single run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string name = r.run_name.function_name;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median || (r.run_type == Run::RT_Iteration && !medians_.count(name)))
                times_[name] = r.GetAdjustedRealTime();
            if (median) medians_[name] = true;
        }
    }
    double Time(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    long long pairs = 0;
    if (!SamePairsOnEveryFrame(pairs)) {
        std::fprintf(stderr, "the broadphase and the all-pairs search disagree\n");
        return 1;
    }
    std::printf("%d colliders: the broadphase and all pairs agree on %d frames, %.1f pairs per frame\n",
                kColliders, 2 * kFrames, static_cast<double>(pairs) / (2.0 * kFrames));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double sweep = reporter.Time("BM_Broadphase"), all = reporter.Time("BM_AllPairs");
    if (sweep > 0.0 && all > 0.0) std::printf("broadphase speed-up over all pairs: %.1fx\n", all / sweep);
    benchmark::Shutdown();
    return 0;
}
