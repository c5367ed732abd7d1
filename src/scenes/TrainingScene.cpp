#include "scenes/TrainingScene.h"

#include <string>

#include "enemy/Enemy.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshSystem.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "player/Player.h"
#include "progress/LevelSceneManager.h"
#include "progress/NavigationManager.h"
#include "scenes/CrewAnimation.h"
#include "scenes/EnemyRaftBuilder.h"
#include "scenes/FloatingSupply.h"
#include "scenes/MapBuilder.h"
#include "scenes/MeshNames.h"
#include "scenes/PlayerRaftBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneLayers.h"
#include "scenes/SceneScreen.h"
#include "scenes/SceneStrings.h"
#include "scenes/StartupScene.h"
#include "scenes/TrainingData.h"
#include "scenes/TuningData.h"
#include "scenes/WeaponPools.h"
#include "spawning/RaftGenerator.h"
#include "spawning/UnitGenerator.h"
#include "tutorial/PlayerTutorialStep.h"
#include "tutorial/TutorialController.h"
#include "tutorial/TutorialPositioning.h"
#include "tutorial/TutorialScreen.h"
#include "tutorial/TutorialStep.h"

namespace scenes {
namespace {

constexpr engine::Color kWhite = engine::Color::white();
constexpr engine::Color kGold{1.0f, 0.82f, 0.3f, 1.0f};
constexpr engine::Color kGo{0.45f, 0.85f, 0.4f, 1.0f};

// Takes the first piece (or unit) of a pool and floats it at `at`.
void Float(std::vector<engine::GameObject*>& pool, engine::Transform& water, const glm::vec3& at) {
    if (pool.empty()) return;
    engine::GameObject* o = pool.front();
    pool.erase(pool.begin());
    o->transform().SetParent(&water, true);
    o->transform().SetPosition(at);
    o->SetActive(true);
}

}  // namespace

void TrainingScene::Build(engine::Scene& scene, const std::string& dataDir) {
    engine::Log& log = scene.runtime().services().log();
    std::string error;
    std::optional<TuningData> tuning = TuningData::Read(dataDir + "/" + TuningData::kFile, error);
    std::optional<TrainingData> bay;
    if (tuning)
        bay = TrainingData::Read(dataDir + "/" + TrainingData::kFile, tuning->navigation.agentRadius + 1.0f,
                                 error);
    if (!tuning || !bay) {
        log.Write("Training: the scene data does not read, so the scene stays empty: " + error);
        return;
    }
    StartupScene::EnsureSaveManager(scene);
    SceneKit kit(scene);
    SceneLayers::Apply(scene.runtime().physics());
    SceneStrings::Add(scene);
    engine::GameObject& templates = kit.Make("Templates", nullptr, false);

    // The bay and its navigation mesh.
    engine::GameObject& water = kit.Make("Bay");
    const glm::vec2 size = bay->water.waterMax - bay->water.waterMin;
    const glm::vec2 centre = (bay->water.waterMin + bay->water.waterMax) * 0.5f;
    kit.Shape(water, "Sea", "Plane", {centre.x, -0.05f, centre.y}, {size.x / 10.0f, 1.0f, size.y / 10.0f},
              kit.sea);
    for (std::size_t i = 0; i < bay->water.islands.size(); ++i) {
        const engine::NavObstacle& o = bay->water.islands[i];
        const bool round = o.shape == engine::NavObstacle::Shape::Circle;
        const glm::vec3 extent = round ? glm::vec3(2.0f * o.radius, 0.6f, 2.0f * o.radius)
                                       : glm::vec3(2.0f * o.halfExtents.x, 0.6f, 2.0f * o.halfExtents.y);
        // Sand round the shore, grass on top.
        kit.Shape(water, "Island " + std::to_string(i + 1),
                  round ? MeshNames::kIsland : MeshNames::kIslandBlock, {o.center.x, 0.3f, o.center.y},
                  extent, kit.sand)
            .GetComponent<engine::MeshRenderer>()
            ->SetSharedMaterials({kit.sand, kit.green});
    }
    if (!scene.runtime().navigation().Build(MapBuilder::Settings(bay->water, *tuning)))
        log.Write("Training: the bay's navigation mesh did not build; the enemy rafts will not move");

    const WeaponPools pools = WeaponPools::Build(kit, *tuning);
    const auto crew = CrewAnimation::Controller(*tuning, log);
    // One raft marked at a time: the enemy, then the boss.
    SceneScreen screen = SceneScreen::Build(kit, tuning->camera.blend, 1);
    engine::GameObject& canvas = screen.canvas->gameObject();

    // The supply: what a beaten raft drops comes from the pools; the first pieces and crew float
    // in front of the raft. The crew spawner runs with no budget, so that fallen crew reach the water.
    FloatingSupply supply = FloatingSupply::Build(kit, *tuning, {});
    std::vector<engine::GameObject*> dropPoints;
    for (std::size_t i = 0; i < bay->pieces.size(); ++i) {
        engine::GameObject& p = kit.Make("Drop Point " + std::to_string(i + 1), &water);
        p.transform().SetPosition(bay->pieces[i]);
        dropPoints.push_back(&p);
    }
    supply.raftGenerator->SetSpawnPoints(dropPoints);
    supply.unitGenerator->SetSpawnPoints(dropPoints);
    supply.unitGenerator->SetupMaxNumberOfUnits(0);
    supply.unitCreator->SetActive(true);
    std::vector<engine::GameObject*>& plain = supply.raftGenerator->PoolOf(RaftGenerator::Kind::Regular);
    for (const glm::vec3& at : bay->pieces) Float(plain, *supply.floatingRafts, at);
    for (const glm::vec3& at : bay->units) Float(supply.unitGenerator->unitPool, *supply.floatingUnits, at);

    PlayerRaftBuilder::Links raftLinks;
    raftLinks.joystick = screen.joystick;
    raftLinks.raftGenerator = supply.raftGenerator;
    raftLinks.statsCanvas = screen.stats;
    raftLinks.start = bay->water.playerStart;
    raftLinks.isTraining = true;
    const PlayerRaftBuilder::Raft raft =
        PlayerRaftBuilder::Build(kit, *tuning, pools, crew, templates, raftLinks);
    SceneScreen::PlaceCamera(screen, *raft.levelViews[0]);

    // The area both enemy rafts roam.
    engine::GameObject& areaObject = kit.Make("Training Area", &water);
    auto& area = areaObject.AddComponent<NavigationManager>();
    for (std::size_t i = 0; i < bay->patrol.size(); ++i) {
        engine::GameObject& point = kit.Make("Training Point " + std::to_string(i + 1), &areaObject);
        point.transform().SetPosition(bay->patrol[i]);
        area.movementPoints.push_back(&point.transform());
    }
    EnemyRaftBuilder::Links enemyLinks;
    enemyLinks.player = raft.player;
    enemyLinks.isTraining = true;
    enemyLinks.park = bay->enemyStart;
    Enemy& enemy = EnemyRaftBuilder::Build(kit, *tuning, pools, crew, templates,
                                           std::string(TutorialStep::kEnemyRaftName), enemyLinks);
    enemyLinks.isBoss = true;
    enemyLinks.park = bay->bossStart;
    Enemy& boss = EnemyRaftBuilder::Build(kit, *tuning, pools, crew, templates,
                                          std::string(TutorialStep::kBossRaftName), enemyLinks);

    // The tutorial and its detectors.
    engine::GameObject& tutorialObject = kit.Make("Tutorial Controller");
    auto& tutorial = tutorialObject.AddComponent<TutorialController>();
    tutorial.enemy = &enemy;
    tutorial.boss = &boss;
    tutorial.joystick = screen.joystickObject;
    for (Enemy* e : {&enemy, &boss}) {
        e->SetNavigationManager(&area);
        e->gameObject().AddComponent<TutorialStep>().tController = &tutorial;
    }
    raft.root->AddComponent<TutorialStep>().tController = &tutorial;
    // After the Player, which starts the fight on the same contact.
    raft.root->AddComponent<PlayerTutorialStep>().tController = &tutorial;

    // The top bar: the boss bar and the skip control.
    engine::GameObject& bar = kit.Fill(canvas, "Training Panel").gameObject();
    kit.Label(kit.Element(bar, "Title", {0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 80.0f}).gameObject(),
              "TRAINING", 56, kWhite);
    engine::GameObject& back =
        kit.Element(bar, "Boss Bar", {0.5f, 1.0f}, {0.0f, -180.0f}, {620.0f, 40.0f}).gameObject();
    kit.Picture(back, "Bar", {0.0f, 0.0f, 0.0f, 0.45f});
    engine::Image& fill =
        kit.Picture(kit.Fill(back, "Boss Fill Bar").gameObject(), "Bar", {0.95f, 0.45f, 0.35f, 1.0f});
    fill.SetFillAmount(0.0f);
    tutorial.bossBar = &fill;
    engine::Button& skip = kit.Button(bar, "Skip Button", {1.0f, 1.0f}, {-30.0f, -30.0f}, {200.0f, 90.0f},
                                      std::string(TutorialScreen::kSkipCaption), kWhite);

    // The four screens: the first shown at the start, each closed by its own control.
    engine::GameObject* screens[4] = {};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& s = SceneScreen::Panel(
            kit, canvas, ("Tutorial Screen " + std::to_string(i + 1)).c_str(), i == 0, 0.3f);
        auto& page = s.AddComponent<TutorialScreen>();
        page.message = std::string(TutorialScreen::kTrainingMessages[static_cast<std::size_t>(i)]);
        page.messageText = &kit.Label(
            kit.Element(s, "Message Text", {0.5f, 0.5f}, {0.0f, -330.0f}, {920.0f, 300.0f}).gameObject(),
            page.message, 54, kWhite);
        page.joystick = screen.joystickObject;
        page.tController = &tutorial;
        kit.Button(s, "Close Button", {0.5f, 0.5f}, {0.0f, -580.0f}, {420.0f, 150.0f},
                   std::string(TutorialScreen::kCloseCaption), kGo)
            .AddOperationListener(page, "Close");
        screens[i] = &s;
    }
    // The first two screens point at what to sail into.
    const struct {
        int screen;
        engine::GameObject* target;
    } hints[] = {{0, supply.floatingRafts->childCount() > 0 ? &supply.floatingRafts->gameObject().GetChild(0)
                                                            : nullptr},
                 {1, supply.floatingUnits->childCount() > 0 ? &supply.floatingUnits->gameObject().GetChild(0)
                                                            : nullptr}};
    for (const auto& h : hints) {
        if (!h.target) continue;
        engine::RectTransform& mark =
            kit.Element(*screens[h.screen], "Hint", {0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 140.0f});
        kit.Picture(mark.gameObject(), "Ring", kGold);
        auto& place = mark.gameObject().AddComponent<TutorialPositioning>();
        place.worldObject = h.target;
        place.uiElement = &mark;
        place.canvasRect = screen.canvas;
    }
    tutorial.tutorialScreen1 = screens[0];
    tutorial.tutorialScreen2 = screens[1];
    tutorial.tutorialScreen3 = screens[2];
    tutorial.tutorialScreen4 = screens[3];

    engine::GameObject& win = SceneScreen::Panel(kit, canvas, "Stage Win Panel", false);
    kit.Label(kit.Element(win, "Message Text", {0.5f, 0.5f}, {0.0f, 220.0f}, {920.0f, 300.0f}).gameObject(),
              std::string(TutorialScreen::kWinMessage), 60, kGold);
    engine::Button& leave = kit.Button(win, "Continue Button", {0.5f, 0.5f}, {0.0f, -120.0f},
                                       {460.0f, 150.0f}, std::string(TutorialScreen::kContinueCaption), kGo);
    tutorial.stageWinPanel = &win;

    LevelSceneManager& manager = SceneScreen::AddLoadingScreen(kit, screen, nullptr, {&bar, &win});
    leave.AddOperationListener(manager, "ShowLoadingScreenNext");
    skip.AddOperationListener(tutorial, "SkipTutorial");
    skip.AddOperationListener(manager, "ShowLoadingScreenNext");
}

}  // namespace scenes
