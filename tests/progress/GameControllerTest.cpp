/*
 * Plays whole levels against a built level scene and checks the controller's flow: start-up from
 * the stored record, enemy waves, the boss with its escorts, stage changes, the win, and the
 * player's defeat and revival. LevelRun prepares and saves a record, lets the first frame start
 * the controller, and then drives play by sinking rafts and letting time pass. StartGame has to
 * come before any fighting, and IncreaseStage after each beaten boss; on the last stage that call
 * is what wins the level. Results are read from the scene, the in-memory record, the stored record
 * and the service journals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/AnalyticsJournal.h"
#include "fixtures/SceneFixture.h"
#include "progress/Helper.h"
#include "progress/LevelScene.h"

namespace {

using fixtures::LevelScene;

/// A level scene whose stored record is prepared by `setup` before the controller starts.
struct LevelRun {
    // Declared before the fixture because the fixture's constructor builds the scene through it.
    // Destruction runs in reverse, so it also outlives the runtime that uses it.
    LevelScene L;
    fixtures::SceneFixture f;
    // The order matters: the fixture builds the scene, the record is then changed and saved, and
    // only after that does the first frame start the controller. The save is needed because the
    // controller starts from the stored record, not from the one in memory.
    explicit LevelRun(LevelScene::Options o = {}, const std::function<void(SaveState&)>& setup = {})
        : f([this, o](engine::Scene& s) { L.Build(s, o); }) {
        if (setup) {
            setup(record());
            SaveManager::instance->Save();
        }
        f.Frames(1);
    }
    GameController& game() { return *L.game; }
    SaveState& record() { return *SaveManager::instance->state; }
    /// The record as the store holds it.
    SaveState Stored() {
        engine::Services& sv = f.runtime().services();
        auto stored =
            Helper::Deserialize<SaveState>(sv.preferences().GetString(SaveManager::kSaveKey), sv.clock());
        // A failed expectation does not end the test, so an unreadable record falls back to a
        // fresh one below; the caller's comparisons then run without dereferencing an empty
        // result.
        EXPECT_TRUE(stored);
        return stored ? *stored : SaveState(sv.clock());
    }
    std::vector<engine::AnalyticsRecord> LevelEvents() {
        return f.runtime().services().analytics().Find("attribution", GameController::kLevelEventToken);
    }
    /// Beats every ordinary enemy of the stage (replacements come a second after each kill), then
    /// the boss.
    void ClearStage() {
        // A round either sinks one raft or, with none on the water, waits 1.1 s, just past the
        // one-second delay of a replacement. The limit of 50 rounds ends the loop if the boss
        // never comes, and the assertion after it reports that.
        for (int guard = 0; guard < 50 && !L.boss->gameObject().activeSelf(); ++guard) {
            std::vector<Enemy*> active = L.ActivePool();
            if (active.empty())
                f.Seconds(1.1);
            else
                L.Sink(*active.front());
        }
        ASSERT_TRUE(L.boss->gameObject().activeSelf()) << "the boss came";
        L.Sink(*L.boss);
    }
    void WinLevel() {
        // Without this call no enemy would come, and clearing the first stage would run into its
        // round limit.
        game().StartGame();
        // The count is taken once, before the loop. The last IncreaseStage has no stage left to
        // open and ends the level as won.
        const int stages = game().NumberOfStages();
        for (int i = 0; i < stages; ++i) {
            ClearStage();
            game().IncreaseStage();
        }
    }
};

glm::vec3 PointOf(const NavigationManager& area, int index) {
    return area.originalMovementPoints[static_cast<std::size_t>(index)]->position();
}

TEST(LevelFlow, WaitingAfterStartUp) {
    LevelRun run({}, [](SaveState& r) {
        r.numOfCompLevels = 2;
        r.numberOfGems = 12;
        r.numberOfCoins = 340;
        r.greenLevel = 2;
        r.redLevel = 1;
        r.blueLevel = 3;
        r.fanLevel = 4;
        r.towerLevel = 5;
        r.tentLevel = 6;
    });
    LevelScene& L = run.L;
    // The stored number of completed levels is also the zero-based index of the level to play: 2
    // completed means index 2, shown to the player as LEVEL 3.
    EXPECT_EQ(run.game().currentLevel, 2);
    EXPECT_EQ(run.game().currentStage, 0);
    EXPECT_EQ(L.ActiveMap(), 0) << "stage 0's map, and only it";
    EXPECT_TRUE(L.ActivePool().empty());
    EXPECT_FALSE(L.boss->gameObject().activeSelf());
    EXPECT_FALSE(L.raftGenerator->gameObject().activeSelf()) << "spawners wait for the stage";
    EXPECT_FALSE(L.unitGenerator->gameObject().activeSelf());
    EXPECT_EQ(L.raftGenerator->spawnPoints, L.maps[0]->raftPositions);
    EXPECT_EQ(L.unitGenerator->spawnPoints, L.maps[0]->unitPositions);
    EXPECT_EQ(run.game().bossNavigationManager, L.maps[0]->bossManager);
    // A map's first four areas serve ordinary enemies. The fifth is kept for the boss and must not
    // turn up in this list.
    EXPECT_EQ(run.game().originalNavigationManagers,
              (std::vector<NavigationManager*>{L.areas[0][0], L.areas[0][1], L.areas[0][2], L.areas[0][3]}));
    EXPECT_EQ(run.game().originalSpawnPositions, L.maps[0]->spawnPoints);

    EXPECT_EQ(L.u.levelText->text(), "LEVEL 3");
    EXPECT_EQ(L.u.gemsTexts[0]->text(), "12");
    EXPECT_EQ(L.u.coinsText->text(), "340");
    // The default levels have three stages, which selects the three-stage pair of panels.
    EXPECT_EQ(L.u.ui->stageClearPanel, L.u.ui->stageClear3);
    EXPECT_EQ(L.u.ui->stageFailPanel, L.u.ui->stageFail3);
    EXPECT_TRUE(L.u.starterOffer->activeSelf());

    EXPECT_EQ(L.player->greenWeaponLevel, 2);
    EXPECT_EQ(L.player->redWeaponLevel, 1);
    EXPECT_EQ(L.player->blueWeaponLevel, 3);
    EXPECT_EQ(L.player->fanLevel, 4);
    EXPECT_EQ(L.player->towerLevel, 5);
    EXPECT_EQ(L.player->tentLevel, 6);

    run.f.Seconds(3);
    EXPECT_TRUE(L.ActivePool().empty()) << "nothing starts before StartGame";
}

TEST(LevelFlow, TheLevelStartsFromTheStoredRecord) {
    // A change made in memory and never saved does not survive into the level.
    fixtures::LevelScene L;
    fixtures::SceneFixture f([&](engine::Scene& s) { L.Build(s, {}); });
    // Set in memory without a Save, which is why this test builds the scene by hand: LevelRun
    // would store the change. Level 0 below shows that the controller reads the record from the
    // store again when it starts.
    SaveManager::instance->state->numOfCompLevels = 9;
    f.Frames(1);
    EXPECT_EQ(L.game->currentLevel, 0);
    EXPECT_EQ(L.u.levelText->text(), "LEVEL 1");
}

TEST(LevelFlow, FiveStageLevelsUseTheFiveStagePanels) {
    struct Case {
        int stages;
        bool three;
    };
    // Three stages take the smaller panels. Four take the five-stage ones just as five do, so the
    // choice is not an exact match on five.
    for (const Case c : {Case{3, true}, Case{4, false}, Case{5, false}}) {
        LevelScene::Options o;
        o.levels = LevelScene::PlainLevels(c.stages);
        LevelRun run(o);
        EXPECT_EQ(run.L.u.ui->stageClearPanel, c.three ? run.L.u.ui->stageClear3 : run.L.u.ui->stageClear5)
            << c.stages << " stages";
        EXPECT_EQ(run.L.u.ui->stageFailPanel, c.three ? run.L.u.ui->stageFail3 : run.L.u.ui->stageFail5)
            << c.stages << " stages";
    }
}

/// Pool of three rafts, quota of five: three come at once, a replacement a second after each
/// of the first two kills, nobody after the third and fourth, the boss at once after the fifth.
TEST(LevelFlow, StageRunningThenBossPhase) {
    LevelScene::Options o;
    o.levels = LevelScene::PlainLevels();
    // A quota of 5 on map 0, with rafts of two cells and three crew; the checks on the rafts below
    // follow from these numbers.
    o.levels[0].stages[0] = LevelScene::MakeStage(5, 0, 1, 2, 3);
    LevelRun run(o);
    LevelScene& L = run.L;
    GameController& game = run.game();
    game.StartGame();

    EXPECT_TRUE(L.raftGenerator->gameObject().activeSelf());
    EXPECT_TRUE(L.unitGenerator->gameObject().activeSelf());
    EXPECT_EQ(L.raftGenerator->maxNumberOfRafts, 8);
    EXPECT_EQ(L.raftGenerator->Level(), 1);
    EXPECT_EQ(L.raftGenerator->numberOfRaftsSpawned(), 0);
    EXPECT_EQ(L.unitGenerator->maxNumberOfUnits(), 6);
    EXPECT_EQ(L.u.stageNumber->text(), "1/3");
    EXPECT_EQ(L.u.bossBar->fillAmount(), 0.0f);

    // The area nearest the player (the first) is skipped; the others go in list order, each
    // raft to its area's point farthest from the player.
    ASSERT_EQ(L.ActivePool().size(), 3u);
    EXPECT_EQ(game.numberOfActivatedEnemies, 3);
    const std::vector<NavigationManager*>& areas = L.areas[0];
    for (int k = 0; k < 3; ++k) {
        Enemy& e = *L.pool[static_cast<std::size_t>(k)];
        SCOPED_TRACE("raft " + std::to_string(k));
        EXPECT_EQ(e.currentNavigationManager, areas[static_cast<std::size_t>(k + 1)]);
        EXPECT_EQ(e.movementController->currentNavigationManager, e.currentNavigationManager);
        const NavigationManager& area = *areas[static_cast<std::size_t>(k + 1)];
        // The length of a point's position is its distance from the origin, which stands in for
        // the distance to the player. When both are equally far, the first point is expected.
        const float d0 = glm::length(PointOf(area, 0)), d1 = glm::length(PointOf(area, 1));
        EXPECT_EQ(e.transform().position(), PointOf(area, d1 > d0 ? 1 : 0));
        EXPECT_EQ(e.Capacity(), 3) << "two cells of two slots hold the three crew";
        EXPECT_EQ(e.Damage(), 3);
        EXPECT_EQ(e.Health(), 15);
        EXPECT_TRUE(e.IsImportant());
        EXPECT_TRUE(e.raftParts[1]->activeSelf());
        EXPECT_FALSE(e.raftParts[2]->activeSelf());
    }
    // Four areas less the skipped one leave three, and the three rafts have taken them. The next
    // activation therefore has to refill the list first.
    EXPECT_TRUE(game.navigationManagers.empty());

    Enemy* first = L.pool[0];
    L.Sink(*first);
    // The bar shows kills over the quota: 1 / 5 = 0.2 here, and 4 / 5 = 0.8 after the fourth.
    EXPECT_FLOAT_EQ(L.u.bossBar->fillAmount(), 0.2f);
    EXPECT_EQ(L.ActivePool().size(), 2u);
    // The two waits, 0.9 s and then 1.1 s in total, fall on either side of the one-second delay.
    run.f.Seconds(0.9);
    EXPECT_EQ(L.ActivePool().size(), 2u) << "the replacement waits a second";
    run.f.Seconds(0.2);
    ASSERT_EQ(L.ActivePool().size(), 3u);
    // With a pool of three and two rafts still afloat, the beaten one is the only raft free to
    // come back.
    EXPECT_TRUE(first->gameObject().activeSelf()) << "the beaten raft is reused";
    // This is the area skipped at the start for being nearest the player; once the list has been
    // refilled it is handed out like the others.
    EXPECT_EQ(first->currentNavigationManager, areas[0])
        << "the fourth gets the first area of the refilled list";
    EXPECT_EQ(game.numberOfActivatedEnemies, 4);

    L.Sink(*L.pool[1]);
    run.f.Seconds(1.1);
    EXPECT_EQ(game.numberOfActivatedEnemies, 5);
    EXPECT_EQ(L.ActivePool().size(), 3u);

    // The third and fourth kills. Five rafts have been activated by now, so none is replaced and
    // one is left on the water.
    L.Sink(*L.pool[2]);
    L.Sink(*L.pool[0]);
    run.f.Seconds(1.1);
    EXPECT_EQ(L.ActivePool().size(), 1u) << "the quota of activations is used up";
    EXPECT_FLOAT_EQ(L.u.bossBar->fillAmount(), 0.8f);
    EXPECT_FALSE(L.boss->gameObject().activeSelf());
    EXPECT_EQ(game.numberOfBossesActivated, 0);

    // Clearing the record here leaves only the pulse of the boss's arrival for the check below.
    run.f.runtime().services().haptics().ClearRecord();
    Enemy* last = L.ActivePool().front();
    L.Sink(*last);  // the fifth kill: the boss comes at once
    EXPECT_TRUE(L.boss->gameObject().activeSelf());
    // This count, reset when the next stage opens, tells whether the stage's boss has already
    // come.
    EXPECT_EQ(game.numberOfBossesActivated, 1);
    EXPECT_EQ(L.u.bossBar->fillAmount(), 1.0f);
    EXPECT_EQ(L.boss->currentNavigationManager, areas[4]);
    EXPECT_EQ(L.boss->Capacity(), 3);
    EXPECT_EQ(L.boss->Damage(), 3);
    EXPECT_EQ(L.boss->Health(), 15);
    EXPECT_TRUE(L.boss->IsImportant());
    EXPECT_TRUE(L.boss->raftParts[2]->activeSelf());
    EXPECT_FALSE(L.boss->raftParts[3]->activeSelf());
    EXPECT_EQ(run.f.runtime().services().haptics().played(),
              (std::vector<engine::HapticPulse>{engine::HapticPulse::Success}));
    EXPECT_TRUE(L.warningAudio->isPlaying());
    EXPECT_TRUE(L.u.bossBanner->GetTrigger("GoToAppear"));

    // Escorts: the inactive pool rafts, at most two; the raft whose kill brought the boss was
    // still on the water when it reported, so it is not one of them.
    ASSERT_EQ(game.sideEnemies.size(), 2u);
    for (Enemy* escort : game.sideEnemies) {
        EXPECT_NE(escort, last);
        EXPECT_TRUE(escort->gameObject().activeSelf());
        EXPECT_FALSE(escort->IsImportant());
        EXPECT_GE(escort->Damage(), 1);
        EXPECT_LE(escort->Damage(), 2);
    }

    // A second call in the same stage changes nothing.
    const glm::vec3 bossAt = L.boss->transform().position();
    game.CreateBoss();
    EXPECT_EQ(game.sideEnemies.size(), 2u);
    EXPECT_EQ(L.boss->transform().position(), bossAt);
}

TEST(LevelFlow, StageClearedThenTheNextStageOnItsOwnMap) {
    LevelScene::Options o;
    // Two of the four rafts fight. When the second goes down, the other three are idle, yet only
    // two may come as escorts, so this pool size puts the limit to the test.
    o.poolSize = 4;
    o.levels = LevelScene::PlainLevels();
    o.levels[0].stages[0] = LevelScene::MakeStage(2, 0);
    // The second stage plays on map 1 with a quota of one, and its raft has three cells and one
    // crew member. Nearly everything differs from the first stage, so values carried over would
    // show.
    o.levels[0].stages[1] = LevelScene::MakeStage(1, 1, 1, 3, 1);
    LevelRun run(o);
    LevelScene& L = run.L;
    GameController& game = run.game();
    game.StartGame();
    L.Sink(*L.pool[0]);
    L.Sink(*L.pool[1]);
    ASSERT_TRUE(L.boss->gameObject().activeSelf());
    std::vector<Enemy*> escorts = game.sideEnemies;
    ASSERT_EQ(escorts.size(), 2u);
    // The escorts are moved off their resting place so that their return to a local position of
    // zero can be seen.
    for (Enemy* e : escorts) e->transform().SetPosition({3, 0, 3});

    L.Sink(*L.boss);
    EXPECT_TRUE(L.winAudio->isPlaying());
    EXPECT_TRUE(L.u.clear3.panel->gameObject().activeSelf());
    EXPECT_EQ(L.u.clear3.VisibleTrophy(), 0);
    // The stage just cleared is counted: (0 + 1) / 3 comes to 33%.
    EXPECT_EQ(L.u.clear3.chestText->text(), "33%");
    EXPECT_FALSE(L.u.levelPanel->activeSelf());
    EXPECT_TRUE(game.sideEnemies.empty());
    for (Enemy* e : escorts) {
        EXPECT_FALSE(e->gameObject().activeSelf()) << "escorts leave with the boss";
        EXPECT_EQ(e->transform().localPosition(), glm::vec3(0.0f));
        EXPECT_FALSE(e->raftParts[1]->activeSelf());
    }
    EXPECT_TRUE(L.ActivePool().empty());
    EXPECT_EQ(game.currentStage, 0) << "the stage waits for IncreaseStage";

    const glm::vec3 playerAt = L.player->transform().position();
    L.u.clear3.panel->gameObject().SetActive(false);  // the panel's button
    game.IncreaseStage();
    EXPECT_EQ(game.currentStage, 1);
    EXPECT_EQ(L.ActiveMap(), 1);
    EXPECT_EQ(L.raftGenerator->spawnPoints, L.maps[1]->raftPositions);
    EXPECT_EQ(L.unitGenerator->spawnPoints, L.maps[1]->unitPositions);
    EXPECT_EQ(game.bossNavigationManager, L.areas[1][4]);
    EXPECT_EQ(L.u.stageNumber->text(), "2/3");
    EXPECT_EQ(L.u.bossBar->fillAmount(), 0.0f);
    EXPECT_EQ(game.numberOfBossesActivated, 0);
    EXPECT_EQ(game.numberOfDestroyedEnemies, 0);
    // The player is not moved to the new map. The areas are ranked from where the raft already
    // stands, which decides the one skipped below.
    EXPECT_EQ(L.player->transform().position(), playerAt);
    ASSERT_EQ(L.ActivePool().size(), 1u);
    Enemy& next = *L.ActivePool().front();
    // Map 1 lies 200 up the water: its fourth area (at z 140) is the one nearest the player.
    EXPECT_EQ(next.currentNavigationManager, L.areas[1][0]) << "map 1's areas, the nearest one skipped";
    // Of map 1's four areas the fourth is skipped as nearest and the first is in use, so the
    // second and third wait for later rafts.
    EXPECT_EQ(game.navigationManagers, (std::vector<NavigationManager*>{L.areas[1][1], L.areas[1][2]}));
    EXPECT_EQ(next.Capacity(), 1);
    EXPECT_TRUE(next.raftParts[2]->activeSelf()) << "this stage's rafts have three cells";
}

struct WinCase {
    const char* what;
    // A zero-based index, like the stored number it is compared with after the win; the label and
    // the event show it plus one.
    int savedLevel;
    int unlockedBefore;
    int firstRaftLevel;
    int storedLevelAfter;
    int unlockedAfter;
    int unlockShown;  // entry of the unlock panel, -1 for none
    bool chest;
};

TEST(LevelFlow, LevelWonWithAndWithoutAnUnlock) {
    // The rows fit one rule: a kind is unlocked when the raft level of the first stage is above
    // the number already unlocked and no higher than 7. Level 3 with 2 known raises the count to 3
    // and shows entry 2, because the panel counts from zero. Level 8 unlocks nothing, and the
    // chest comes instead. The table has 16 levels, so winning index 15 stores 0.
    const WinCase cases[] = {
        {"a new kind: the unlock panel instead of the chest", 2, 2, 3, 3, 3, 2, false},
        {"the kind is known already: the chest", 2, 3, 3, 3, 3, -1, true},
        {"raft level above the last kind never unlocks", 5, 2, 8, 6, 2, -1, true},
        {"the seventh kind", 6, 6, 7, 7, 7, 6, false},
        {"the last level wraps to the first", 15, 0, 1, 0, 1, 0, false},
        {"level 14 moves on to 15", 14, 7, 7, 15, 7, -1, true},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.what);
        LevelScene::Options o;
        o.levels = LevelScene::PlainLevels();
        // Only the first stage of the played level is changed; its raft level is what the unlock
        // is judged by.
        o.levels[static_cast<std::size_t>(c.savedLevel)].stages[0].raftLevel = c.firstRaftLevel;
        LevelRun run(o, [&](SaveState& r) {
            r.numOfCompLevels = c.savedLevel;
            r.numberOfCardsUnlocked = c.unlockedBefore;
            r.numberOfGems = 40;
            r.minutesSpent = 17;
        });
        EXPECT_EQ(run.L.u.levelText->text(), "LEVEL " + std::to_string(c.savedLevel + 1));
        run.WinLevel();

        const SaveState stored = run.Stored();
        // Comparing the whole record catches a change that was made in memory after the last save,
        // or never saved.
        EXPECT_EQ(stored, run.record()) << "the win is saved";
        EXPECT_EQ(stored.numOfCompLevels, c.storedLevelAfter);
        EXPECT_EQ(stored.numberOfGems, 41) << "one gem per win";
        EXPECT_EQ(stored.numberOfCardsUnlocked, c.unlockedAfter);
        // The stored number moves on at the win while the controller keeps the level it has just
        // played, so the event below still names the right one.
        EXPECT_EQ(run.game().currentLevel, c.savedLevel) << "the level played stays the current one";
        EXPECT_EQ(run.L.u.VisibleUnlock(), c.unlockShown);
        EXPECT_EQ(run.L.u.unlockPanel->gameObject().activeSelf(), c.unlockShown >= 0);
        EXPECT_EQ(run.L.u.endLevelChest->activeSelf(), c.chest);

        const auto events = run.LevelEvents();
        ASSERT_EQ(events.size(), 1u);
        const std::string level = std::to_string(c.savedLevel + 1);
        // The level is one-based and the time is the record's minutesSpent, both sent as text. An
        // unlock adds the place name, and the event is a win either way.
        const engine::EventParameters expected =
            c.unlockShown >= 0 ? engine::EventParameters{{"level", level},
                                                         {"place_name", "opening new object"},
                                                         {"status", "win"},
                                                         {"time", "17"}}
                               : engine::EventParameters{{"level", level}, {"status", "win"}, {"time", "17"}};
        EXPECT_EQ(events[0].parameters, expected);
    }
}

TEST(LevelFlow, ASecondTapAfterTheWinCountsNothingMore) {
    LevelRun run;
    run.WinLevel();
    // WinLevel has already made the call that wins. One more must not raise the level, add a gem
    // or send a second event.
    run.game().IncreaseStage();
    EXPECT_EQ(run.Stored().numOfCompLevels, 1);
    EXPECT_EQ(run.Stored().numberOfGems, 1);
    EXPECT_EQ(run.LevelEvents().size(), 1u);
}

TEST(LevelFlow, ASavedLevelOutsideTheTableIsBroughtIntoIt) {
    struct Case {
        int saved;
        int played;
        int storedAfterTheWin;  // the level after the one played, not after the saved number
    };
    // The saved number wraps around the 16 levels: 16 becomes 0, 20 becomes 4 and 21 becomes 5.
    // For -1 the result must be 15, which a plain C++ remainder would not give, as it keeps the
    // sign. Winning level 15 then wraps once more and stores 0.
    for (const Case c : {Case{16, 0, 1}, Case{20, 4, 5}, Case{21, 5, 6}, Case{-1, 15, 0}}) {
        SCOPED_TRACE(testing::Message() << "saved " << c.saved);
        LevelRun run({}, [&](SaveState& r) { r.numOfCompLevels = c.saved; });
        EXPECT_EQ(run.game().currentLevel, c.played);
        EXPECT_EQ(run.L.u.levelText->text(), "LEVEL " + std::to_string(c.played + 1));
        run.WinLevel();
        EXPECT_EQ(run.Stored().numOfCompLevels, c.storedAfterTheWin);
        int said = 0;
        // The comparison adds 1 for a matching line and 0 otherwise. The total must be 1 for the
        // start and the win together.
        for (const std::string& line : run.f.runtime().services().log().lines())
            said += line.find("outside the level table") != std::string::npos;
        EXPECT_EQ(said, 1);
    }
}

TEST(LevelFlow, PlayerDownWithoutThePanelOrTheSoundSaysSoOnceAndGoesOn) {
    struct Case {
        const char* name;
        bool ui, audio;
        const char* missing;
    };
    for (const Case& c :
         {Case{"NoUi", false, true, "without the stage-fail panel;"},
          Case{"NoSound", true, false, "without the lose sound;"},
          Case{"Neither", false, false, "without the stage-fail panel and the lose sound;"}}) {
        LevelScene::Options o;
        o.levels = LevelScene::PlainLevels(5);
        LevelRun run(o);
        LevelScene& L = run.L;
        GameController& game = run.game();
        game.StartGame();
        // The references are taken away after StartGame, so start-up runs complete and only the
        // handling of the player's defeat meets the gap.
        if (!c.ui) game.uiController = nullptr;
        if (!c.audio) game.loseAudio = nullptr;
        engine::Log& log = run.f.runtime().services().log();
        // Counting starts at this mark, so lines logged during start-up are left out.
        const std::size_t mark = log.lines().size();
        // Two defeats with a revival after each: the report must come once, not once per defeat,
        // and a missing panel or sound must not stop the revival.
        for (int death = 0; death < 2; ++death) {
            L.SinkPlayer();
            game.RevivePlayer();
        }
        int reports = 0;
        for (std::size_t i = mark; i < log.lines().size(); ++i)
            if (log.lines()[i].find("went down") != std::string::npos) {
                ++reports;
                EXPECT_NE(log.lines()[i].find(c.missing), std::string::npos)
                    << c.name << ": " << log.lines()[i];
            }
        EXPECT_EQ(reports, 1) << c.name;
        // The scene keeps its own pointer to the sound, so the check still works after the
        // controller's has been cleared.
        EXPECT_EQ(L.loseAudio->isPlaying(), c.audio) << c.name;
        EXPECT_EQ(L.u.fail5.panel->gameObject().activeSelf(), c.ui) << c.name;
        EXPECT_TRUE(L.player->gameObject().activeSelf()) << c.name << ": revived after each death";
    }
}

TEST(LevelFlow, PlayerDownThenRevivedKeepsTheStage) {
    LevelScene::Options o;
    o.levels = LevelScene::PlainLevels(5);
    o.levels[0].stages[1] = LevelScene::MakeStage(3, 1);
    LevelRun run(o);
    LevelScene& L = run.L;
    GameController& game = run.game();
    game.StartGame();
    run.ClearStage();
    game.IncreaseStage();
    // One kill and the wait for a possible replacement put the stage in mid-course, so the counts
    // taken next differ from those of a fresh stage.
    L.Sink(*L.ActivePool().front());
    run.f.Seconds(1.1);
    const int activated = game.numberOfActivatedEnemies;
    const int destroyed = game.numberOfDestroyedEnemies;
    const std::vector<Enemy*> onWater = L.ActivePool();
    ASSERT_EQ(destroyed, 1);

    L.SinkPlayer();
    EXPECT_TRUE(L.loseAudio->isPlaying());
    EXPECT_TRUE(L.u.fail5.panel->gameObject().activeSelf());
    // Stage 0 was cleared and stage 1 is where the player fell, so the marks read complete,
    // failed, and incomplete for the three stages not reached.
    EXPECT_EQ(L.u.fail5.CheckSprites(),
              (std::vector<std::string>{"complete", "failed", "incomplete", "incomplete", "incomplete"}));
    // The stage being played counts towards the chest even though it was lost: (1 + 1) / 5 = 40%.
    EXPECT_EQ(L.u.fail5.chestText->text(), "40%");
    EXPECT_FALSE(L.player->gameObject().activeSelf());

    run.f.runtime().services().haptics().ClearRecord();
    // Set by hand, because the revival has to clear it whatever state the fight was left in.
    L.player->isInCombat = true;
    game.RevivePlayer();
    EXPECT_TRUE(L.player->gameObject().activeSelf());
    EXPECT_FALSE(L.player->isInCombat);
    EXPECT_EQ(run.f.runtime().services().haptics().played(),
              (std::vector<engine::HapticPulse>{engine::HapticPulse::RigidImpact}));
    EXPECT_EQ(game.currentStage, 1);
    EXPECT_EQ(game.numberOfActivatedEnemies, activated);
    EXPECT_EQ(game.numberOfDestroyedEnemies, destroyed);
    EXPECT_EQ(game.numberOfBossesActivated, 0);
    // The same rafts, in the same order, are still on the water: reviving neither clears the stage
    // nor deals it again.
    EXPECT_EQ(L.ActivePool(), onWater);

    // The stage goes on from where it was.
    for (Enemy* e : onWater) L.Sink(*e);
    // The wait lets a replacement arrive if the quota still allows one. The second pass sinks
    // whatever is afloat then, so that the quota is met and the boss comes.
    run.f.Seconds(1.1);
    for (Enemy* e : L.ActivePool()) L.Sink(*e);
    EXPECT_TRUE(L.boss->gameObject().activeSelf());
}

}  // namespace
