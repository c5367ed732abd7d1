/*
 * Runs the engine frame by frame and checks how play time is counted, reported and saved. TimerRun
 * loads a scene that makes the progress owner, then steps time in sixtieths of a second; the tests
 * read the results from the analytics records, the live SaveManager state and the preference
 * store. Whole minutes go into the progress record, while the part minute lives in the Timer's
 * secondsCounter.
 */
#include "meta/Timer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "progress/SaveManager.h"
#include "scenes/StartupScene.h"

namespace {

// A run with the play-time counter where the game keeps it: beside the progress owner that the
// start-up scene (or a playable scene started on its own) makes once per run.
struct TimerRun {
    engine::Runtime runtime;
    TimerRun() {
        runtime.services().log().SetSink({});
        runtime.RegisterScene("Plain", [](engine::Scene& s) { scenes::StartupScene::EnsureSaveManager(s); });
        runtime.LoadSceneNow("Plain");
    }
    // Rounds to the nearest whole frame: 1.05 seconds is 63 frames, so 59.0 and 1.05 seconds
    // together make 3603 frames, three past the minute.
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60.0 + 0.5); i < n; ++i) runtime.Frame(1.0 / 60.0);
    }
    std::vector<std::string> Times() {
        std::vector<std::string> out;
        for (const auto& e : runtime.services().analytics().Find("attribution", std::string(Timer::kPlayTimeToken)))
            for (const auto& p : e.parameters)
                if (p.first == "time") out.push_back(p.second);
        return out;
    }
    Timer& timer() {
        Timer* t = nullptr;
        for (engine::GameObject* o : runtime.persistentScene().roots())
            if (!t) t = o->GetComponentInChildren<Timer>(true);
        return *t;
    }
    // Loads a fresh record from the preferences and not the live one, so it shows what has been
    // saved, not what is merely counted.
    int Stored() {
        return SaveManager::LoadFrom(runtime.services().preferences(), runtime.services().clock(),
                                     runtime.services().log())
            ->minutesSpent;
    }
};

TEST(PlayTime, CountsAMinuteEverySixtySecondsAndReportsEach) {
    TimerRun run;
    run.Seconds(59.0);
    EXPECT_TRUE(run.Times().empty());
    run.Seconds(1.05);
    EXPECT_EQ(run.Times(), std::vector<std::string>{"1"});
    run.Seconds(60.0);
    EXPECT_EQ(run.Times(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(SaveManager::instance->state->minutesSpent, 2);
}

TEST(PlayTime, APauseSavesAndStopsTheCountAndItsPartMinuteCarriesOver) {
    TimerRun run;
    run.Seconds(30.5);  // the counter stands at 30
    run.runtime.SetApplicationPaused(true);
    // The record holds whole minutes, so the save made at 30 seconds stores 0.
    EXPECT_EQ(run.Stored(), 0);
    run.Seconds(120.0);
    EXPECT_TRUE(run.Times().empty()) << "nothing counts while paused";
    EXPECT_EQ(run.timer().secondsCounter, 30);
    run.runtime.SetApplicationPaused(false);
    run.runtime.SetApplicationFocus(true);  // the counting starts again, its first pass at once
    EXPECT_EQ(run.timer().secondsCounter, 31);
    // The counter goes from 31 to 59 in these 28.5 seconds, one short of a minute, and the next
    // second brings the 60th.
    run.Seconds(28.5);
    EXPECT_TRUE(run.Times().empty());
    run.Seconds(1.0);
    EXPECT_EQ(run.Times(), std::vector<std::string>{"1"}) << "29 seconds after the counting restarts";
    run.runtime.SetApplicationPaused(true);
    EXPECT_EQ(run.Stored(), 1) << "every pause saves";
}

TEST(PlayTime, ThereIsOneCounterPerRunAcrossSceneLoads) {
    TimerRun run;
    // The scene's builder calls EnsureSaveManager again on both of these loads; a second Timer
    // would report the minute a second time.
    run.runtime.LoadSceneNow("Plain");
    run.runtime.LoadSceneNow("Plain");
    int timers = 0;
    for (engine::GameObject* o : run.runtime.persistentScene().roots())
        if (o->GetComponentInChildren<Timer>(true)) ++timers;
    EXPECT_EQ(timers, 1);
    run.Seconds(60.05);
    EXPECT_EQ(run.Times(), std::vector<std::string>{"1"}) << "one count, not one per load";
}

}  // namespace
