/*
 * Plays the training level from its first screen to the win panel and checks the step reached, the
 * screen covering play, the events reported and the save written. The tests drive a TrainingScene
 * with player-like actions: collecting a piece, picking up crew, touching or beating a raft,
 * clicking a button. PlayTo brings a scene to a given step, and the two joystick helpers check
 * that the stick goes while a screen is up and returns once it closes. Step events are compared as
 * whole lists, so an extra, lost or reordered report fails. The last test builds a small shop
 * scene of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/AnalyticsJournal.h"
#include "fixtures/SceneFixture.h"
#include "progress/Helper.h"
#include "tutorial/TrainingScene.h"

namespace {

using tutorial_test::EnemyRig;
using tutorial_test::Screen;
using tutorial_test::TrainingScene;

// Builds the text that entries of StepEvents() are compared with: StepEvent(1, "collected_raft",
// 7) gives "step=1,step_name=collected_raft,time=7". Whole strings are compared, so the order of
// the fields and the commas matter.
std::string StepEvent(int step, const char* name, int minutes) {
    return "step=" + std::to_string(step) + ",step_name=" + name + ",time=" + std::to_string(minutes);
}

// Reads the save back from the preferences rather than from the live record, so a test can tell
// what was really written. A save that can't be read is reported by a non-fatal EXPECT, because
// ASSERT needs a void function, and a fresh SaveState is returned so that the caller can go on.
SaveState Stored(TrainingScene& t) {
    engine::Services& sv = t.runtime().services();
    auto stored =
        Helper::Deserialize<SaveState>(sv.preferences().GetString(SaveManager::kSaveKey), sv.clock());
    EXPECT_TRUE(stored);
    return stored ? *stored : SaveState(sv.clock());
}

/// The training played up to (and including) step `last`, closing each screen as it comes.
void PlayTo(TrainingScene& t, int last) {
    if (t.screen(1).shown()) t.screen(1).close->Click();
    // The blocks build on each other: last = 3 runs the first three in order, while last = 0 only
    // closes the first screen. Each step needs the one before it, so the order can't change.
    if (last >= 1) {
        t.CollectPiece();
        t.screen(2).close->Click();
    }
    if (last >= 2) {
        t.PickUpUnit();
        t.screen(3).close->Click();
    }
    if (last >= 3) {
        // A failing ASSERT leaves PlayTo but not the test that called it. The failure is recorded,
        // and the caller runs on from whatever step was reached.
        ASSERT_TRUE(t.Beat(t.enemy));
        t.screen(4).close->Click();
    }
    if (last >= 4) {
        // The fourth step opens the win panel instead of a numbered screen, so there is nothing to
        // close and the panel is left up for the caller.
        ASSERT_TRUE(t.Beat(t.boss));
    }
    ASSERT_EQ(t.controller->currentStep, last);
}

/// The stick taken away: hidden, at rest, deaf to a finger, and the raft no longer steered.
void ExpectJoystickAway(TrainingScene& t) {
    EXPECT_FALSE(t.joystickObject->activeInHierarchy());
    EXPECT_EQ(t.joystick->Direction(), glm::vec2(0.0f));
    EXPECT_FALSE(t.joystick->isPressed());
    // Pushes the stick as a finger would while it is hidden. The frames that follow would set the
    // raft moving if this input got through.
    t.joystick->SetInput({0.0f, 1.0f});
    EXPECT_FALSE(t.joystick->isPressed()) << "a hidden stick takes no input";
    t.Frames(2);
    EXPECT_EQ(glm::length(t.raft().body->velocity()), 0.0f) << "the raft stops steering";
}

/// The stick back and working.
void ExpectJoystickBack(TrainingScene& t) {
    EXPECT_TRUE(t.joystickObject->activeInHierarchy());
    // The input is left in place afterwards, so the raft is still under way when the caller
    // continues.
    t.joystick->SetInput({0.1f, 0.0f});
    EXPECT_TRUE(t.joystick->isPressed());
    t.Frames(2);
    EXPECT_GT(glm::length(t.raft().body->velocity()), 0.0f) << "the raft steers again";
}

TEST(TrainingTutorial, EachStepShowsItsScreenAtItsGameEvent) {
    TrainingScene t;
    // Set before any step is reached, so that the time field of the expected events is 7 and can't
    // be mistaken for an unset 0.
    t.record().minutesSpent = 7;

    // The scene opens on the first screen, the stick away under it.
    ASSERT_TRUE(t.screen(1).shown());
    EXPECT_EQ(t.screen(1).text->text(), TutorialScreen::kTrainingMessages[0]);
    for (int n = 2; n <= 4; ++n) EXPECT_FALSE(t.screen(n).shown()) << "screen " << n;
    EXPECT_FALSE(t.winPanel->activeInHierarchy());
    EXPECT_FALSE(t.enemy.onWater());
    EXPECT_FALSE(t.boss.onWater());
    ExpectJoystickAway(t);
    ASSERT_TRUE(t.screen(1).close->Click());
    EXPECT_FALSE(t.screen(1).shown());
    ExpectJoystickBack(t);

    struct StepCase {
        const char* event;
        std::function<void()> play;    // the game event, as the player brings it about
        int screen;                    // the screen that opens (0: the win panel)
        std::function<void()> expect;  // what else the step brought
    };
    // One scene carries all four steps, because each can only follow the one before. The lambdas
    // hold t by reference and run later, from the loop below; an ASSERT that fails inside one
    // leaves that lambda, not the test.
    const StepCase steps[] = {
        {"a floating piece is collected", [&] { t.CollectPiece(); }, 2,
         [&] { EXPECT_EQ(t.raft().ActiveCells(), 2) << "the piece joined the raft"; }},
        {"a floating crew member is picked up", [&] { t.PickUpUnit(); }, 3,
         [&] {
             EXPECT_EQ(t.raft().player->capacity, 2) << "the crew member came aboard";
             ASSERT_TRUE(t.enemy.onWater());
             EXPECT_EQ(t.enemy.activeCells(), 1);
             EXPECT_EQ(t.enemy.crewOnDeck(), 1);
             EXPECT_EQ(t.enemy.enemy->Health(), 5);
             EXPECT_FALSE(t.boss.onWater());
         }},
        {"the enemy raft is beaten",
         [&] {
             // Contact and defeat are checked apart: touching the raft must start the fight and
             // leave the step at 2, and only Beat() may move it on to 3.
             t.Touch(t.enemy);
             EXPECT_TRUE(t.raft().player->isInCombat) << "the contact starts a fight";
             EXPECT_TRUE(t.enemy.enemy->isInCombat);
             EXPECT_EQ(t.controller->currentStep, 2) << "the step waits for the enemy to be beaten";
             EXPECT_FALSE(t.screen(4).shown());
             ASSERT_TRUE(t.Beat(t.enemy));
         },
         4,
         [&] {
             EXPECT_EQ(t.bossBar->fillAmount(), 1.0f);
             ASSERT_TRUE(t.boss.onWater());
             EXPECT_EQ(t.boss.activeCells(), 2);
             EXPECT_EQ(t.boss.crewOnDeck(), 2);
             EXPECT_EQ(t.boss.enemy->Health(), 10);
         }},
        {"the boss raft is beaten",
         [&] {
             t.Touch(t.boss);
             EXPECT_EQ(t.controller->currentStep, 3) << "the step waits for the boss to be beaten";
             EXPECT_FALSE(t.winPanel->activeInHierarchy());
             ASSERT_TRUE(t.Beat(t.boss));
         },
         0, [&] { EXPECT_TRUE(t.winPanel->activeInHierarchy()); }},
    };
    // Indexed by step - 1, since steps count from 1: step 3 is reported as names[2],
    // "defeated_enemy".
    const char* names[] = {"collected_raft", "collected_unit", "defeated_enemy", "defeated_boss"};
    std::vector<std::string> expectedEvents;
    int step = 0;
    for (const StepCase& c : steps) {
        ++step;
        SCOPED_TRACE(c.event);
        // Shows that the screen was not up already, so that the check after the event proves the
        // event opened it. The boss step has screen 0 and no such screen to look up.
        if (c.screen) {
            EXPECT_FALSE(t.screen(c.screen).shown());
        }
        // Without a stick in use at the moment of the event, ExpectJoystickAway() below would pass
        // even if nothing had released it.
        t.joystick->SetInput({0.05f, 0.0f});  // the finger is on the stick when it happens
        c.play();
        EXPECT_EQ(t.controller->currentStep, step);
        // The list grows by one entry per step and is compared in full, so a step reported twice,
        // or an earlier one reported again, fails here.
        expectedEvents.push_back(StepEvent(step, names[step - 1], 7));
        EXPECT_EQ(t.StepEvents(), expectedEvents);
        c.expect();
        ExpectJoystickAway(t);
        // After the boss the win panel stays up, so there is no text to read, no close button and
        // no joystick to get back.
        if (!c.screen) continue;
        Screen& sc = t.screen(c.screen);
        ASSERT_TRUE(sc.shown());
        // Screens count from 1 and messages from 0: screen 2 shows kTrainingMessages[1].
        EXPECT_EQ(sc.text->text(), TutorialScreen::kTrainingMessages[static_cast<std::size_t>(c.screen - 1)]);
        ASSERT_TRUE(sc.close->Click());
        EXPECT_FALSE(sc.shown());
        ExpectJoystickBack(t);
    }
    EXPECT_EQ(t.StepEvents(), expectedEvents) << "nothing else was reported";
}

TEST(TrainingTutorial, StepsOnlyFollowTheOneBefore) {
    struct Case {
        const char* what;
        // P: a floating piece drifts in, U: a floating crew member; R, V: a magnet's range
        // brushes a piece, a crew member
        const char* moves;
        int step;
        std::vector<std::string> events;
    };
    // An event out of turn is dropped, not kept for later: in "UP" the crew member comes too
    // early, and the piece after it then finishes step 1 alone. No case sets minutesSpent, so the
    // expected time is 0.
    const Case cases[] = {
        {"a crew member before any piece", "U", 0, {}},
        {"a piece, then a crew member",
         "PU",
         2,
         {StepEvent(1, "collected_raft", 0), StepEvent(2, "collected_unit", 0)}},
        {"a second piece after the first", "PP", 1, {StepEvent(1, "collected_raft", 0)}},
        {"a crew member first, then a piece", "UP", 1, {StepEvent(1, "collected_raft", 0)}},
        {"a magnet's range brushes a piece", "R", 0, {}},
        {"a magnet's range brushes a crew member after the first piece",
         "PV",
         1,
         {StepEvent(1, "collected_raft", 0)}},
        {"more crew after the second step",
         "PUU",
         2,
         {StepEvent(1, "collected_raft", 0), StepEvent(2, "collected_unit", 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrainingScene t;
        // The next piece and the next crew member to use. P and R share one counter and U and V
        // the other, so no object is used twice: "PUU" takes piece 0, then crew members 0 and 1.
        int pieces = 0, units = 0;
        for (const char* m = c.moves; *m; ++m) {
            if (*m == 'P') t.CollectPiece(pieces++);
            if (*m == 'U') t.PickUpUnit(units++);
            if (*m == 'R')
                t.ReachFor(t.raft().pieces[0].at(static_cast<std::size_t>(pieces++))->gameObject());
            if (*m == 'V') t.ReachFor(t.raft().units.at(static_cast<std::size_t>(units++))->gameObject());
        }
        EXPECT_EQ(t.controller->currentStep, c.step);
        EXPECT_EQ(t.StepEvents(), c.events);
        // The enemy raft is put on the water by the second step, so its presence must agree with
        // the step reached.
        EXPECT_EQ(t.enemy.onWater(), c.step >= 2);
    }
}

TEST(TrainingTutorial, ContactsWithTheRaftsFinishNoStepBeforeTheyAreBeaten) {
    struct Case {
        const char* what;
        int step;  // reached before the contact
        bool boss;
        bool reach;  // only the wide trigger on a cell reaches the raft, not the hull
        bool fight;  // the contact starts a fight
    };
    const Case cases[] = {
        {"the enemy boards", 2, false, false, true},
        {"the boss boards", 3, true, false, true},
        {"a magnet's range brushes the enemy", 2, false, true, false},
        {"a magnet's range brushes the boss", 3, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrainingScene t;
        PlayTo(t, c.step);
        // A copy taken before the contact, since PlayTo has already caused one report per step.
        // The contact must add none, and the defeat exactly one.
        const auto events = t.StepEvents();
        EnemyRig& r = c.boss ? t.boss : t.enemy;
        if (c.reach)
            t.Reach(r);
        else
            t.Touch(r);
        // Gives a delayed reaction to the contact time to show itself before the checks.
        t.Frames(10);
        EXPECT_EQ(t.controller->currentStep, c.step);
        EXPECT_EQ(t.StepEvents(), events);
        EXPECT_EQ(r.enemy->isInCombat, c.fight);
        EXPECT_EQ(t.raft().player->isInCombat, c.fight);
        EXPECT_TRUE(r.onWater());
        // Holds for the boss cases too: there screen 4 has already been opened and closed by
        // PlayTo, and contact must not open it again.
        EXPECT_FALSE(t.screen(4).shown());
        EXPECT_FALSE(t.winPanel->activeInHierarchy());
        // Beaten, the raft finishes its step.
        ASSERT_TRUE(t.Beat(r));
        EXPECT_EQ(t.controller->currentStep, c.step + 1);
        EXPECT_EQ(t.StepEvents().size(), events.size() + 1);
    }
}

TEST(TrainingTutorial, ClosingAScreenBringsTheJoystickBackAtNormalSpeed) {
    struct Case {
        const char* what;
        float timeScale;     // set by the scene's animations while the screen shows
        bool anotherScreen;  // a piece drifts in while the first screen still shows
    };
    const Case cases[] = {
        {"at normal speed", 1.0f, false},
        {"after the game was paused", 0.0f, false},
        {"after a slow-motion moment", 0.25f, false},
        {"with the next screen already up", 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrainingScene t;
        if (c.anotherScreen) {
            // Collected while the first screen is still open, which puts two screens up at once.
            t.CollectPiece();
            ASSERT_TRUE(t.screen(2).shown());
        }
        t.runtime().SetTimeScale(c.timeScale);
        ASSERT_TRUE(t.screen(1).close->Click());
        // Closing sets the scale to 1 whatever it was before, so 0 and 0.25 both end at normal
        // speed.
        EXPECT_EQ(t.runtime().time().timeScale(), 1.0f);
        EXPECT_FALSE(t.screen(1).shown());
        if (c.anotherScreen) {
            // The stick must wait for the last open screen. If closing the first one brought it
            // back, the player could steer beneath the second.
            EXPECT_FALSE(t.joystickObject->activeInHierarchy()) << "the next screen still covers play";
            ASSERT_TRUE(t.screen(2).close->Click());
        }
        ExpectJoystickBack(t);
    }
}

TEST(TrainingTutorial, TheWinPanelLeavesForTheLevelSceneWithTheTrainingSaved) {
    TrainingScene t;
    t.record().minutesSpent = 3;
    PlayTo(t, 4);
    ASSERT_TRUE(t.winPanel->activeInHierarchy());
    // Beating the boss is not enough to mark the training as finished in the stored save; that
    // comes with leaving through the win panel.
    EXPECT_FALSE(Stored(t).didFinishTraining);
    t.record().numberOfCoins = 40;  // in memory only, until the way out saves it

    ASSERT_TRUE(t.winContinue->Click());
    EXPECT_FALSE(t.arrows->activeSelf()) << "the loading screen hides the indicators";
    ASSERT_TRUE(t.UntilLoaded());
    EXPECT_EQ(t.runtime().activeSceneName(), "Level");
    const SaveState stored = Stored(t);
    EXPECT_TRUE(stored.didFinishTraining);
    EXPECT_EQ(stored.numberOfCoins, 40);
    // Compares the whole state, so any other field that was left out of the save shows up as well.
    EXPECT_EQ(stored, t.record());
    EXPECT_EQ(t.StepEvents().size(), 4u) << "leaving reports no further step";
}

TEST(TrainingTutorial, SkippingReportsItAndLeavesWithoutFalseSteps) {
    struct Case {
        const char* what;
        int step;    // reached before skipping
        bool fight;  // skipped in the middle of a fight
    };
    const Case cases[] = {
        {"on the first screen", 0, false},
        {"with the enemy on the water", 2, false},
        {"in the middle of the enemy fight", 2, true},
        {"in the middle of the boss fight", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrainingScene t;
        t.record().minutesSpent = 12;
        PlayTo(t, c.step);
        // The raft to fight follows from the step: after step 2 the enemy is on the water, after
        // step 3 the boss.
        if (c.fight) t.Touch(c.step == 2 ? t.enemy : t.boss);
        const std::vector<std::string> before = t.StepEvents();

        ASSERT_TRUE(t.skip->Click());
        const auto skips = t.runtime().services().analytics().Find("install-attribution", "tutorial");
        ASSERT_EQ(skips.size(), 1u);
        EXPECT_EQ(skips[0].parameters, (engine::EventParameters{{"status", "skipped"}, {"time", "12"}}));
        ASSERT_TRUE(t.UntilLoaded());
        EXPECT_EQ(t.runtime().activeSceneName(), "Level");
        EXPECT_TRUE(Stored(t).didFinishTraining);
        // Leaving takes the rafts down with the scene, in two cases during a fight. That must not
        // count as a defeat, so the list has to equal the one taken before the click.
        EXPECT_EQ(t.StepEvents(), before) << "the unload beat nobody";
    }
}

/// The shop tutorial's chest screen and upgrade panel report their steps through their controls.
TEST(TrainingTutorial, ShopTutorialControlsReportTheirSteps) {
    struct Case {
        const char* operation;
        const char* step;
        const char* name;
    };
    const Case cases[] = {{"OpenChestEvent", "5", "opened_chest"}, {"UpgradeCardEvent", "6", "upgrade_card"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        engine::Button* control = nullptr;
        // A fresh scene per control, so that exactly one event can be expected. The builder hands
        // the button out through the captured pointer.
        fixtures::SceneFixture f(
            [&](engine::Scene& s) {
                auto& controller = s.CreateObject("Tutorial").AddComponent<TutorialController>();
                control = &s.CreateObject("Control").AddComponent<engine::Button>();
                // The button finds the controller's method by its name as text, so renaming the
                // operation breaks this link without a compile error.
                control->AddOperationListener(controller, c.operation);
                s.CreateObject("SaveManager").AddComponent<SaveManager>();
            },
            {}, "Shop Tutorial");
        f.Frames(1);
        SaveManager::instance->state->minutesSpent = 4;
        ASSERT_TRUE(control->Click());
        const auto sent =
            f.runtime().services().analytics().Find("attribution", TutorialController::kTutorialEventToken);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].parameters,
                  (engine::EventParameters{{"step", c.step}, {"step_name", c.name}, {"time", "4"}}));
    }
}

}  // namespace
