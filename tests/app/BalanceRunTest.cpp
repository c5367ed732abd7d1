/*
 * Checks how a balance run turns event lines into figures for a level and its stages. The first
 * test feeds Note hand-written lines with their times; the second lets PlayLevel play a level and
 * checks that the figures fit together.
 */
#include "app/BalanceRun.h"

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(BalanceRun, ReadsARestartedStageFromItsNewStartAndCountsEveryLoss) {
    app::BalanceRun::Level level;
    double started = 0.0;
    // level and started carry the state from one line to the next, so the lines must be given in
    // the order of their times.
    auto note = [&](const char* line, double t) { app::BalanceRun::Note(line, t, level, started); };
    note("scene loaded: Level", 0.0);
    note("stage started: level 4, stage 1/3", 1.0);
    note("player down: level 4, stage 1/3", 50.0);
    note("player revived: level 4, stage 1/3", 55.0);
    note("player down: level 4, stage 1/3", 80.0);
    note("scene loaded: Level", 90.0);
    note("stage started: level 4, stage 1/3", 91.0);  // restarted after the second loss
    note("stage cleared: level 4, stage 1/3", 151.0);
    note("stage started: level 4, stage 2/3", 152.0);
    // The count of three comes from the "/3" in the lines; the third stage is listed although it
    // was never started.
    ASSERT_EQ(level.stages.size(), 3u);
    EXPECT_TRUE(level.stages[0].cleared);
    EXPECT_EQ(level.stages[0].deaths, 2);
    // Timed from the restart: 151 − 91 = 60, not 151 − 1 = 150.
    EXPECT_DOUBLE_EQ(level.stages[0].seconds, 60.0);
    EXPECT_TRUE(level.stages[1].reached);
    EXPECT_FALSE(level.stages[1].cleared);
    EXPECT_FALSE(level.stages[2].reached);
    EXPECT_FALSE(level.won);
    note("level won: level 4", 400.0);
    EXPECT_TRUE(level.won);
}

TEST(BalanceRun, MeasuresAWholeLevelFromTheGamesOwnEventLines) {
    // The first level from a record that points at it: three stages, each started and cleared,
    // their times adding up to less than the level's.
    const app::BalanceRun::Level level = app::BalanceRun::PlayLevel(0, 1, app::Options{}, 1800.0);
    ASSERT_TRUE(level.won);
    ASSERT_EQ(level.stages.size(), 3u);
    double sum = 0.0;
    for (const app::BalanceRun::Stage& st : level.stages) {
        EXPECT_TRUE(st.reached && st.cleared);
        EXPECT_GT(st.seconds, 0.0);
        sum += st.seconds;
    }
    EXPECT_LE(sum, level.seconds);
}

}  // namespace
