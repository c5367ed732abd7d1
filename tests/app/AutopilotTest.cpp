/*
 * Checks the autopilot's decisions one at a time, then its play in small scenes. ReadIntent,
 * ExpectsToWin and StickFor are called directly with given values, without a running pilot. The
 * scene tests alternate pilot.Step() with one frame, the step first, and look at the effects: taps
 * counted by button listeners, the pilot's tally, and the raft's active cells. ButtonScreen builds
 * the scene for the button tests; its Build has to run before Add, and it must outlive the fixture
 * because the listeners write into it.
 */
#include "app/Autopilot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Joystick.h"
#include "engine/Runtime.h"
#include "engine/Text.h"
#include "fixtures/RaftTemplate.h"
#include "fixtures/SceneFixture.h"
#include "player/Player.h"

namespace {

using Intent = app::Autopilot::Intent;

// One button as the pilot sees it, with the intent it must read. afloat is part of the case
// because the same words change their meaning with it: "restart" is Restart when the raft is down
// and Never while it floats.
struct IntentCase {
    const char* caption;
    const char* name;
    bool afloat;
    Intent intent;
    bool sells = false;   // a purchase button of the store
    bool marked = false;  // a card showing that its cards reach the next upgrade
};

class ButtonIntent : public testing::TestWithParam<IntentCase> {};

TEST_P(ButtonIntent, IsReadFromWhatTheButtonSays) {
    const IntentCase& c = GetParam();
    // The first field is null, so the intent has to come from the caption, the name and the flags,
    // with no live button behind them.
    app::ScreenView::Button b{nullptr, c.caption, c.name, c.sells};
    b.marked = c.marked;
    EXPECT_EQ(app::Autopilot::ReadIntent(b, c.afloat), c.intent) << c.caption << " / " << c.name;
}

// The two flags at the end default to false, and a row gives them only when they matter. "card 3"
// with marked set is a Card, while the same button without it is Unknown; "buy" on a buy button
// turns to Never once sells is set.
INSTANTIATE_TEST_SUITE_P(
    Captions, ButtonIntent,
    testing::Values(IntentCase{"ok", "close button", true, Intent::CloseScreen},
                    IntentCase{"no thanks", "close button", true, Intent::CloseScreen},
                    IntentCase{"play", "play button", true, Intent::Start},
                    IntentCase{"next", "next button", true, Intent::Next},
                    // The same caption means the advert only while the raft is down.
                    IntentCase{"continue", "continue button", true, Intent::Next},
                    IntentCase{"continue", "continue button", false, Intent::Advert},
                    IntentCase{"restart", "restart button", false, Intent::Restart},
                    IntentCase{"restart", "restart button", true, Intent::Never},
                    // Money, the shop and the skip are never touched, whatever else they say.
                    IntentCase{"skip", "skip button", true, Intent::Never},
                    IntentCase{"offer", "special offer button", true, Intent::Never},
                    IntentCase{"buy 250 gems", "gems button", true, Intent::Never},
                    IntentCase{"open for $1.99", "chest button", true, Intent::Never},
                    IntentCase{"watch", "free chest button", true, Intent::Never},
                    // Between levels: what play earned, and what its coins and gems buy.
                    IntentCase{"free", "free chest button", true, Intent::FreeChest},
                    IntentCase{"29:60", "free chest button", true, Intent::Never},
                    IntentCase{"cards", "cards button", true, Intent::OpenCards},
                    IntentCase{"", "card 3", true, Intent::Card, false, true},
                    IntentCase{"", "card 3", true, Intent::Unknown},
                    IntentCase{"upgrade", "upgrade button", true, Intent::Upgrade},
                    IntentCase{"shop", "shop button", true, Intent::OpenShop},
                    IntentCase{"230", "buy button", true, Intent::BuyChest},
                    IntentCase{"buy", "buy button", true, Intent::Never, true},
                    IntentCase{"back", "back button", true, Intent::CloseScreen},
                    // A button that sells, whatever its caption says.
                    IntentCase{"ok", "close button", true, Intent::Never, true},
                    IntentCase{"continue", "continue button", false, Intent::Never, true},
                    // Short words count as words only.
                    IntentCase{"gold", "gold button", true, Intent::Unknown},
                    IntentCase{"bad", "load", false, Intent::Unknown}));

// One fight to estimate. A smaller margin is the stricter one: 55 health and 14 damage against
// twelve crew on four cells counts as a win at 1.0 but not at 0.85. The row with -1 for health and
// damage has no label to go by, and the pilot must then not expect to win, even against a single
// crew member.
struct FightCase {
    const char* what;
    int health, damage, crew, turrets;  // ours: the label, the deck
    int theirCrew, theirCells, theirTurrets;
    float margin;
    bool wins;
};

class FightOdds : public testing::TestWithParam<FightCase> {};

TEST_P(FightOdds, FollowTheLabelAgainstTheCrewAndTurretsOnDeck) {
    const FightCase& c = GetParam();
    // Fields the row does not give, such as our own cell count, keep their defaults.
    app::ScreenView::Raft me, enemy;
    me.crew = c.crew;
    me.turrets = c.turrets;
    enemy.crew = c.theirCrew;
    enemy.cells = c.theirCells;
    enemy.turrets = c.theirTurrets;
    EXPECT_EQ(app::Autopilot::ExpectsToWin(c.health, c.damage, me, enemy, c.margin), c.wins) << c.what;
}

// A fresh raft shows 55 health and 14 damage with one crew member.
INSTANTIATE_TEST_SUITE_P(
    Estimates, FightOdds,
    testing::Values(FightCase{"a small raft", 55, 14, 1, 0, 3, 2, 0, 1.0f, true},
                    FightCase{"twelve crew, one tick ahead", 55, 14, 1, 0, 12, 4, 0, 1.0f, true},
                    FightCase{"the same, without room to spare", 55, 14, 1, 0, 12, 4, 0, 0.85f, false},
                    FightCase{"thirteen crew reckon to win", 55, 14, 1, 0, 13, 4, 0, 1.0f, false},
                    FightCase{"a full deck may hide more crew", 55, 14, 1, 0, 12, 3, 0, 1.0f, false},
                    FightCase{"their turrets add to every shot", 55, 14, 1, 0, 11, 3, 2, 1.0f, false},
                    // Manning turrets costs a second before the first shot.
                    FightCase{"a boss with three turrets", 170, 90, 20, 2, 15, 6, 3, 1.0f, false},
                    FightCase{"the same boss, bare", 170, 90, 20, 2, 15, 6, 0, 1.0f, true},
                    FightCase{"no label to read", -1, -1, 1, 0, 1, 1, 0, 1.0f, false}));

TEST(AutopilotSteering, PushesTheStickTowardWhereTheGoalShowsOnScreen) {
    // A camera high above, the top of the picture toward -x: the raft's own steering.
    fixtures::SceneFixture f([](engine::Scene& s) {
        engine::GameObject& o = s.CreateObject("Main Camera");
        // Camera::main is asked for the camera further down, so the object carries the main camera
        // tag.
        o.SetTag(engine::Camera::kMainCameraTag);
        o.AddComponent<engine::Camera>();
        o.transform().SetPosition({0.0f, 40.0f, 0.0f});
        // The camera looks straight down, where the usual upright axis would be parallel to the
        // view and could not fix its rotation. An up vector of -x lies across the view and puts -x
        // at the top of the picture.
        o.transform().LookAt(glm::vec3(0.0f), glm::vec3(-1.0f, 0.0f, 0.0f));
    });
    f.Frames(1);
    const engine::Camera* camera = engine::Camera::main(f.runtime());
    ASSERT_NE(camera, nullptr);
    // Two directions lie along an axis and two are slanted, so a swapped or mirrored axis shows
    // up. The start point is off the centre, so the result must not depend on the goal being seen
    // from the middle of the picture.
    for (glm::vec3 d :
         {glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(1, 0, 1), glm::vec3(0.3f, 0, -1)}) {
        // The same push is worked out twice, through the camera and without one; the two have to
        // agree within 0.02 on each axis.
        const glm::vec2 seen = app::Autopilot::StickFor({5.0f, 0.0f, 3.0f}, d, camera);
        const glm::vec2 own = app::Autopilot::StickFor({5.0f, 0.0f, 3.0f}, d, nullptr);
        EXPECT_NEAR(seen.x, own.x, 0.02f) << d.x << "," << d.z;
        EXPECT_NEAR(seen.y, own.y, 0.02f) << d.x << "," << d.z;
        // The direction's length must not matter: (1, 0, 1) is about 1.41 long and still has to
        // give a push of length 1.
        EXPECT_NEAR(glm::length(seen), 1.0f, 1e-4f);
    }
    EXPECT_EQ(app::Autopilot::StickFor({0, 0, 0}, {-1, 0, 0}, nullptr), glm::vec2(0.0f, 1.0f)) << "up is -x";
    EXPECT_EQ(app::Autopilot::StickFor({0, 0, 0}, {0, 0, 1}, nullptr), glm::vec2(1.0f, 0.0f))
        << "right is +z";
}

/// A screen of buttons over a raft: each button counts its taps; `down` takes the raft off the water.
struct ButtonScreen {
    engine::GameObject* raft = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::Joystick* stick = nullptr;
    std::vector<std::pair<std::string, int>> taps;
    std::vector<engine::Button*> buttons;

    engine::Button& Add(engine::Scene& s, const std::string& name, const std::string& caption,
                        bool shown = true) {
        engine::GameObject& o = s.CreateObject(name, canvas);
        auto& b = o.AddComponent<engine::Button>();
        s.CreateObject("Label", &o).AddComponent<engine::Text>().SetText(caption);
        // The listener keeps the index and not a reference to the entry, because taps grows with
        // later buttons and a growing vector may move its elements. It also keeps this, so the
        // screen must stay where it is while its buttons can be tapped.
        const std::size_t i = taps.size();
        taps.emplace_back(name, 0);
        b.AddListener([this, i] { ++taps[i].second; });
        o.SetActive(shown);
        buttons.push_back(&b);
        return b;
    }
    // An unknown name gives -1, so a misspelt one fails a check for 0 taps where a plain zero
    // would let it pass. With two buttons of the same name, the first added is the one reported.
    int Taps(const std::string& name) const {
        for (const auto& t : taps)
            if (t.first == name) return t.second;
        return -1;
    }
    // Sets the canvas that Add uses as the parent of its buttons, so it comes before the first
    // Add.
    void Build(engine::Scene& s, bool down) {
        raft = &s.CreateObject("Player Raft");
        raft->AddComponent<Player>();
        canvas = &s.CreateObject("Canvas");
        stick = &s.CreateObject("Joystick", canvas).AddComponent<engine::Joystick>();
        if (down) raft->SetActive(false);
    }
};

TEST(AutopilotButtons, TapsAShownButtonOnceItHasReadItAndNeverTheMoneyOrTheSkip) {
    // Declared before the fixture, so it is destroyed after the scene whose listeners point at it.
    ButtonScreen screen;
    engine::GameObject* tutorial = nullptr;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        screen.Build(s, false);
        screen.Add(s, "Skip Button", "Skip");
        screen.Add(s, "Special Offer Button", "OFFER");
        screen.Add(s, "Hidden Button", "OK", false);
        engine::Button& disabled = screen.Add(s, "Greyed Button", "OK");
        // It says "OK" like the close button but cannot be pressed, so a pilot going by the
        // caption alone would be caught out. The hidden button above sets the same trap with an
        // inactive object.
        disabled.SetInteractable(false);
        tutorial = &s.CreateObject("Tutorial Screen", screen.canvas);
        engine::GameObject& close = s.CreateObject("Close Button", tutorial);
        auto& b = close.AddComponent<engine::Button>();
        s.CreateObject("Label", &close).AddComponent<engine::Text>().SetText("OK");
        // The button closes the screen it sits on, and so takes itself out of view with the first
        // tap. It is not made through Add, so its tap shows in the pilot's tally and not in the
        // screen's counts.
        b.AddListener([&] { tutorial->SetActive(false); });
        screen.stick->gameObject().SetActive(false);  // a tutorial screen takes the stick away
    });
    app::Autopilot pilot(f.runtime());
    auto run = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            pilot.Step();
            f.Frames(1);
        }
    };
    // 0.3 s is 18 frames and the next 0.5 s another 30, so the tap has to fall after frame 18 and
    // no later than frame 48.
    run(0.3);
    EXPECT_TRUE(tutorial->activeSelf()) << "not before it was read";
    run(0.5);
    EXPECT_FALSE(tutorial->activeSelf());
    // Another 1800 frames give the pilot time for a wrong tap, now that the remaining buttons are
    // all it has.
    run(30.0);
    EXPECT_EQ(screen.Taps("Skip Button"), 0);
    EXPECT_EQ(screen.Taps("Special Offer Button"), 0);
    EXPECT_EQ(screen.Taps("Hidden Button"), 0);
    EXPECT_EQ(screen.Taps("Greyed Button"), 0);
    // The one tap is the close button's; a higher number would mean that something else was
    // pressed as well.
    EXPECT_EQ(pilot.tally().taps, 1);
}

// An advert's result with what must follow: whether the raft is active again at the end, and how
// many times the pilot restarts.
struct LossCase {
    const char* what;
    engine::AdvertResult result;
    bool revived;
    int restarts;
};

class AutopilotAfterALoss : public testing::TestWithParam<LossCase> {};

TEST_P(AutopilotAfterALoss, WatchesTheContinueAdvertAndRestartsOnlyWhenItBroughtNothing) {
    const LossCase& c = GetParam();
    ButtonScreen screen;
    // Plays the game's part after an advert. Finished brings the raft back and Skipped disables
    // the continue button. Failed changes nothing, so there the continue button can still be
    // pressed and the pilot has to turn to the restart on its own.
    struct Reviver final : engine::AdvertListener {
        engine::GameObject* raft = nullptr;
        engine::Button* continueButton = nullptr;
        void OnAdvertReady(std::string_view) override {}
        void OnAdvertError(std::string_view) override {}
        void OnAdvertStarted(std::string_view) override {}
        void OnAdvertFinished(std::string_view, engine::AdvertResult r) override {
            if (r == engine::AdvertResult::Finished) raft->SetActive(true);
            if (r == engine::AdvertResult::Skipped) continueButton->SetInteractable(false);
        }
    } reviver;
    fixtures::SceneFixture f([&](engine::Scene& s) {
        screen.Build(s, true);
        engine::Button& cont = screen.Add(s, "Continue Button", "CONTINUE");
        screen.Add(s, "Restart Button", "RESTART");
        engine::Runtime& r = s.runtime();
        // r is itself a reference, so the capture refers to the runtime and stays valid after the
        // builder has returned.
        cont.AddListener([&r] { r.services().adverts().Show("Rewarded_Continue_Android"); });
        reviver.raft = screen.raft;
        reviver.continueButton = &cont;
    });
    engine::AdvertService& adverts = f.runtime().services().adverts();
    auto registration = adverts.AddListener(reviver);
    // The result is set before the pilot runs, since its tap on the continue button is what shows
    // the advert.
    adverts.SetResult(c.result);
    adverts.Initialize("7263940", false);
    app::Autopilot pilot(f.runtime());
    // The first 180 frames must bring the tap on continue and no restart; the 600 after them leave
    // time for the result to arrive and the pilot to act on it.
    for (int i = 0; i < 60 * 3; ++i) {
        pilot.Step();
        f.Frames(1);
    }
    EXPECT_EQ(screen.Taps("Continue Button"), 1) << c.what;
    EXPECT_EQ(screen.Taps("Restart Button"), 0) << "not while the advert plays";
    for (int i = 0; i < 60 * 10; ++i) {
        pilot.Step();
        f.Frames(1);
    }
    EXPECT_EQ(screen.raft->activeSelf(), c.revived) << c.what;
    // Still one tap, so the pilot did not ask for a second advert after a skipped or failed one.
    EXPECT_EQ(screen.Taps("Continue Button"), 1) << c.what;
    EXPECT_EQ(screen.Taps("Restart Button"), c.restarts) << c.what;
    // The tally counts the advert in each of the three cases, whatever its result.
    EXPECT_EQ(pilot.tally().advertsWatched, 1);
    EXPECT_EQ(pilot.tally().restarts, c.restarts);
}

INSTANTIATE_TEST_SUITE_P(Adverts, AutopilotAfterALoss,
                         testing::Values(LossCase{"finished", engine::AdvertResult::Finished, true, 0},
                                         LossCase{"skipped", engine::AdvertResult::Skipped, false, 1},
                                         LossCase{"failed", engine::AdvertResult::Failed, false, 1}));

TEST(AutopilotSteering, SailsToAFloatingPieceAndCollectsIt) {
    raft_test::RaftLayout setup;
    setup.cells = raft_test::Grid(5, 5);
    // Index 12 is the middle of the 25 cells, the only one active at the start.
    setup.active = {12};
    raft_test::RaftScene scene(setup);
    scene.Settle();
    FloatingRaft& piece = *scene.pieces[0].front();
    scene.MoveTo(piece.gameObject(), {-6.0f, 0.0f, 4.0f});
    // The loop below runs while one cell is active, so with a different count it would end at once
    // and show nothing about steering.
    ASSERT_EQ(scene.ActiveCells(), 1);
    ASSERT_TRUE(piece.gameObject().activeInHierarchy());
    app::Autopilot pilot(scene.runtime());
    int frames = 0;
    for (; frames < 60 * 10 && scene.ActiveCells() == 1; ++frames) {
        pilot.Step();
        scene.Frames(1);
    }
    EXPECT_EQ(scene.ActiveCells(), 2) << "the piece joined the raft";
    // Three units a second straight there: a little over two seconds for the seven units.
    EXPECT_GT(frames, 60);
    EXPECT_LT(frames, 60 * 4);
}

}  // namespace
