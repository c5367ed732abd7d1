/*
 * Checks the engine services that need no scene: preferences kept in a file, seeded random
 * numbers, and a clock that can be simulated. The preference tests work in a directory of their
 * own and reopen the file with a new store, so they see what reached the disk and not what a store
 * remembers. The random and clock tests compare results directly in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Services.h"

namespace {

// The name keeps tests apart and the process id keeps parallel runs apart. Anything left by an
// earlier run with the same id is removed first, so the directory always starts empty.
std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("skiff-test-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(PreferenceStore, ValuesSurviveAReopen) {
    auto dir = TempDir("prefs");
    {
        // The inner block destroys this store before the file is reopened, so the values read
        // below must come from the file.
        engine::PreferenceStore store(dir / "p.xml");
        EXPECT_FALSE(store.HasKey("save"));
        // Line breaks and the characters <, > and & would damage the XML file if they were not
        // escaped.
        store.SetString("save", "<SaveState>\n  <a>1 & 2 < 3</a>\n</SaveState>");
        store.SetString("other", "x");
    }
    engine::PreferenceStore again(dir / "p.xml");
    EXPECT_TRUE(again.HasKey("save"));
    EXPECT_EQ(again.GetString("save"), "<SaveState>\n  <a>1 & 2 < 3</a>\n</SaveState>");
    EXPECT_EQ(again.GetString("missing", "fallback"), "fallback");
    again.DeleteKey("other");
    // The store that deleted the key is still alive here, so the deletion must have been written
    // at once and not on destruction.
    EXPECT_FALSE(engine::PreferenceStore(dir / "p.xml").HasKey("other"));
    std::filesystem::remove_all(dir);
}

TEST(PreferenceStore, AWriteInterruptedBeforeTheRenameKeepsTheOldValue) {
    auto dir = TempDir("atomic");
    {
        engine::PreferenceStore store(dir / "p.xml");
        store.SetString("save", "old");
        // Returning false ends the write before the rename, the step that puts the new text in
        // place of p.xml.
        store.SetBeforeRenameHook([] { return false; });  // the process "dies" here
        store.SetString("save", "new");
    }
    EXPECT_EQ(engine::PreferenceStore(dir / "p.xml").GetString("save"), "old");
    std::filesystem::remove_all(dir);
}

TEST(PreferenceStore, UnreadableFileStartsEmptyKeepsItsTextAndSaysSo) {
    auto dir = TempDir("bad");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store reads it.
    std::ofstream(dir / "p.xml") << "<preferences><entry key=";
    engine::Log log;
    engine::PreferenceStore store(dir / "p.xml", &log);
    EXPECT_FALSE(store.HasKey("save"));
    EXPECT_TRUE(log.Contains("unreadable"));
    // The first write replaces the file; what it held is still there to recover by hand.
    store.SetString("save", "fresh");
    std::ifstream kept(dir / "p.xml.unreadable");
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "<preferences><entry key=");
    EXPECT_EQ(engine::PreferenceStore(dir / "p.xml").GetString("save"), "fresh");
    std::filesystem::remove_all(dir);
}

TEST(Random, SameSeedSameDraws) {
    // Two generators share a seed and must be called in the same order to stay in step; the third
    // only shows that another seed changes the draws.
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
        EXPECT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
    }
    EXPECT_TRUE(differs);
}

TEST(Random, RangesAndBounds) {
    engine::Random r(7);
    int seen[5] = {};
    for (int i = 0; i < 5000; ++i) {
        // The upper bound of the integer range is excluded, so the values are 2 to 6. The
        // assertions must come before the count, which uses v - 2 as an index into five slots.
        int v = r.Range(2, 7);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 7);
        ++seen[v - 2];
        float f = r.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    // 5000 draws over five values average 1000 each, so 800 leaves room for chance.
    for (int n : seen) EXPECT_GT(n, 800) << "roughly uniform";
    EXPECT_EQ(r.Range(3, 3), 3) << "an empty range gives its lower bound";
    EXPECT_EQ(r.Range(5.0f, 5.0f), 5.0f);
}

TEST(Clock, SimulatedClockAdvancesAndConverts) {
    engine::ServicesOptions o;
    o.simulatedClock = true;
    o.simulatedStart = engine::DateTime::FromCivil({2021, 6, 3, 14, 10, 0, 2'500'000}, 60);
    engine::Services s(o);
    // An assertion that ends the test, because the pointer is dereferenced further down.
    ASSERT_NE(s.manualClock(), nullptr);
    auto c = s.clock().Now().ToCivil();
    EXPECT_EQ(c.year, 2021);
    EXPECT_EQ(c.month, 6);
    EXPECT_EQ(c.day, 3);
    EXPECT_EQ(c.hour, 14);
    EXPECT_EQ(c.fraction, 2'500'000);
    // Ten hours on from 14:10 is 00:10 on the next day, hence day 4.
    s.manualClock()->Advance(engine::DateTime::kTicksPerMinute * 60 * 10);
    EXPECT_EQ(s.clock().Now().ToCivil().day, 4);
    engine::DateTime utc = s.clock().ToLocal(s.clock().Now().utcTicks());
    EXPECT_EQ(utc, s.clock().Now());
}

TEST(Clock, CivilRoundTripAcrossLeapYears) {
    // Covers a leap day, the first day of year 1, and 1 March 2100, which follows 28 February
    // because 2100 is not a leap year.
    for (engine::DateTime::Civil c : {engine::DateTime::Civil{2024, 2, 29, 23, 59, 59, 9'999'999},
                                      engine::DateTime::Civil{1, 1, 1, 0, 0, 0, 0},
                                      engine::DateTime::Civil{2100, 3, 1, 12, 0, 0, 1}}) {
        auto back = engine::DateTime::FromCivil(c, 0).ToCivil();
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
        EXPECT_EQ(back.second, c.second);
        EXPECT_EQ(back.fraction, c.fraction);
    }
}

}  // namespace
