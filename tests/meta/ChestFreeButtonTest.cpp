#include "meta/ChestFreeButton.h"

#include <gtest/gtest.h>

#include <string>

#include "meta/MetaScene.h"

namespace {

using fixtures::MetaScene;
using engine::DateTime;

const std::string kButton = "Canvas/Main Menu/Free Chest Button";

// The countdown's text for the time since the last chest.
struct TextCase {
    int minutes, seconds;
    const char* text;
};

class FreeChestCountdown : public testing::TestWithParam<TextCase> {};

TEST_P(FreeChestCountdown, ReadsTheTimeLeft) {
    const TextCase& c = GetParam();
    const std::int64_t elapsed = c.minutes * DateTime::kTicksPerMinute + c.seconds * DateTime::kTicksPerSecond;
    EXPECT_EQ(ChestFreeButton::CountdownText(elapsed), c.text);
}

INSTANTIATE_TEST_SUITE_P(Elapsed, FreeChestCountdown,
                         testing::Values(TextCase{0, 0, "29:60"}, TextCase{5, 30, "24:30"}, TextCase{29, 51, "0:9"},
                                         TextCase{29, 50, "0:10"}, TextCase{10, 0, "19:60"}));

// A record whose free chest was taken `ago` before the clock's now.
MetaScene FreeChestTaken(std::int64_t ago) {
    return MetaScene([ago](SaveState& r) { r.lastFreeChest = r.firstEnteredgame.AddTicks(-ago); });
}

TEST(FreeChest, ThirtyOneMinutesOnItIsFreeAtOnce) {
    MetaScene s = FreeChestTaken(31 * DateTime::kTicksPerMinute);
    EXPECT_EQ(s.TextOf(kButton + "/Label"), "FREE");
    EXPECT_TRUE(s.Get<engine::Button>(kButton).interactable());
}

TEST(FreeChest, CountsDownItsLastSecondsAndBecomesFreeAtThirtyMinutes) {
    // Half a second off the whole seconds, so that a refresh never falls on a second's edge.
    MetaScene s = FreeChestTaken(29 * DateTime::kTicksPerMinute + 50 * DateTime::kTicksPerSecond +
                                 DateTime::kTicksPerSecond / 2);
    EXPECT_EQ(s.TextOf(kButton + "/Label"), "0:10");
    EXPECT_FALSE(s.Get<engine::Button>(kButton).interactable());
    s.Seconds(5.0);
    EXPECT_EQ(s.TextOf(kButton + "/Label"), "0:5");
    s.Seconds(5.0);
    EXPECT_EQ(s.TextOf(kButton + "/Label"), "FREE");
    EXPECT_TRUE(s.Get<engine::Button>(kButton).interactable());
    // The moment it ran out is the new start of the cooldown.
    EXPECT_LE(s.clock().Now().TicksSince(s.record().lastFreeChest), DateTime::kTicksPerSecond / 10);
}

TEST(FreeChest, TakenItCountsThirtyMinutesAgainOverItsWholeCooldown) {
    MetaScene s = FreeChestTaken(40 * DateTime::kTicksPerMinute);
    ASSERT_TRUE(s.Get<engine::Button>(kButton).Click());
    EXPECT_FALSE(s.Get<engine::Button>(kButton).interactable());
    EXPECT_EQ(s.TextOf(kButton + "/Label"), "29:60");
    s.Seconds(5 * 60 + 30);
    EXPECT_EQ(s.TextOf(kButton + "/Label"), "24:30");
    s.Seconds(24 * 60 + 29);
    EXPECT_FALSE(s.Get<engine::Button>(kButton).interactable());
    s.Seconds(1.0);
    EXPECT_EQ(s.TextOf(kButton + "/Label"), "FREE");
    EXPECT_TRUE(s.Get<engine::Button>(kButton).interactable());
}

TEST(FreeChest, AClockSetBackStartsTheCooldownFromNowNotBelowZeroNorAChestEverySecond) {
    // The last chest lies ten minutes ahead of the clock: the device's clock was set back.
    MetaScene s = FreeChestTaken(-10 * DateTime::kTicksPerMinute);
    EXPECT_EQ(s.TextOf(kButton + "/Label"), "29:60");
    EXPECT_FALSE(s.Get<engine::Button>(kButton).interactable());
    EXPECT_LT(s.clock().Now().TicksSince(s.record().lastFreeChest), DateTime::kTicksPerSecond / 10)
        << "the cooldown starts from now";
    // Set back again while it counts.
    s.Seconds(60.0);
    s.clock().Advance(-5 * DateTime::kTicksPerMinute);
    s.Seconds(1.0);
    const std::string text = s.TextOf(kButton + "/Label");
    EXPECT_EQ(text.find('-'), std::string::npos) << text;
    EXPECT_FALSE(s.Get<engine::Button>(kButton).interactable());
    s.Seconds(29 * 60 + 58);
    EXPECT_FALSE(s.Get<engine::Button>(kButton).interactable());
    s.Seconds(2.0);
    EXPECT_TRUE(s.Get<engine::Button>(kButton).interactable()) << "thirty minutes after the last jump";
}

}  // namespace
