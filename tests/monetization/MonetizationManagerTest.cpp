/*
 * Runs the rewarded-advert manager inside a small level scene whose advert service has been told
 * beforehand how its adverts end, and checks what reaches the raft, the UI and the attribution
 * events. Tests that show an advert ask the manager for the continue or the chest placement, let
 * simulated time pass until the advert is over, and only then look at the outcome. The continue
 * tests sink the raft first, because a revive shows as the raft's object turning active again.
 * Reward events are read back from the analytics journal, so a missing or doubled grant shows up
 * as a wrong count.
 */
#include "monetization/MonetizationManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AnalyticsJournal.h"
#include "engine/Button.h"
#include "fixtures/SceneFixture.h"
#include "progress/LevelScene.h"

namespace {

using fixtures::LevelScene;

/// A level scene with its advert manager, the stage running and the player's raft down.
struct AdvertRun {
    LevelScene L;
    MonetizationManager* manager = nullptr;
    // Declared last on purpose: the build callback writes to L and manager, and members are
    // initialised in declaration order, so both exist before the callback can run.
    fixtures::SceneFixture f;
    // The callback captures this, so an AdvertRun must stay where it was built; a copy would leave
    // the callback writing into the first object.
    explicit AdvertRun(engine::AdvertResult result = engine::AdvertResult::Finished)
        : f([this](engine::Scene& s) {
              L = LevelScene{};  // a reload builds afresh
              // Build has to come before the manager is wired, since it fills in the game and UI
              // pointers handed over below.
              L.Build(s, {});
              manager = &s.CreateObject("Monetization").AddComponent<MonetizationManager>();
              manager->gameController = L.game;
              manager->uiController = L.u.ui;
          }) {
        f.runtime().services().adverts().SetResult(result);
        f.Frames(1);
        L.game->StartGame();
        f.Frames(1);
    }
    engine::AdvertService& adverts() { return f.runtime().services().adverts(); }
    // Filters by service and token, so an empty result means no reward was reported, not that the
    // journal is empty.
    std::vector<engine::AnalyticsRecord> RewardEvents() {
        return f.runtime().services().analytics().Find("attribution", MonetizationManager::kRewardEventToken);
    }
    /// Long enough for any advert of the stand-in to end.
    void WatchAdvert() { f.Seconds(adverts().advertSeconds() + 0.5); }
};

TEST(MonetizationManager, StartsTheServiceWithTheGameIdentifierAndBecomesTheInstance) {
    AdvertRun run;
    EXPECT_TRUE(run.adverts().initialized());
    EXPECT_EQ(run.adverts().gameId(), "7263940");
    EXPECT_FALSE(run.adverts().testMode());
    EXPECT_EQ(MonetizationManager::instance, run.manager);
}

TEST(MonetizationManager, AFinishedContinueAdvertRevivesThePlayerOnceWithOneEvent) {
    AdvertRun run;
    run.L.SinkPlayer();
    run.manager->ShowRewardedVideoContinue();
    // Two frames are far shorter than the advert, which shows that the revive hangs on its end and
    // not on the request.
    run.f.Frames(2);
    EXPECT_FALSE(run.L.player->gameObject().activeSelf()) << "not before the advert ends";
    run.WatchAdvert();
    EXPECT_TRUE(run.L.player->gameObject().activeSelf());
    const auto events = run.RewardEvents();
    ASSERT_EQ(events.size(), 1u);
    // The whole parameter list is compared, so the order of placement and time counts too.
    EXPECT_EQ(events[0].parameters,
              (engine::EventParameters{{"placement", "Rewarded_Continue_Android"}, {"time", "0"}}));
    EXPECT_TRUE(run.L.u.continueButton->interactable());
}

// A skip costs the player the continue button, while a failed advert leaves it usable.
TEST(MonetizationManager, ASkippedContinueAdvertOnlyDisablesTheContinueButton) {
    AdvertRun run(engine::AdvertResult::Skipped);
    run.L.SinkPlayer();
    run.manager->ShowRewardedVideoContinue();
    run.WatchAdvert();
    EXPECT_FALSE(run.L.player->gameObject().activeSelf());
    EXPECT_FALSE(run.L.u.continueButton->interactable());
    EXPECT_TRUE(run.RewardEvents().empty());
}

TEST(MonetizationManager, AFailedAdvertGrantsNothing) {
    AdvertRun run(engine::AdvertResult::Failed);
    run.L.SinkPlayer();
    run.manager->ShowRewardedVideoContinue();
    run.WatchAdvert();
    run.manager->ShowRewardedVideoChest();
    run.WatchAdvert();
    EXPECT_FALSE(run.L.player->gameObject().activeSelf());
    EXPECT_TRUE(run.L.u.continueButton->interactable());
    EXPECT_FALSE(run.L.u.ui->standardChestPanel->activeSelf());
    EXPECT_TRUE(run.RewardEvents().empty());
}

TEST(MonetizationManager, AFinishedChestAdvertOpensTheStandardChestWithoutTakingGems) {
    AdvertRun run;
    // The count is read before the advert instead of being a fixed number, so the check does not
    // depend on what the save starts with.
    const int gems = SaveManager::instance->state->numberOfGems;
    run.manager->ShowRewardedVideoChest();
    run.WatchAdvert();
    EXPECT_TRUE(run.L.u.ui->standardChestPanel->activeSelf());
    EXPECT_EQ(SaveManager::instance->state->numberOfGems, gems);
    const auto events = run.RewardEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters.at(0),
              (std::pair<std::string, std::string>{"placement", "Rewarded_Chest_Android"}));
}

TEST(MonetizationManager, PlacementsRewardByTheirLiteralNamesOnly) {
    AdvertRun run;
    run.L.SinkPlayer();
    // A scene that renames the continue placement shows another advert, which rewards nothing.
    run.manager->continuePlacementID = "Rewarded_Continue_iOS";
    run.manager->ShowRewardedVideoContinue();
    run.WatchAdvert();
    // Proves that the renamed advert did run, so the missing reward comes from the name and not
    // from an advert that was never shown.
    EXPECT_EQ(run.adverts().shown(), std::vector<std::string>{"Rewarded_Continue_iOS"});
    EXPECT_FALSE(run.L.player->gameObject().activeSelf());
    EXPECT_TRUE(run.RewardEvents().empty());
}

TEST(MonetizationManager, AReloadedSceneHearsTheServiceAndTheOldManagerIsGone) {
    AdvertRun run;
    // The reload runs the build callback again, which replaces L and run.manager; from here on
    // both refer to the new scene.
    run.f.runtime().LoadSceneNow("Test");
    run.f.Frames(1);
    ASSERT_NE(MonetizationManager::instance, nullptr);
    EXPECT_EQ(MonetizationManager::instance, run.manager) << "the new scene's manager";
    // The constructor started only the first scene's stage, so the reloaded one needs its own
    // start.
    run.L.game->StartGame();
    run.L.SinkPlayer();
    run.manager->ShowRewardedVideoContinue();
    run.WatchAdvert();
    EXPECT_TRUE(run.L.player->gameObject().activeSelf());
    EXPECT_EQ(run.RewardEvents().size(), 1u) << "the unloaded manager heard nothing";
}

}  // namespace
