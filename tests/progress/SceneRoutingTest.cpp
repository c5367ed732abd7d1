/*
 * Drives scene changes on a small test runtime and checks which scene comes next, what is saved on
 * the way out and what is reported. Game registers the tutorials and the level by name, and each
 * scene builder refills the manager and dummy pointers, so a test loads a scene, runs a frame and
 * then acts through them. Progress exists twice: the live record, kept across loads, and the text
 * in the preference store. Tests change the live one and then decode the stored one to see whether
 * leaving saved it. A load through the loading screen takes many frames, so tests wait for it
 * before looking at the new scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/AnalyticsJournal.h"
#include "fixtures/SceneFixture.h"
#include "progress/AwakeSceneLoader.h"
#include "progress/Dummy.h"
#include "progress/Helper.h"
#include "progress/LevelScene.h"

namespace {

using fixtures::LevelScene;

// Scenes are found by name, so these must match the names the routing asks for. All five share one
// builder below.
const char* const kTutorials[] = {"Training", "Training 1", "Training 2", "Training 3", "Shop Tutorial"};

/// The game's scenes: a start-up scene (routing on, or only the progress owner), the tutorials
/// with their loading screens, and the level scene.
struct Game {
    // Null until the level scene is loaded, and null again in a tutorial.
    std::unique_ptr<LevelScene> level;     // the level scene currently loaded
    // Null until the first registered scene is built, because the start-up scene does not set it.
    // Each later load points it at the new scene's screen.
    LevelSceneManager* manager = nullptr;  // the loading screen of the current scene
    Dummy* dummy = nullptr;
    // Declared last, so it is built after the pointers that its scene builders write to, and
    // destroyed before them.
    fixtures::SceneFixture f;

    // Without route nothing leaves the start-up scene by itself, and the test loads the scene it
    // wants. With route the router picks the first scene.
    explicit Game(bool route, engine::RuntimeOptions options = {})
        : f(
              [route](engine::Scene& s) {
                  // The progress owner first: it leaves for the kept objects as it wakes, and the
                  // router after it must still run.
                  s.CreateObject("SaveManager").AddComponent<SaveManager>();
                  if (route) s.CreateObject("Router").AddComponent<AwakeSceneLoader>();
              },
              std::move(options)) {
        engine::Runtime& rt = f.runtime();
        for (const char* name : kTutorials)
            rt.RegisterScene(name, [this](engine::Scene& s) {
                // A tutorial has no level, so the fixture of the scene being left must not linger.
                level.reset();
                manager = &fixtures::BuildLoadingScreen(s);
                dummy = &s.CreateObject("Restart").AddComponent<Dummy>();
            });
        rt.RegisterScene("Level", [this](engine::Scene& s) {
            // Every load makes a new fixture, so a reference to the previous LevelScene dangles
            // after a reload. Go through level again instead.
            level = std::make_unique<LevelScene>();
            LevelScene::Options o;
            // The progress owner from the start-up scene survives loads, so the level must not
            // bring a second one.
            o.withSaveManager = false;
            level->Build(s, o);
            manager = level->sceneManager;
            dummy = &s.CreateObject("Restart").AddComponent<Dummy>();
        });
    }
    engine::Runtime& rt() { return f.runtime(); }
    // The live record. A change here reaches the store only with the next save. The instance is
    // static, so a test keeps one Game alive at a time.
    SaveState& record() { return *SaveManager::instance->state; }
    // Decodes the store's text anew on each call. When that fails, the test is marked failed but
    // goes on with a fresh record instead of dereferencing an empty result.
    SaveState Stored() {
        engine::Services& sv = rt().services();
        auto stored =
            Helper::Deserialize<SaveState>(sv.preferences().GetString(SaveManager::kSaveKey), sv.clock());
        EXPECT_TRUE(stored);
        return stored ? *stored : SaveState(sv.clock());
    }
    /// Runs frames until a scene load took place (at most two seconds); false if none did.
    bool UntilLoaded() {
        // The load counter is compared and not the scene name, because going from Level to Level
        // leaves the name as it was.
        const auto loads = rt().sceneLoads();
        for (int i = 0; i < 120 && rt().sceneLoads() == loads; ++i) f.Frames(1);
        if (rt().sceneLoads() == loads) return false;
        f.Frames(1);  // the new scene's first frame
        return true;
    }
    /// Leaves the current scene through its loading screen.
    std::string Leave() {
        // Needs a registered scene to be loaded, or manager is null. After the wait manager
        // already belongs to the next scene, so calls can follow one another.
        manager->ShowLoadingScreenNext();
        EXPECT_TRUE(UntilLoaded());
        return rt().activeSceneName();
    }
};

// One way out of a scene: the progress on entry and the scene expected next. The training and shop
// flags are not set by a case and keep their fresh values.
struct RouteCase {
    const char* from;
    int completedLevels;
    bool green, blue, red;  // tutorials done before
    const char* next;
    // A pointer to member lets one assignment below set whichever flag the case names.
    bool SaveState::*marked;  // the flag set on the way out, or null
};

TEST(SceneRouting, LeavingAScenePicksTheNextAndSavesFirst) {
    // From the level, the table expects a weapon tutorial at 1, 4 and 7 completed levels, and only
    // while that tutorial's own flag is clear. Other flags do not count: at 7 levels with red done
    // but green missing, the level follows.
    const RouteCase cases[] = {
        {"Training", 0, false, false, false, "Level", &SaveState::didFinishTraining},
        {"Shop Tutorial", 1, true, false, false, "Level", &SaveState::didFinishShopTutorial},
        {"Training 1", 1, false, false, false, "Shop Tutorial", &SaveState::didFinishGreenWeaponTutorial},
        {"Training 2", 4, true, false, false, "Level", &SaveState::didFinishBlueWeaponTutorial},
        {"Training 3", 7, true, true, false, "Level", &SaveState::didFinishRedWeaponTutorial},
        {"Level", 1, false, false, false, "Training 1", nullptr},
        {"Level", 1, true, false, false, "Level", nullptr},
        {"Level", 4, true, false, false, "Training 2", nullptr},
        {"Level", 4, true, true, false, "Level", nullptr},
        {"Level", 7, true, true, false, "Training 3", nullptr},
        {"Level", 7, false, true, true, "Level", nullptr},
        {"Level", 2, false, false, false, "Level", nullptr},
        {"Level", 0, false, false, false, "Level", nullptr},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " after " + std::to_string(c.completedLevels) + " levels");
        Game g(false);
        // Used again after the load, which relies on the SaveManager and its record being kept
        // across scenes.
        SaveState& r = g.record();
        r.numOfCompLevels = c.completedLevels;
        r.didFinishGreenWeaponTutorial = c.green;
        r.didFinishBlueWeaponTutorial = c.blue;
        r.didFinishRedWeaponTutorial = c.red;
        // Stores the prepared state, so the coins and the marked flag are all that the way out
        // still has to add.
        SaveManager::instance->Save();
        ASSERT_TRUE(g.rt().LoadSceneNow(c.from));
        g.f.Frames(1);
        r.numberOfCoins = 77;  // in memory only, until the way out saves it
        // A copy, because the record itself changes while the scene is left.
        SaveState expected = r;
        if (c.marked) expected.*c.marked = true;

        EXPECT_EQ(g.Leave(), c.next);
        const SaveState stored = g.Stored();
        EXPECT_EQ(stored, expected) << "the record is saved, with the tutorial marked, before the load";
        EXPECT_EQ(g.record(), expected);
    }
}

TEST(SceneRouting, TheLoadingScreenHidesTheJoystickAndIndicators) {
    Game g(false);
    ASSERT_TRUE(g.rt().LoadSceneNow("Level"));
    g.f.Frames(1);
    LevelScene& L = *g.level;
    L.sceneManager->ShowLoadingScreenNext();
    // No frame has run since the call, so both must go off at once, while the old scene is still
    // active.
    EXPECT_FALSE(L.u.joystick->activeSelf());
    EXPECT_FALSE(L.u.arrows->activeSelf());
    EXPECT_EQ(g.rt().activeSceneName(), "Level");
    EXPECT_TRUE(g.UntilLoaded()) << "the loading screen's clip loads the next scene";
}

TEST(SceneRouting, StartUpGoesToTrainingUntilItIsFinished) {
    struct Case {
        bool stored;  // a record exists in the store
        bool finished;
        const char* first;
    };
    for (const Case c :
         {Case{false, false, "Training"}, Case{true, false, "Training"}, Case{true, true, "Level"}}) {
        engine::RuntimeOptions o;
        Game g(true, o);
        // The router runs before the first frame; prepare the store before that.
        if (c.stored) {
            g.record().didFinishTraining = c.finished;
            SaveManager::instance->Save();
        } else {
            // Removes the key itself, since having no record at all is the case here. The last
            // check expects start-up to have written one.
            g.rt().services().preferences().DeleteKey(SaveManager::kSaveKey);
        }
        EXPECT_TRUE(g.UntilLoaded());
        EXPECT_EQ(g.rt().activeSceneName(), c.first) << "stored " << c.stored << ", finished " << c.finished;
        EXPECT_TRUE(g.rt().services().preferences().HasKey(SaveManager::kSaveKey))
            << "a fresh record is kept";
    }
}

TEST(SceneRouting, AFinishedTrainingIsRememberedByTheNextStart) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "skiff-routing-first-run";
    // Leftovers of an aborted run could hold a finished training and send the first start to the
    // level.
    std::filesystem::remove_all(dir);
    engine::RuntimeOptions o;
    o.services.dataDir = dir;
    {
        // The block ends the first game before the second opens the same directory, as two starts
        // of the program would.
        Game first(true, o);
        ASSERT_TRUE(first.UntilLoaded());
        ASSERT_EQ(first.rt().activeSceneName(), "Training");
        EXPECT_EQ(first.Leave(), "Level");
        EXPECT_TRUE(first.Stored().didFinishTraining);
    }
    {
        Game next(true, o);
        ASSERT_TRUE(next.UntilLoaded());
        EXPECT_EQ(next.rt().activeSceneName(), "Level");
    }
    std::filesystem::remove_all(dir);
}

TEST(SceneRouting, WinningTheFirstLevelPassesThroughTheGreenAndShopTutorials) {
    Game g(false);
    ASSERT_TRUE(g.rt().LoadSceneNow("Level"));
    g.f.Frames(1);
    GameController& game = *g.level->game;
    game.StartGame();
    // Three stages complete the level. In each, enemies are sunk until the boss appears, then the
    // boss is sunk and the stage advances, which leaves the stored counter at 1.
    for (int stage = 0; stage < 3; ++stage) {
        while (!g.level->boss->gameObject().activeSelf()) g.level->Sink(*g.level->ActivePool().front());
        g.level->Sink(*g.level->boss);
        game.IncreaseStage();
    }
    ASSERT_EQ(g.Stored().numOfCompLevels, 1);
    EXPECT_EQ(g.Leave(), "Training 1");
    EXPECT_EQ(g.Leave(), "Shop Tutorial");
    EXPECT_EQ(g.Leave(), "Level");
    // Read through g.level again, because the reference taken above belongs to the scene that was
    // left.
    EXPECT_EQ(g.level->game->currentLevel, 1) << "the next level, from the saved counter";
    const SaveState stored = g.Stored();
    EXPECT_TRUE(stored.didFinishGreenWeaponTutorial);
    EXPECT_TRUE(stored.didFinishShopTutorial);
    EXPECT_FALSE(stored.didFinishBlueWeaponTutorial);
    // Back in the level scene with the counter at 1 and the green tutorial done: the level again.
    EXPECT_EQ(g.Leave(), "Level");
}

TEST(SceneRouting, RestartAfterALossReportsItSavesAndBeginsAtStageZero) {
    Game g(false);
    g.record().numOfCompLevels = 2;
    g.record().minutesSpent = 33;
    SaveManager::instance->Save();
    ASSERT_TRUE(g.rt().LoadSceneNow("Level"));
    g.f.Frames(1);
    GameController& game = *g.level->game;
    game.StartGame();
    while (!g.level->boss->gameObject().activeSelf()) g.level->Sink(*g.level->ActivePool().front());
    g.level->Sink(*g.level->boss);
    game.IncreaseStage();
    // The raft must be past stage 0 here, or finding stage 0 after the reload would prove nothing.
    ASSERT_EQ(game.currentStage, 1);
    g.level->SinkPlayer();
    g.record().numberOfGems = 5;  // say, an advert chest opened during the level

    g.level->sceneManager->ShowLoadingScreenReload();
    // Looked up before another frame runs: the call itself makes the report, not the load that
    // follows.
    const auto events = g.rt().services().analytics().Find("install-attribution", "progress");
    ASSERT_EQ(events.size(), 1u);
    // Levels are reported counting from one, so 2 completed levels give "3". The time is the 33
    // minutes set above.
    EXPECT_EQ(events[0].parameters,
              (engine::EventParameters{{"level", "3"}, {"status", "lose"}, {"time", "33"}}));

    ASSERT_TRUE(g.UntilLoaded());
    EXPECT_EQ(g.rt().activeSceneName(), "Level");
    EXPECT_EQ(g.Stored().numberOfGems, 5) << "saved before the reload";
    EXPECT_EQ(g.level->game->currentLevel, 2);
    EXPECT_EQ(g.level->game->currentStage, 0);
    EXPECT_EQ(g.level->ActiveMap(), 0);
}

TEST(SceneRouting, ReloadSavesButThePlainRestartDoesNot) {
    struct Case {
        const char* what;
        // Takes the Game, because manager and dummy get their values only once the scene is
        // loaded.
        std::function<void(Game&)> reload;
        bool saved;
    };
    const Case cases[] = {
        {"ReloadScene", [](Game& g) { g.manager->ReloadScene(); }, true},
        {"ReloadLevel of Dummy", [](Game& g) { g.dummy->ReloadLevel(); }, false},
    };
    for (const char* scene : {"Training 2", "Level"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " in " + scene);
            Game g(false);
            ASSERT_TRUE(g.rt().LoadSceneNow(scene));
            g.f.Frames(1);
            const auto loads = g.rt().sceneLoads();
            g.record().numberOfCoins = 999;
            c.reload(g);
            // One frame is enough, since neither way waits for the loading screen's clip.
            g.f.Frames(1);
            EXPECT_EQ(g.rt().sceneLoads(), loads + 1);
            EXPECT_EQ(g.rt().activeSceneName(), scene);
            // The 999 coins were set in memory only, so they are in the store exactly when the
            // reload saved.
            EXPECT_EQ(g.Stored().numberOfCoins == 999, c.saved);
        }
    }
}

}  // namespace

namespace {

// A tutorial has no level that could be lost. The restart must still reload the scene, but send no
// progress event and leave a line in the log instead.
TEST(SceneRouting, ARestartInATutorialReloadsWithoutALevelToReport) {
    Game g(false);
    ASSERT_TRUE(g.rt().LoadSceneNow("Training"));
    g.f.Frames(1);
    g.manager->ShowLoadingScreenReload();
    ASSERT_TRUE(g.UntilLoaded());
    EXPECT_EQ(g.rt().activeSceneName(), "Training");
    EXPECT_TRUE(g.rt().services().analytics().Find("install-attribution", "progress").empty());
    EXPECT_TRUE(g.rt().services().log().Contains("the lost level is not reported"));
}

}  // namespace
