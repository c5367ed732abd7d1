#include "scenes/TrainingScene.h"

#include <optional>
#include <string>

#include "enemy/Enemy.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "scenes/SceneKit.h"
#include "scenes/TrainingBay.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialScreen.h"
#include "tutorial/TutorialStep.h"

namespace scenes {

void TrainingScene::Build(engine::Scene& scene, const std::string& dataDir) {
    SceneKit kit(scene);
    std::optional<TrainingBay> bay = TrainingBay::Build(kit, dataDir, TrainingData::kFile, kName, true);
    if (!bay) return;
    Enemy& enemy = bay->AddEnemy(std::string(TutorialStep::kEnemyRaftName), bay->data.enemyStart, false);
    Enemy& boss = bay->AddEnemy(std::string(TutorialStep::kBossRaftName), *bay->data.bossStart, true);

    // The tutorial and its detectors: one on the player's raft, one on each enemy raft. A contact
    // with an enemy raft finishes nothing; the raft's own fight starts on it, and the steps come
    // when the rafts are beaten.
    engine::GameObject& tutorialObject = kit.Make("Tutorial Controller");
    auto& tutorial = tutorialObject.AddComponent<TutorialController>();
    tutorial.enemy = &enemy;
    tutorial.boss = &boss;
    for (Enemy* e : {&enemy, &boss}) e->gameObject().AddComponent<TutorialStep>().tController = &tutorial;
    bay->raft.root->AddComponent<TutorialStep>().tController = &tutorial;

    // The top bar: the title, the boss bar and the skip control.
    bay->AddTopBar("TRAINING");
    engine::GameObject& back =
        kit.Element(*bay->topBar, "Boss Bar", {0.5f, 1.0f}, {0.0f, -180.0f}, {620.0f, 40.0f}).gameObject();
    kit.Picture(back, "Bar", {0.0f, 0.0f, 0.0f, 0.45f});
    engine::Image& fill =
        kit.Picture(kit.Fill(back, "Boss Fill Bar").gameObject(), "Bar", {0.95f, 0.45f, 0.35f, 1.0f});
    fill.SetFillAmount(0.0f);
    tutorial.bossBar = &fill;

    // The four screens; the first two point at what to sail into.
    bay->AddScreens(tutorial, TutorialScreen::kTrainingMessages,
                    {bay->pieces.empty() ? nullptr : bay->pieces.front(),
                     bay->units.empty() ? nullptr : bay->units.front(), nullptr, nullptr});
    bay->AddWayOut(tutorial, TutorialScreen::kWinMessage);
}

}  // namespace scenes
