// The training scene built from the shipped data, and the training played through as a player
// plays it: the joystick, the buttons, and contacts through the physics.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "GameScenes.h"
#include "core/StringManager.h"
#include "enemy/Enemy.h"
#include "engine/Collider.h"
#include "engine/AnalyticsJournal.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/NavMeshSystem.h"
#include "engine/Text.h"
#include "player/Player.h"
#include "progress/LevelSceneManager.h"
#include "raft/EnemyRaftPart.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialScreen.h"
#include "tutorial/TutorialStep.h"

namespace {

using scenes_test::GameScenes;

// Listens on the player's raft after its Player, as any detector of boardings there would: what a
// cell of an enemy raft touching the hull finds.
class BoardingProbe final : public engine::Behaviour<BoardingProbe> {
public:
    struct Heard {
        const Enemy* enemy;
        bool enemyFighting;
        bool playerFighting;
    };
    std::vector<Heard> heard;

    void OnTriggerEnter(engine::Collider& other) override {
        const EnemyRaftPart* cell = other.gameObject().GetComponent<EnemyRaftPart>();
        const Player* player = GetComponent<Player>();
        if (other.gameObject().tag() != StringManager::instance->raftPartTag || !cell || !cell->enemy || !player ||
            !player->TouchesHull(other))
            return;
        heard.push_back({cell->enemy, cell->enemy->isInCombat, player->isInCombat});
    }
};

struct TrainingRun : GameScenes {
    TrainingRun() {
        EXPECT_TRUE(Load("Training"));
        tutorial = &Get<TutorialController>("Tutorial Controller");
        player = &Get<Player>("Player Raft");
        stick = &Get<engine::Joystick>("Canvas/Joystick Canvas/Joystick");
    }
    TutorialController* tutorial = nullptr;
    Player* player = nullptr;
    engine::Joystick* stick = nullptr;

    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    bool Press(const std::string& path) { return Get<engine::Button>(path).Click(); }

    /// Steers toward `target` each frame, as a thumb on the stick would (up sails toward -x,
    /// right toward +z), until `done` or `seconds` of play; true when done.
    bool SailTo(const std::function<glm::vec3()>& target, const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            const glm::vec3 d = target() - player->transform().position();
            if (glm::length(glm::vec2(d.x, d.z)) > 0.01f)
                stick->SetInput(glm::normalize(glm::vec2(d.z, -d.x)));
            Frames(1);
            if (done()) {
                stick->PointerUp();
                return true;
            }
        }
        stick->PointerUp();
        return false;
    }
    glm::vec3 Nearest(const std::string& holder) {
        glm::vec3 best(0.0f);
        float bestDistance = 1e9f;
        for (engine::GameObject* o : Object(holder).children()) {
            const float d = glm::distance(o->transform().position(), player->transform().position());
            if (o->activeSelf() && d < bestDistance) {
                bestDistance = d;
                best = o->transform().position();
            }
        }
        return best;
    }
};

}  // namespace

TEST(TrainingScene, BuildsWithTheRaftsScreensAndControlsTheTutorialNeeds) {
    TrainingRun run;
    run.Frames(2);
    const TutorialController& t = *run.tutorial;
    for (const void* f :
         {static_cast<const void*>(t.tutorialScreen1), static_cast<const void*>(t.tutorialScreen2),
          static_cast<const void*>(t.tutorialScreen3), static_cast<const void*>(t.tutorialScreen4),
          static_cast<const void*>(t.enemy), static_cast<const void*>(t.boss),
          static_cast<const void*>(t.joystick), static_cast<const void*>(t.bossBar),
          static_cast<const void*>(t.stageWinPanel)})
        EXPECT_NE(f, nullptr);
    EXPECT_EQ(t.currentStep, 0);
    // The two rafts wait off the water, each with its step detector, under the names the
    // detectors know.
    for (const Enemy* raft : {t.enemy, t.boss}) {
        EXPECT_FALSE(raft->gameObject().activeSelf());
        EXPECT_TRUE(raft->isTraning);
        EXPECT_NE(raft->gameObject().GetComponent<TutorialStep>(), nullptr);
        EXPECT_NE(raft->currentNavigationManager, nullptr);
    }
    EXPECT_EQ(t.enemy->gameObject().name(), "Enemy Raft");
    EXPECT_EQ(t.boss->gameObject().name(), "Boss Raft");
    EXPECT_TRUE(t.boss->isBoss);
    EXPECT_FALSE(t.enemy->isBoss);
    EXPECT_NE(run.player->gameObject().GetComponent<TutorialStep>(), nullptr);
    EXPECT_TRUE(run.player->isTraining);
    // The first screen covers play, the others wait; the joystick is away under it.
    EXPECT_TRUE(run.Shown("Canvas/Tutorial Screen 1"));
    for (int i = 2; i <= 4; ++i) EXPECT_FALSE(run.Shown("Canvas/Tutorial Screen " + std::to_string(i)));
    EXPECT_EQ(run.Get<engine::Text>("Canvas/Tutorial Screen 1/Message Text").text(),
              TutorialScreen::kTrainingMessages[0]);
    EXPECT_FALSE(run.Shown("Canvas/Joystick Canvas/Joystick"));
    EXPECT_FALSE(run.Shown("Canvas/Stage Win Panel"));
    EXPECT_FLOAT_EQ(t.bossBar->fillAmount(), 0.0f);
    EXPECT_TRUE(run.Shown("Canvas/Training Panel/Skip Button"));
    EXPECT_TRUE(run.runtime().navigation().hasMesh());
    EXPECT_GT(run.Object("Floating Supply/Floating Rafts").childCount(), 0);
    EXPECT_GT(run.Object("Floating Supply/Floating Units").childCount(), 0);
}

TEST(TrainingScene, PlaysThroughToTheLevelScene) {
    TrainingRun run;
    run.Frames(2);
    EXPECT_TRUE(run.Press("Canvas/Tutorial Screen 1/Close Button"));
    EXPECT_TRUE(run.Shown("Canvas/Joystick Canvas/Joystick"));

    // 1: a raft piece.
    ASSERT_TRUE(run.SailTo([&] { return run.Nearest("Floating Supply/Floating Rafts"); },
                           [&] { return run.tutorial->currentStep >= 1; }, 20.0));
    EXPECT_TRUE(run.Shown("Canvas/Tutorial Screen 2"));
    EXPECT_FALSE(run.Shown("Canvas/Joystick Canvas/Joystick"));
    EXPECT_TRUE(run.Press("Canvas/Tutorial Screen 2/Close Button"));

    // 2: a crew member; the enemy raft comes.
    ASSERT_TRUE(run.SailTo([&] { return run.Nearest("Floating Supply/Floating Units"); },
                           [&] { return run.tutorial->currentStep >= 2; }, 30.0));
    EXPECT_TRUE(run.tutorial->enemy->gameObject().activeSelf());
    EXPECT_TRUE(run.Shown("Canvas/Tutorial Screen 3"));
    EXPECT_TRUE(run.Press("Canvas/Tutorial Screen 3/Close Button"));

    // 3: the enemy raft beaten; the boss comes and the boss bar fills.
    const auto at = [](const Enemy* e) { return [e] { return e->transform().position(); }; };
    ASSERT_TRUE(run.SailTo(
        at(run.tutorial->enemy), [&] { return run.tutorial->currentStep >= 3; }, 90.0));
    EXPECT_FALSE(run.tutorial->enemy->gameObject().activeSelf());
    EXPECT_TRUE(run.tutorial->boss->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(run.tutorial->bossBar->fillAmount(), 1.0f);
    EXPECT_TRUE(run.Press("Canvas/Tutorial Screen 4/Close Button"));

    // 4: the boss beaten; the win panel leaves for the level scene.
    ASSERT_TRUE(run.SailTo(
        at(run.tutorial->boss), [&] { return run.tutorial->currentStep >= 4; }, 120.0));
    EXPECT_TRUE(run.Shown("Canvas/Stage Win Panel"));
    EXPECT_EQ(run.TutorialStepNames(), (std::vector<std::string>{"collected_raft", "collected_unit",
                                                             "defeated_enemy", "defeated_boss"}));
    EXPECT_TRUE(run.Press("Canvas/Stage Win Panel/Continue Button"));
    run.Frames(60);
    EXPECT_EQ(run.runtime().activeSceneName(), "Level");
    ASSERT_NE(SaveManager::instance, nullptr);
    EXPECT_TRUE(SaveManager::instance->state->didFinishTraining);
}

TEST(TrainingScene, TheSkipControlReportsTheSkipAndLeaves) {
    TrainingRun run;
    run.Frames(2);
    EXPECT_TRUE(run.Press("Canvas/Training Panel/Skip Button"));
    run.Frames(60);
    EXPECT_EQ(run.runtime().activeSceneName(), "Level");
    EXPECT_TRUE(SaveManager::instance->state->didFinishTraining);
    const auto skipped = run.runtime().services().analytics().Find("install-attribution", "tutorial");
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped.front().parameters.front(), (std::pair<std::string, std::string>{"status", "skipped"}));
}

// A detector after the Player that acted on a boarding while neither raft fights could never act:
// the Player, earlier on the same object, starts the fight on that very contact. So the training
// has no such detector, and its steps come when the rafts are beaten.
TEST(TrainingScene, EveryBoardingFindsTheFightAlreadyStarted) {
    TrainingRun run;
    auto& probe = run.player->gameObject().AddComponent<BoardingProbe>();
    run.Frames(2);
    run.Press("Canvas/Tutorial Screen 1/Close Button");
    ASSERT_TRUE(run.SailTo([&] { return run.Nearest("Floating Supply/Floating Rafts"); },
                           [&] { return run.tutorial->currentStep >= 1; }, 20.0));
    run.Press("Canvas/Tutorial Screen 2/Close Button");
    ASSERT_TRUE(run.SailTo([&] { return run.Nearest("Floating Supply/Floating Units"); },
                           [&] { return run.tutorial->currentStep >= 2; }, 30.0));
    run.Press("Canvas/Tutorial Screen 3/Close Button");
    for (const Enemy* raft : {run.tutorial->enemy, run.tutorial->boss}) {
        SCOPED_TRACE(raft->gameObject().name());
        const int step = run.tutorial->currentStep;
        const std::size_t before = probe.heard.size();
        ASSERT_TRUE(run.SailTo([raft] { return raft->transform().position(); },
                               [&] { return probe.heard.size() > before; }, 90.0));
        EXPECT_EQ(run.tutorial->currentStep, step) << "boarding finishes no step";
        ASSERT_TRUE(run.SailTo([raft] { return raft->transform().position(); },
                               [&] { return run.tutorial->currentStep > step; }, 120.0));
        EXPECT_FALSE(raft->gameObject().activeSelf()) << "the step came with the raft beaten";
        if (step == 2) run.Press("Canvas/Tutorial Screen 4/Close Button");
    }
    ASSERT_FALSE(probe.heard.empty());
    for (const BoardingProbe::Heard& h : probe.heard) {
        EXPECT_TRUE(h.enemyFighting) << h.enemy->gameObject().name();
        EXPECT_TRUE(h.playerFighting) << h.enemy->gameObject().name();
    }
}
