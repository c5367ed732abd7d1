// The rewarded adverts as a player meets them in the level scene built from the shipped data:
// the continue advert from the stage-fail panel after the raft sinks, the chest advert from the
// main menu's free-chest button, each finished, skipped or failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AdvertService.h"
#include "engine/AnalyticsJournal.h"
#include "engine/Button.h"
#include "meta/UIController.h"
#include "monetization/MonetizationManager.h"
#include "player/Player.h"
#include "progress/GameController.h"
#include "progress/SaveManager.h"
#include "scenes/GameScenes.h"

namespace {

using engine::AdvertResult;

enum class Placement { Continue, Chest };

// One row of the table: which advert is watched, how it ends, and what must hold afterwards.
struct AdvertCase {
    const char* name;
    Placement placement;
    AdvertResult result;
    bool rewarded;          // revived, or the standard chest opened
    bool continueUsable;    // the continue button of this death afterwards
};

class RewardedAdvert : public testing::TestWithParam<AdvertCase> {};

// Goes through the real buttons instead of calling the manager, so the wiring of the scene is
// tested along with the reward.
TEST_P(RewardedAdvert, RewardsOnlyAFinishedAdvertAndReportsIt) {
    const AdvertCase& c = GetParam();
    // The seeded figures return in the checks: 3 minutes spent becomes the event's time "3", and
    // the 40 gems must still be 40 at the end.
    scenes_test::GameScenes run([](SaveState& s) {
        s.didFinishTraining = true;
        s.numberOfGems = 40;
        s.minutesSpent = 3;
    });
    run.runtime().services().adverts().SetResult(c.result);
    ASSERT_TRUE(run.Load("Level"));
    run.Frames(1);
    auto& ui = run.Get<UIController>("Canvas");
    auto& player = run.Get<Player>("Player Raft");
    if (c.placement == Placement::Continue) {
        ASSERT_TRUE(run.Get<engine::Button>("Canvas/Main Menu/Play Button").Click());
        run.Frames(2);
        // One point more than the current health sinks the raft whatever its level data gives it:
        // at 100 health the hit is 101.
        player.TakeDamage(player.Health() + 1);
        run.Frames(2);
        ASSERT_FALSE(player.gameObject().activeSelf());
        ASSERT_TRUE(run.Get<engine::Button>("Canvas/Fail Controls/Continue Button").Click());
    } else {
        ASSERT_TRUE(run.Get<engine::Button>("Canvas/Main Menu/Free Chest Button").Click());
    }
    // Drops what loading, playing and sinking have logged, so the search below sees only what is
    // recorded while the advert plays and ends.
    run.runtime().services().analytics().ClearRecords();
    // Counted at 60 frames a second with half a second to spare: an advert of 5 seconds would give
    // 5 * 60 + 30 = 330 frames.
    run.Frames(static_cast<int>(run.runtime().services().adverts().advertSeconds() * 60.0) + 30);

    // The token is spelled out here instead of taken from the manager's constant, so a changed
    // constant makes this test fail.
    const auto events = run.runtime().services().analytics().Find("attribution", "j9bc2h");
    const char* placement =
        c.placement == Placement::Continue ? "Rewarded_Continue_Android" : "Rewarded_Chest_Android";
    if (c.rewarded) {
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].parameters, (engine::EventParameters{{"placement", placement}, {"time", "3"}}));
    } else {
        EXPECT_TRUE(events.empty());
    }
    if (c.placement == Placement::Continue) {
        // The raft was inactive before the advert, so being active now can only mean a revive.
        EXPECT_EQ(player.gameObject().activeSelf(), c.rewarded);
        EXPECT_EQ(ui.continueButton->interactable(), c.continueUsable);
    } else {
        EXPECT_EQ(ui.standardChestPanel->activeSelf(), c.rewarded);
        // A skipped chest advert must not cost the player the continue button; only a skipped
        // continue advert does that.
        EXPECT_TRUE(ui.continueButton->interactable());
    }
    EXPECT_FALSE(ui.rareChestPanel->activeSelf());
    EXPECT_EQ(SaveManager::instance->state->numberOfGems, 40) << "an advert costs no gems";
}

// Each placement meets each result once, which gives six rows. The row's name becomes the test's
// suffix, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    BothPlacements, RewardedAdvert,
    testing::Values(AdvertCase{"ContinueFinished", Placement::Continue, AdvertResult::Finished, true, true},
                    AdvertCase{"ContinueSkipped", Placement::Continue, AdvertResult::Skipped, false, false},
                    AdvertCase{"ContinueFailed", Placement::Continue, AdvertResult::Failed, false, true},
                    AdvertCase{"ChestFinished", Placement::Chest, AdvertResult::Finished, true, true},
                    AdvertCase{"ChestSkipped", Placement::Chest, AdvertResult::Skipped, false, true},
                    AdvertCase{"ChestFailed", Placement::Chest, AdvertResult::Failed, false, true}),
    [](const testing::TestParamInfo<AdvertCase>& info) { return std::string(info.param.name); });

}  // namespace
