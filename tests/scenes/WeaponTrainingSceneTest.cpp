// The three weapon tutorials built from the shipped data, played as a player plays them: pieces
// and crew drifting into the raft, the rafts meeting, the held screen and its control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScenes.h"
#include "enemy/Enemy.h"
#include "engine/AnalyticsJournal.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Joystick.h"
#include "engine/NavMeshAgent.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "meta/Timer.h"
#include "player/Player.h"
#include "progress/SaveManager.h"
#include "scenes/WeaponTrainingScene.h"
#include "spawning/RaftGenerator.h"
#include "spawning/UnitGenerator.h"
#include "tutorial/TutorialControllerWeapon.h"

namespace {

using scenes_test::GameScenes;
using Kind = RaftGenerator::Kind;

// Pointers to the objects a test steers are looked up once, after the load. The test that leaves
// for another scene reads only the runtime, the save record and the analytics afterwards, and new
// tests should do the same instead of going through these pointers.
struct WeaponRun : GameScenes {
    // `record` goes to the GameScenes base, which is built before this body runs, so it is handed
    // over before Load. The leaving test uses it to set a flag in the save state.
    explicit WeaponRun(const char* scene = "Training 1", const std::function<void(SaveState&)>& record = {})
        : GameScenes(record) {
        EXPECT_TRUE(Load(scene));
        tutorial = &Get<TutorialControllerWeapon>("Tutorial Controller");
        player = &Get<Player>("Player Raft");
        pieces = &Get<RaftGenerator>("Raft Creator");
        crew = &Get<UnitGenerator>("Unit Creator");
        // Two frames pass before a test looks or acts, so the checks start from a scene that is
        // already running.
        Frames(2);
    }
    TutorialControllerWeapon* tutorial = nullptr;
    Player* player = nullptr;
    RaftGenerator* pieces = nullptr;
    UnitGenerator* crew = nullptr;

    Enemy& enemy() { return *tutorial->enemy; }
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    bool Press(const std::string& path) { return Get<engine::Button>(path).Click(); }
    // Screens are numbered from 1, as in their object names: Close(4) clicks "Canvas/Tutorial
    // Screen 4/Close Button". The result is the button's own answer, which tests assert where the
    // click itself matters.
    bool Close(int screen) { return Press("Canvas/Tutorial Screen " + std::to_string(screen) + "/Close Button"); }
    float TimeScale() { return runtime().time().timeScale(); }

    /// A floating piece of `kind` drifts into the raft.
    void Collect(Kind kind) {
        // The piece is spawned at the raft's own position, so they meet without any steering. The
        // frames that follow give the contact and the tutorial's answer time to happen.
        const glm::vec3 at = player->transform().position();
        pieces->SpawnAt(kind, at);
        Frames(5);
    }
    /// The first floating crew member drifts into the raft.
    void PickUp() {
        // Inactive children are passed over, and the break keeps it to one crew member. With none
        // active nothing moves, and a caller notices only because the step does not advance.
        for (engine::GameObject* unit : Object("Floating Supply/Floating Units").children()) {
            if (!unit->activeSelf()) continue;
            unit->transform().SetPosition(player->transform().position());
            break;
        }
        Frames(5);
    }
    /// The enemy raft comes alongside the raft; true once a fight has begun.
    bool Meet() {
        engine::NavMeshAgent& agent = *enemy().gameObject().GetComponent<engine::NavMeshAgent>();
        // The warp sets the enemy down 1.2 to the -x side of the raft, and the frames below let
        // the contact come through the running game.
        agent.Warp(player->transform().position() + glm::vec3(-1.2f, 0.0f, 0.0f));
        // At most 60 frames, one second of play, and the loop stops on the first frame with a
        // fight, so callers read health and damage right at its start. If the raft is already in
        // combat no frame runs at all, so a second meeting needs the first fight stopped
        // beforehand.
        for (int i = 0; i < 60 && !player->isInCombat; ++i) Frames(1);
        return player->isInCombat;
    }
    /// Played up to (and including) step `last`, each screen closed as it comes.
    void PlayTo(int last) {
        // Steps build on each other: PlayTo(2) closes screen 1, collects a turret, closes 2, picks
        // up crew and closes 3. PlayTo(3) goes on to the meeting but leaves screen 4 open with the
        // game held, so a caller that wants play to continue must call Close(4).
        Close(1);
        if (last >= 1) {
            // A green turret serves in all three scenes, because the first step accepts a turret
            // of another colour too.
            Collect(Kind::GreenTurret);
            Close(2);
        }
        if (last >= 2) {
            PickUp();
            Close(3);
        }
        if (last >= 3) {
            ASSERT_TRUE(Meet());
        }
        // gtest allows its ASSERT macros only in functions returning void, so PlayTo cannot hand
        // back a result. A wrong step is recorded as a failure here.
        ASSERT_EQ(tutorial->currentStep, last);
    }
};

}  // namespace

TEST(WeaponTrainingScene, EachColourBuildsItsBayTurretEnemyAndScreens) {
    for (const scenes::WeaponTrainingScene::Colour& colour : scenes::WeaponTrainingScene::kColours) {
        SCOPED_TRACE(colour.sceneName);
        WeaponRun run(colour.sceneName);
        // The whole log of the load is searched for four phrases that report a faulty build; find
        // gives npos when a phrase is absent. A hit prints the offending line.
        for (const std::string& line : run.log().lines())
            for (const char* mistake : {"not set", "does not read", "floats no", "did not build"})
                EXPECT_EQ(line.find(mistake), std::string::npos) << line;
        const TutorialControllerWeapon& t = *run.tutorial;
        EXPECT_EQ(t.weaponType, colour.weapon);
        EXPECT_EQ(t.currentStep, 0);
        EXPECT_EQ(t.player, run.player);
        for (const engine::AudioSource* sound : {t.audio1, t.audio2, t.audio3}) {
            ASSERT_NE(sound, nullptr);
            EXPECT_FALSE(sound->mute());
        }
        // The enemy waits off the water already built, under the name its detector knows.
        EXPECT_EQ(t.enemy->gameObject().name(), "Enemy Raft");
        EXPECT_FALSE(t.enemy->gameObject().activeSelf());
        EXPECT_GT(t.enemy->capacity, 0);
        // The first screen rings the scene's own turret piece.
        EXPECT_TRUE(run.Shown("Canvas/Tutorial Screen 1"));
        const std::string first = run.Get<engine::Text>("Canvas/Tutorial Screen 1/Message Text").text();
        EXPECT_NE(first.find(colour.weapon), std::string::npos) << first;
        EXPECT_TRUE(run.Shown("Canvas/Tutorial Screen 1/Hint"));
        int turrets = 0;
        // Whatever is neither green nor blue falls through to the red tag, so a fourth entry in
        // kColours would need its own branch here.
        const std::string tag = std::string(colour.weapon) == "green"  ? "GreenTurretFloatingRaft"
                                : std::string(colour.weapon) == "blue" ? "BlueTurretFloatingRaft"
                                                                       : "RedTurretFloatingRaft";
        for (engine::GameObject* piece : run.Object("Floating Supply/Floating Rafts").children())
            turrets += piece->activeSelf() && piece->tag() == tag ? 1 : 0;
        // Exactly one active piece of the scene's colour may float at the start; inactive pieces
        // and other tags add nothing to the count.
        EXPECT_EQ(turrets, 1);
        for (int i = 2; i <= 4; ++i) EXPECT_FALSE(run.Shown("Canvas/Tutorial Screen " + std::to_string(i)));
        EXPECT_FALSE(run.Shown("Canvas/Stage Win Panel"));
    }
}

TEST(WeaponTrainingScene, OnlyATurretPieceOfAnyColourFinishesTheFirstStep) {
    struct Case {
        Kind kind;
        int step;
    };
    // The number is the step expected after collecting that one piece. A Fan gives one more cell,
    // step 0, no second screen, the joystick still shown and no event; a BlueTurret gives one more
    // cell, step 1, screen 2 up, the joystick away and one event.
    const Case cases[] = {{Kind::Regular, 0},    {Kind::Magnet, 0},    {Kind::Fan, 0},
                          {Kind::Tower, 0},      {Kind::Tent, 0},      {Kind::BlueTurret, 1},
                          {Kind::RedTurret, 1},  {Kind::GreenTurret, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Each kind gets a fresh scene, since a finished step would carry over into the next case.
        WeaponRun run("Training 1");  // the green scene
        run.Close(1);
        const int cells = run.player->NumberOfParts();
        run.Collect(c.kind);
        EXPECT_EQ(run.player->NumberOfParts(), cells + 1) << "the piece joined the raft";
        EXPECT_EQ(run.tutorial->currentStep, c.step);
        EXPECT_EQ(run.Shown("Canvas/Tutorial Screen 2"), c.step == 1);
        EXPECT_EQ(run.Shown("Canvas/Joystick Canvas/Joystick"), c.step == 0);
        EXPECT_EQ(run.TutorialStepNames().size(), static_cast<std::size_t>(c.step));
    }
}

TEST(WeaponTrainingScene, TheFirstEventNamesTheScenesColour) {
    for (const scenes::WeaponTrainingScene::Colour& colour : scenes::WeaponTrainingScene::kColours) {
        SCOPED_TRACE(colour.sceneName);
        WeaponRun run(colour.sceneName);
        // PlayTo collects a green turret in every scene, so the blue and red rounds show that the
        // event takes its colour from the scene and not from the piece: the blue scene still
        // reports "collected_blue_weapon_raft".
        run.PlayTo(2);
        const std::vector<std::string> names = run.TutorialStepNames();
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "collected_" + std::string(colour.weapon) + "_weapon_raft");
        EXPECT_EQ(names[1], "collected_unit");
        // The enemy comes on the water as the scene built it, and the stick stays.
        EXPECT_TRUE(run.enemy().gameObject().activeSelf());
        EXPECT_TRUE(run.Shown("Canvas/Joystick Canvas/Joystick"));
    }
}

TEST(WeaponTrainingScene, MeetingTheEnemyHoldsTheGameOnScreenFourUntilTurnOnTime) {
    WeaponRun run;
    run.PlayTo(2);
    // Damage is read before the meeting, because the fight bonus and the raise are both added as
    // the rafts meet.
    const int damage = run.player->Damage();
    ASSERT_TRUE(run.Meet());
    ASSERT_EQ(run.tutorial->currentStep, 3);
    EXPECT_TRUE(run.Shown("Canvas/Tutorial Screen 4"));
    EXPECT_FALSE(run.Shown("Canvas/Joystick Canvas/Joystick"));
    EXPECT_EQ(run.TimeScale(), 0.0f);
    for (const engine::AudioSource* sound : {run.tutorial->audio1, run.tutorial->audio2, run.tutorial->audio3})
        EXPECT_TRUE(sound->mute());
    // The raft's fight bonus and 2 more; the label says so.
    EXPECT_EQ(run.player->Damage(), damage + run.player->turretDamage + 2);
    EXPECT_NE(run.Get<engine::Text>("Canvas/Player Stats/Damage Text").text().find(
                  std::to_string(run.player->Damage())),
              std::string::npos);

    // Five seconds held: the fight, the raft, the enemy, the crew spawner and the play-time count
    // all stand still.
    const int health = run.player->Health(), theirs = run.enemy().Health();
    const glm::vec3 at = run.enemy().transform().position();
    const int spawned = run.crew->unitCounter();
    const double time = run.runtime().time().time();
    // The play-time counter lives in the persistent scene and not in the training scene, so it has
    // to be looked up there.
    const Timer* playTime = run.runtime().persistentScene().FindObjectOfType<Timer>();
    ASSERT_NE(playTime, nullptr);
    const int counted = playTime->secondsCounter;
    // Frames keep being run while the time scale is 0; only game time stands still. That is why
    // the time can be compared for exact equality below.
    run.Frames(300);
    EXPECT_EQ(playTime->secondsCounter, counted);
    EXPECT_EQ(run.runtime().time().time(), time);
    EXPECT_EQ(run.player->Health(), health);
    EXPECT_EQ(run.enemy().Health(), theirs);
    EXPECT_EQ(run.enemy().transform().position(), at);
    EXPECT_EQ(run.crew->unitCounter(), spawned);
    EXPECT_EQ(run.tutorial->currentStep, 3);

    // The screen's control still answers, and sets the game going with the raise kept.
    ASSERT_TRUE(run.Close(4));
    EXPECT_EQ(run.TimeScale(), 1.0f);
    for (const engine::AudioSource* sound : {run.tutorial->audio1, run.tutorial->audio2, run.tutorial->audio3})
        EXPECT_FALSE(sound->mute());
    EXPECT_TRUE(run.Shown("Canvas/Joystick Canvas/Joystick"));
    run.Frames(150);  // past the fight's delayed start
    EXPECT_LT(run.enemy().Health(), theirs) << "the fight goes on";
    EXPECT_EQ(run.player->Damage(), damage + run.player->turretDamage + 2) << "the raise stays";
    // Up to 1800 frames, thirty seconds of play, ending early once the beaten enemy raft goes
    // inactive. The checks below then tell a finished fight from a timeout.
    for (int i = 0; i < 60 * 30 && run.enemy().gameObject().activeSelf(); ++i) run.Frames(1);
    EXPECT_FALSE(run.enemy().gameObject().activeSelf()) << "the fight went on to its end";
    EXPECT_GT(run.crew->unitCounter(), spawned) << "the spawner went on floating crew in";
    EXPECT_GT(playTime->secondsCounter, counted) << "and the play time went on counting";
    EXPECT_EQ(run.tutorial->currentStep, 4);
    EXPECT_TRUE(run.Shown("Canvas/Stage Win Panel"));
    // The third name, "defeated_enemy", is already reported when the rafts meet, at step 3. The
    // fourth, "defeated_boss", comes when this same enemy raft is beaten; there is no second raft
    // here.
    EXPECT_EQ(run.TutorialStepNames(), (std::vector<std::string>{"collected_green_weapon_raft", "collected_unit",
                                                         "defeated_enemy", "defeated_boss"}));
}

TEST(WeaponTrainingScene, ASecondMeetingDoesNothing) {
    WeaponRun run;
    run.PlayTo(3);
    // Closing screen 4 sets the time scale back to 1; without it the frames below would pass with
    // the game standing still.
    ASSERT_TRUE(run.Close(4));
    // The fight ends with both rafts still afloat; the rafts part and meet again.
    run.player->StopCombat();
    run.enemy().StopCombatAfterWin();
    // The enemy is put 30 away so the contact really ends, and the half second that follows keeps
    // the rafts apart before they touch anew.
    run.enemy().gameObject().GetComponent<engine::NavMeshAgent>()->Warp(run.player->transform().position() +
                                                                         glm::vec3(-30.0f, 0.0f, 0.0f));
    run.Frames(30);
    // Read after the first fight has stopped, so the difference below is only what the second
    // meeting adds: turretDamage alone, where the first meeting added turretDamage and 2.
    const int damage = run.player->Damage();
    ASSERT_TRUE(run.Meet());
    EXPECT_EQ(run.tutorial->currentStep, 3);
    EXPECT_EQ(run.TutorialStepNames().size(), 3u);
    EXPECT_EQ(run.TimeScale(), 1.0f);
    EXPECT_FALSE(run.Shown("Canvas/Tutorial Screen 4"));
    EXPECT_EQ(run.player->Damage(), damage + run.player->turretDamage) << "no second raise";
}

TEST(WeaponTrainingScene, TheEnemyGoneBeforeTheRaftsMetFinishesNothing) {
    WeaponRun run;
    run.PlayTo(2);
    // The win needs the meeting to come first. The same raft going inactive after a meeting brings
    // step 4 and the win panel; here the step stays at 2.
    run.enemy().gameObject().SetActive(false);  // off the water as a beaten raft goes
    run.Frames(5);
    EXPECT_EQ(run.tutorial->currentStep, 2);
    EXPECT_FALSE(run.Shown("Canvas/Stage Win Panel"));
    EXPECT_EQ(run.TutorialStepNames().size(), 2u);
}

TEST(WeaponTrainingScene, ClosingAnotherScreenUnderTheHeldOneKeepsTheGameHeld) {
    WeaponRun run;
    // Played by hand because PlayTo(2) would also close screen 3, which has to be open when the
    // rafts meet.
    run.Close(1);
    run.Collect(Kind::GreenTurret);
    run.Close(2);
    run.PickUp();
    // Screen 3 left open: the enemy sails into the raft while the player reads it.
    ASSERT_TRUE(run.Shown("Canvas/Tutorial Screen 3"));
    ASSERT_TRUE(run.Meet());
    // Closing screen 3 must neither restart time nor bring the joystick back while screen 4 is up;
    // only closing screen 4 does both.
    ASSERT_TRUE(run.Close(3));
    EXPECT_EQ(run.TimeScale(), 0.0f);
    EXPECT_FALSE(run.Shown("Canvas/Joystick Canvas/Joystick"));
    ASSERT_TRUE(run.Close(4));
    EXPECT_EQ(run.TimeScale(), 1.0f);
    EXPECT_TRUE(run.Shown("Canvas/Joystick Canvas/Joystick"));
}

TEST(WeaponTrainingScene, LeavingMarksTheColourDoneAndGoesOn) {
    struct Case {
        const char* scene;
        // A pointer to member names the flag each scene should set, so one loop can check a
        // different field of the save state per case.
        bool SaveState::*done;
        const char* next;
        bool skip;
    };
    const Case cases[] = {
        {"Training 1", &SaveState::didFinishGreenWeaponTutorial, "Shop Tutorial", false},
        {"Training 2", &SaveState::didFinishBlueWeaponTutorial, "Level", false},
        {"Training 3", &SaveState::didFinishRedWeaponTutorial, "Level", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        WeaponRun run(c.scene, [](SaveState& s) { s.didFinishTraining = true; });
        // The skip case leaves with the time scale at 0, so it also shows that the button and the
        // scene change work while the game is held. The other cases win the fight and leave
        // through the win panel.
        if (c.skip) {
            run.PlayTo(2);
            ASSERT_TRUE(run.Meet());  // held on screen 4 when the skip is pressed
            ASSERT_TRUE(run.Press("Canvas/Training Panel/Skip Button"));
        } else {
            run.PlayTo(3);
            run.Close(4);
            // Waits at most thirty seconds of play for the enemy to be beaten, which raises the
            // step to 4 and shows the panel pressed next.
            for (int i = 0; i < 60 * 30 && run.tutorial->currentStep < 4; ++i) run.Frames(1);
            ASSERT_TRUE(run.Press("Canvas/Stage Win Panel/Continue Button"));
        }
        run.Frames(60);
        EXPECT_EQ(run.runtime().activeSceneName(), c.next);
        EXPECT_TRUE((*SaveManager::instance->state).*c.done);
        // Only a skip reports the "tutorial" event, and just once: one for Training 3, none for
        // the two scenes played to the end.
        EXPECT_EQ(run.runtime().services().analytics().Find("install-attribution", "tutorial").size(),
                  c.skip ? 1u : 0u);
    }
}
