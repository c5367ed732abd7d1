/*
 * Plays long stretches of the game with the autopilot and checks what they leave behind: printed
 * lines, analytics events and the saved record. The first and last tests start the program with a
 * seed and a data folder, then read its output and files. The middle one drives a runtime inside
 * the test process, so it can also look at the live save state and the pilot's tally.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "engine/AnalyticsJournal.h"
#include "engine/Runtime.h"
#include "fixtures/ProgramRun.h"
#include "progress/SaveManager.h"
#include "scenes/SceneCatalog.h"
#include "tutorial/TutorialController.h"

namespace {

using fixtures::FreshDir;
using fixtures::ProgramRun;
using fixtures::RunProgram;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// search in the tests, not as an exception here.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(AutopilotProgram, TheSameSeedPlaysTheSameRunAndLeavesTheSameRecord) {
    // Each run has its own data folder, so that none can pick up the record another has saved.
    const std::string a = FreshDir("autopilot-a"), b = FreshDir("autopilot-b"), c = FreshDir("autopilot-c");
    // Four minutes of game time: the training and the first stages of the first level.
    const std::string args = "--headless --autopilot --seconds 240 --seed 11 --data-dir ";
    const ProgramRun first = RunProgram(args + a);
    const ProgramRun second = RunProgram(args + b);
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(first.out, second.out);
    const std::string record = ReadFile(a + "/preferences.xml");
    // The flag is stored with escaped angle brackets, hence the entities in the search text.
    // Finding it also proves that the record is not empty, without which two missing files would
    // pass the comparison below as equal.
    EXPECT_NE(record.find("didFinishTraining&gt;true&lt;"), std::string::npos) << "the record was saved:\n"
                                                                               << record;
    EXPECT_EQ(record, ReadFile(b + "/preferences.xml"));
    // The run is the seed's own: another seed plays another game.
    const ProgramRun other = RunProgram("--headless --autopilot --seconds 240 --seed 12 --data-dir " + c);
    ASSERT_EQ(other.status, 0);
    EXPECT_NE(first.out, other.out);
    // Each line is searched for from the beginning of the output, so this shows that it was
    // printed, not in which order.
    for (const char* line :
         {"scene loaded: Training", "enemy destroyed: Boss Raft (boss)", "scene loaded: Level",
          "stage started: level 1, stage 1/", "enemy destroyed: Enemy Raft", "autopilot: "})
        EXPECT_NE(first.out.find(line), std::string::npos) << line << "\n" << first.out;
}

TEST(Autopilot, PlaysTheTrainingAndTheFirstLevelToTheirWins) {
    engine::RuntimeOptions options;
    options.services.seed = 3;
    options.services.simulatedClock = true;
    engine::Runtime runtime(options);
    runtime.services().log().SetSink({});
    std::vector<std::string> lines;
    // The lines are copied into strings because a string_view owns nothing and the list is read
    // long after the call that delivered it.
    runtime.events().SetListener([&](std::string_view line) { lines.emplace_back(line); });
    scenes::RegisterAllScenes(runtime);
    ASSERT_TRUE(runtime.LoadSceneNow(scenes::StartSceneName()));
    app::Autopilot pilot(runtime);
    auto won = [&] {
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        for (const std::string& l : lines)
            if (l.rfind("level won: level 1", 0) == 0) return true;
        return false;
    };
    // Half an hour of game time is far more than both take.
    for (int frame = 0; frame < 60 * 1800 && !won(); ++frame) {
        // The pilot steps ahead of each frame of 1/60 s. The bound of 60 × 1800 comes to 108,000
        // frames, and the loop ends earlier once the win line has arrived.
        pilot.Step();
        runtime.Frame(1.0 / 60.0);
    }
    ASSERT_TRUE(won()) << "after " << runtime.time().time() << " s, " << lines.size() << " events";

    // The training's steps in their order: a piece, a unit, the enemy, the boss.
    std::vector<std::string> steps;
    // The first two parameter values are joined into texts such as "1 collected_raft". at() throws
    // when a record has fewer, so a malformed event fails the test and is not read past its end.
    for (const engine::AnalyticsRecord& r :
         runtime.services().analytics().Find("attribution", TutorialController::kTutorialEventToken))
        steps.push_back(r.parameters.at(0).second + " " + r.parameters.at(1).second);
    EXPECT_EQ(steps, (std::vector<std::string>{"1 collected_raft", "2 collected_unit", "3 defeated_enemy",
                                               "4 defeated_boss"}));
    ASSERT_NE(SaveManager::instance, nullptr);
    EXPECT_TRUE(SaveManager::instance->state->didFinishTraining);
    EXPECT_EQ(SaveManager::instance->state->numOfCompLevels, 1);
    // It left the training through its win panel, and never took the skip.
    EXPECT_TRUE(runtime.services().analytics().Find("install-attribution", "tutorial").empty());
    EXPECT_GT(pilot.tally().fightsPicked, 0);
}

// A new player's whole route through the tutorials, as the seeded program plays it from a fresh
// data folder: the scenes in their order, each tutorial's events, and the record's four marks.
TEST(AutopilotProgram, ANewPlayerMeetsEveryTutorialOnTheWayThroughEightLevels) {
    const std::string dir = FreshDir("route");
    const ProgramRun run = RunProgram("--headless --autopilot --levels 8 --seed 1 --data-dir " + dir);
    ASSERT_EQ(run.status, 0) << run.out;
    std::vector<std::string> scenes;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (const std::size_t at = line.find("scene loaded: "); at != std::string::npos)
            scenes.push_back(line.substr(at + 14));
    EXPECT_EQ(scenes, (std::vector<std::string>{"Startup", "Training", "Level", "Training 1", "Shop Tutorial",
                                                "Level", "Level", "Level", "Training 2", "Level", "Level", "Level",
                                                "Training 3", "Level", "Level"}));

    // Every tutorial's steps, in the order they were played.
    std::vector<std::string> steps;
    std::istringstream events(ReadFile(dir + "/analytics.jsonl"));
    for (std::string line; std::getline(events, line);) {
        const std::size_t at = line.find("\"step_name\":\"");
        if (at == std::string::npos) continue;
        // The search text is 13 characters long, so the value begins at at + 13 and runs up to the
        // next quote; the length is that quote's position less the start.
        steps.push_back(line.substr(at + 13, line.find('"', at + 13) - at - 13));
    }
    // The list grows to 18 steps: four from the training, four for each of the three colours, and
    // the two shop steps that follow green.
    std::vector<std::string> expected{"collected_raft", "collected_unit", "defeated_enemy", "defeated_boss"};
    for (const char* colour : {"green", "blue", "red"}) {
        expected.push_back("collected_" + std::string(colour) + "_weapon_raft");
        for (const char* step : {"collected_unit", "defeated_enemy", "defeated_boss"}) expected.push_back(step);
        if (std::string(colour) == "green")
            for (const char* step : {"opened_chest", "upgrade_card"}) expected.push_back(step);
    }
    EXPECT_EQ(steps, expected);

    const std::string record = ReadFile(dir + "/preferences.xml");
    for (const char* flag : {"didFinishTraining", "didFinishShopTutorial", "didFinishGreenWeaponTutorial",
                             "didFinishBlueWeaponTutorial", "didFinishRedWeaponTutorial"})
        EXPECT_NE(record.find(std::string(flag) + "&gt;true&lt;"), std::string::npos) << flag << "\n" << record;
}

}  // namespace
