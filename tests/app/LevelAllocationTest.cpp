// A frame of play allocates nothing: seeded levels played by the autopilot, with every heap
// allocation of the program counted frame by frame. The counting operator new makes this its
// own test program (skiff_alloc_tests).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/BalanceRun.h"
#include "app/CommandLine.h"
#include "app/ScreenReader.h"
#include "engine/AnalyticsJournal.h"
#include "engine/Runtime.h"

#include "../../bench/AllocationCounter.h"

namespace {

struct LevelCase {
    const char* name;
    int level;  // index, 0 to 15
    int frames;  // frames of play counted
};

void PrintTo(const LevelCase& c, std::ostream* out) {
    *out << c.name;
}

class LevelAllocation : public ::testing::TestWithParam<LevelCase> {};

// A stage's start and end (the tap that goes on, the progress saved, the next map's water), a
// scene load, and a report to the analytics services (a line written to their file) are not
// steady play; every other frame is.
bool StageBoundary(std::string_view line) {
    for (std::string_view prefix : {"stage started:", "stage cleared:", "level won:", "scene loaded:"})
        if (line.substr(0, prefix.size()) == prefix) return true;
    return false;
}

TEST_P(LevelAllocation, EveryFrameOfPlayAllocatesNothing) {
    const LevelCase& c = GetParam();
    // After the load, the autopilot's first two looks at the scene (the second a second later,
    // once the pools have filled) are its own set-up.
    constexpr double kSettled = app::ScreenReader::kSurveySeconds + 1.0;
    struct Allocating {
        long long frame, count;
        double time;
    };
    std::vector<Allocating> allocating;
    allocating.reserve(1024);
    std::uint64_t boundaries = 0, seenBoundaries = 0;
    long long frame = 0, counted = 0;
    long long before = g_allocations.load();
    std::uint64_t loads = 0;
    std::size_t reports = 0;
    auto watch = [&](engine::Runtime& runtime) {
        ++frame;
        const long long made = g_allocations.load() - before;
        const std::size_t reported = runtime.services().analytics().records().size();
        const bool boundary =
            boundaries != seenBoundaries || runtime.sceneLoads() != loads || reported != reports;
        seenBoundaries = boundaries;
        loads = runtime.sceneLoads();
        reports = reported;
        if (runtime.time().unscaledTime() > kSettled && !boundary) {
            ++counted;
            if (made != 0 && allocating.size() < allocating.capacity())
                allocating.push_back({frame, made, runtime.time().time()});
        }
        before = g_allocations.load();
        return counted < c.frames;
    };
    app::BalanceRun::PlayLevel(c.level, 1, app::Options{}, app::BalanceRun::kCapSeconds, watch,
                               [&](std::string_view line) { boundaries += StageBoundary(line); });
    EXPECT_EQ(counted, c.frames) << "the level ended before the frames to count";
    EXPECT_GT(boundaries, 0u) << "no stage started: the frames counted were not play";
    for (const Allocating& a : allocating)
        ADD_FAILURE() << "frame " << a.frame << " (" << a.time << " s of game time) allocated " << a.count
                      << " times";
}

INSTANTIATE_TEST_SUITE_P(SeededLevels, LevelAllocation,
                         ::testing::Values(LevelCase{"FirstLevelsStages", 0, 10000},
                                           LevelCase{"LastLevelsFirstStage", 15, 6000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
