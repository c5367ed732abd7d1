// The candidate search on a recorded frame of the heaviest fight (heavy_frame_bench --record): a
// full raft of 380 cells with its crew, five enemy rafts alongside and the shots of a fight. The
// grid that drops a raft's own pairs and layers that never meet before reading a box must find
// exactly the pairs that the grid without those filters finds once they are applied after it
// (the search as it was), and exactly what comparing every pair finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Broadphase.h"

namespace {

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

struct Recorded {
    std::vector<glm::vec3> mins, maxs;
    std::vector<std::uint32_t> groups, meets;
    std::vector<int> layers;

    bool MayPair(std::uint32_t a, std::uint32_t b) const {
        const bool sameGroup = groups[a] == groups[b] && groups[a] != engine::Broadphase::kNoGroup;
        return !sameGroup && ((meets[a] >> layers[b]) & 1u) && ((meets[b] >> layers[a]) & 1u);
    }
    bool Meet(std::uint32_t a, std::uint32_t b) const {
        return glm::all(glm::lessThanEqual(mins[a], maxs[b])) && glm::all(glm::lessThanEqual(mins[b], maxs[a]));
    }
};

Pairs Sorted(Pairs p) {
    for (auto& [a, b] : p)
        if (a > b) std::swap(a, b);
    std::sort(p.begin(), p.end());
    return p;
}

TEST(BroadphaseRecordedFrame, FiltersBeforeTheBoxTestFindTheSamePairsWithFewerTests) {
    engine::Broadphase recorded;
    ASSERT_TRUE(recorded.Read(std::string(SKIFF_ENGINE_TEST_DATA) + "/heavy-frame-boxes.txt"));
    const std::size_t n = recorded.size();
    ASSERT_GT(n, 400u);
    // The boxes back out of the search, through a file written and read again.
    const std::string copy = ::testing::TempDir() + "heavy-frame-boxes.txt";
    ASSERT_TRUE(recorded.Write(copy));
    Recorded frame;
    {
        std::FILE* f = std::fopen(copy.c_str(), "r");
        ASSERT_NE(f, nullptr);
        std::size_t count = 0;
        ASSERT_EQ(std::fscanf(f, "%zu", &count), 1);
        for (std::size_t i = 0; i < count; ++i) {
            glm::vec3 lo, hi;
            unsigned group = 0, layer = 0, meets = 0;
            ASSERT_EQ(std::fscanf(f, "%f %f %f %f %f %f %u %u %u", &lo.x, &lo.y, &lo.z, &hi.x, &hi.y, &hi.z, &group,
                                  &layer, &meets),
                      9);
            frame.mins.push_back(lo);
            frame.maxs.push_back(hi);
            frame.groups.push_back(group);
            frame.layers.push_back(static_cast<int>(layer));
            frame.meets.push_back(meets);
        }
        std::fclose(f);
    }
    ASSERT_EQ(frame.mins.size(), n);

    Pairs filtered;
    recorded.ForEachOverlap([&](std::uint32_t a, std::uint32_t b) { filtered.emplace_back(a, b); });
    const std::size_t filteredTests = recorded.comparisons();

    // As the search was: every box in the grid alike, the raft's own pairs and the layers that do
    // not meet thrown away after the box test.
    engine::Broadphase plain;
    plain.Resize(n);
    for (std::size_t i = 0; i < n; ++i) plain.SetBox(i, frame.mins[i], frame.maxs[i]);
    Pairs unfiltered;
    plain.ForEachOverlap([&](std::uint32_t a, std::uint32_t b) {
        if (frame.MayPair(a, b)) unfiltered.emplace_back(a, b);
    });
    const std::size_t plainTests = plain.comparisons();

    Pairs all;
    for (std::uint32_t a = 0; a < n; ++a)
        for (std::uint32_t b = a + 1; b < n; ++b)
            if (frame.MayPair(a, b) && frame.Meet(a, b)) all.emplace_back(a, b);

    EXPECT_EQ(Sorted(filtered), all);
    EXPECT_EQ(Sorted(unfiltered), all);
    EXPECT_GT(all.size(), 50u) << "a fighting frame has contacts";
    EXPECT_LT(2 * filteredTests, plainTests) << "the filters drop most box tests";
}

}  // namespace
