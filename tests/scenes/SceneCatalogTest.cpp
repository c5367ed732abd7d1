// The game's scene list as the front ends see it, the start-up scene's routing, the way out of a
// won level to its tutorial (or on, in a build without that tutorial), and scenes whose data is
// broken.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameScenes.h"
#include "progress/LevelSceneManager.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneCatalog.h"

namespace {

using scenes_test::GameScenes;

}  // namespace

TEST(SceneCatalog, StartsInTheStartupSceneAndKeepsTheDemo) {
    GameScenes game;
    EXPECT_EQ(scenes::StartSceneName(), "Startup");
    // Every scene the routing names, and the demo.
    for (const char* name :
         {"Startup", "Training", "Training 1", "Training 2", "Training 3", "Shop Tutorial", "Level", "Demo"}) {
        EXPECT_TRUE(game.runtime().HasScene(name)) << name;
        EXPECT_NE(scenes::SceneNames().find(name), std::string::npos) << name;
    }
}

TEST(SceneCatalog, TheStartupSceneSendsANewPlayerToTrainingAndOthersToTheLevel) {
    struct Case {
        bool finished;
        const char* next;
    };
    for (const Case c : {Case{false, "Training"}, Case{true, "Level"}}) {
        SCOPED_TRACE(c.next);
        GameScenes game([&](SaveState& s) { s.didFinishTraining = c.finished; });
        ASSERT_TRUE(game.Load("Startup"));
        game.Frames(2);
        EXPECT_EQ(game.runtime().activeSceneName(), c.next);
        // The progress owner lives on across the load, with the analytics services started.
        ASSERT_NE(SaveManager::instance, nullptr);
        EXPECT_EQ(&SaveManager::instance->gameObject().scene(), &game.runtime().persistentScene());
        EXPECT_EQ(SaveManager::instance->state->didFinishTraining, c.finished);
        EXPECT_TRUE(game.runtime().services().attribution().started());
        // A playable scene finds the owner and makes no second one.
        EXPECT_EQ(game.runtime().persistentScene().roots().size(), 1u);
    }
}

TEST(SceneCatalog, AWonLevelLeadsOnceToItsWeaponTutorial) {
    // After the first, fourth and seventh wins the routing asks for the green, blue and red tutorials.
    struct Case {
        int won;
        const char* tutorial;
        bool SaveState::*done;
    };
    const Case cases[] = {{1, "Training 1", &SaveState::didFinishGreenWeaponTutorial},
                          {4, "Training 2", &SaveState::didFinishBlueWeaponTutorial},
                          {7, "Training 3", &SaveState::didFinishRedWeaponTutorial}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorial);
        for (const bool played : {false, true}) {
            SCOPED_TRACE(played);
            GameScenes game([&](SaveState& s) {
                s.didFinishTraining = true;
                s.numOfCompLevels = c.won;
                s.*c.done = played;
            });
            ASSERT_TRUE(game.Load("Level"));
            game.Frames(2);
            const std::uint64_t loads = game.runtime().sceneLoads();
            game.Get<LevelSceneManager>("Canvas/Loading Screen").ShowLoadingScreenNext();
            game.Frames(60);
            EXPECT_EQ(game.runtime().sceneLoads(), loads + 1);
            EXPECT_EQ(game.runtime().activeSceneName(), played ? "Level" : c.tutorial);
            // The tutorial is marked done when it is left, not when it is entered.
            EXPECT_EQ((*SaveManager::instance->state).*c.done, played);
            EXPECT_EQ(SaveManager::instance->state->numOfCompLevels, c.won);
            EXPECT_FALSE(game.log().Contains("there is no scene"));
        }
    }
}

TEST(SceneCatalog, AWonLevelWhoseTutorialIsNotInTheBuildGoesOnToTheNextLevel) {
    // A build that holds the level scene and none of the tutorials.
    engine::Runtime runtime;
    runtime.services().log().SetSink({});
    {
        SaveState state(runtime.services().clock());
        state.didFinishTraining = true;
        state.numOfCompLevels = 1;
        SaveManager::SaveTo(runtime.services().preferences(), state);
    }
    const std::string data = scenes::DataDirectory();
    runtime.RegisterScene(scenes::LevelScene::kName, [data](engine::Scene& s) { scenes::LevelScene::Build(s, data); });
    ASSERT_TRUE(runtime.LoadSceneNow("Level"));
    for (int i = 0; i < 2; ++i) runtime.Frame(1.0 / 60.0);
    const std::uint64_t loads = runtime.sceneLoads();
    runtime.activeScene().Find("Canvas/Loading Screen")->GetComponent<LevelSceneManager>()->ShowLoadingScreenNext();
    for (int i = 0; i < 60; ++i) runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(runtime.sceneLoads(), loads + 1);
    EXPECT_EQ(runtime.activeSceneName(), "Level");
    // The tutorial was not played, so it is not marked done; the record was saved.
    EXPECT_FALSE(SaveManager::instance->state->didFinishGreenWeaponTutorial);
    EXPECT_EQ(SaveManager::instance->state->numOfCompLevels, 1);
    EXPECT_TRUE(runtime.services().log().Contains("there is no scene \"Training 1\""));
}

TEST(SceneCatalog, APlayableSceneWithBrokenDataStaysEmptyAndSaysWhy) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "skiff-broken-scene-data";
    struct Case {
        const char* scene;
        const char* broken;  // the file, in a fresh copy of the data
        const char* text;
    };
    const Case cases[] = {
        {"Level", "levels.xml", "<?xml version=\"1.0\"?>\n<levels>\n  <level>\n"},
        {"Training", "training.xml", "<?xml version=\"1.0\"?>\n<training/>\n"},
        {"Training 2", "training-blue.xml", "<?xml version=\"1.0\"?>\n<training weapon=\"blue\"/>\n"},
        {"Shop Tutorial", "chests.xml", "<?xml version=\"1.0\"?>\n<chests>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        std::filesystem::remove_all(dir);
        std::filesystem::copy(scenes::DataDirectory(), dir, std::filesystem::copy_options::recursive);
        std::ofstream(dir / c.broken) << c.text;
        engine::Runtime runtime;
        runtime.services().log().SetSink({});
        scenes::RegisterAllScenes(runtime, dir.string());
        ASSERT_TRUE(runtime.LoadSceneNow(c.scene));
        EXPECT_EQ(runtime.activeScene().objectCount(), 0u);
        const std::string file = (dir / c.broken).string();
        EXPECT_TRUE(runtime.services().log().Contains(std::string(c.scene) + ": the scene data does not read"));
        EXPECT_TRUE(runtime.services().log().Contains(file + ":")) << file;
        for (int i = 0; i < 10; ++i) runtime.Frame(1.0 / 60.0);
    }
    std::filesystem::remove_all(dir);
}
