/*
 * Assembles a small playable bay in two phases. `Build` reads both data sets before it adds
 * anything to the scene, then makes the water, weapon pools, crew animation and screen, and floats
 * the supply and the player's raft, which depend on those. The caller then adds enemies, tutorial
 * screens, the top bar and the way out to the bay it got back. These later steps share the members
 * filled earlier, so `AddTopBar` has to run before `AddWayOut` for the skip control to be
 * connected.
 */
#include "scenes/TrainingBay.h"

#include <string>

#include "enemy/Enemy.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshSystem.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "progress/LevelSceneManager.h"
#include "progress/NavigationManager.h"
#include "scenes/CrewAnimation.h"
#include "scenes/EnemyRaftBuilder.h"
#include "scenes/MapBuilder.h"
#include "scenes/MeshNames.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneLayers.h"
#include "scenes/SceneStrings.h"
#include "scenes/StartupScene.h"
#include "spawning/RaftGenerator.h"
#include "spawning/UnitGenerator.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialPositioning.h"
#include "tutorial/TutorialScreen.h"

namespace scenes {
namespace {

constexpr engine::Color kWhite = engine::Color::white();
constexpr engine::Color kGold{1.0f, 0.82f, 0.3f, 1.0f};
constexpr engine::Color kGo{0.45f, 0.85f, 0.4f, 1.0f};

// Takes the first piece (or unit) of a pool and floats it at `at`; null when the pool is empty.
engine::GameObject* Float(std::vector<engine::GameObject*>& pool, engine::Transform& water, const glm::vec3& at) {
    // Taking the object out of the pool keeps it from being handed out a second time while it is
    // afloat. It is parented and placed before it is activated, so it first appears at `at` and
    // not where the pool kept it.
    if (pool.empty()) return nullptr;
    engine::GameObject* o = pool.front();
    pool.erase(pool.begin());
    o->transform().SetParent(&water, true);
    o->transform().SetPosition(at);
    o->SetActive(true);
    return o;
}

}  // namespace

std::optional<TrainingBay> TrainingBay::Build(SceneKit& kit, const std::string& dataDir, const std::string& file,
                                              std::string_view sceneName, bool isTraining) {
    engine::Scene& scene = kit.scene();
    std::string error;
    // The tuning comes first because the bay's reading needs a distance derived from it: an agent
    // radius of 2 passes 3.
    std::optional<TuningData> tuning = TuningData::Read(dataDir + "/" + TuningData::kFile, error);
    std::optional<TrainingData> bay;
    if (tuning)
        bay = TrainingData::Read(dataDir + "/" + file, tuning->navigation.agentRadius + 1.0f, error, isTraining);
    // If the tuning fails, the bay is not read at all, so `error` holds the first failure and one
    // line is logged. Nothing has been added to the scene yet at this point.
    if (!tuning || !bay) {
        scene.runtime().services().log().Write(std::string(sceneName) +
                                               ": the scene data does not read, so the scene stays empty: " + error);
        return std::nullopt;
    }
    StartupScene::EnsureSaveManager(scene);
    SceneLayers::Apply(scene.runtime().physics());
    SceneStrings::Add(scene);
    // The two data sets are moved from here on; use `b.tuning` and `b.data`. The bay keeps a
    // reference to `kit`, which must outlive it because the later `Add` methods build through it.
    TrainingBay b(kit, std::move(*tuning), std::move(*bay));
    // Made inactive, and shared as the templates' parent by the player's raft and the enemy rafts.
    b.templates = &kit.Make("Templates", nullptr, false);
    // Sets `water_`, which `Float` and the training area below use as a parent.
    b.BuildWater(sceneName);
    b.pools = WeaponPools::Build(kit, b.tuning);
    b.crew = CrewAnimation::Controller(b.tuning, scene.runtime().services().log());
    // One raft marked at a time: the enemy, then (in the training) the boss.
    b.screen = SceneScreen::Build(kit, b.tuning.camera.blend, 1);
    // Needs the pools, the crew controller and the screen from the lines above, and sets
    // `raft.player`, which `AddEnemy` passes on.
    b.Float(isTraining);

    engine::GameObject& areaObject = kit.Make("Training Area", b.water_);
    // Handed to each raft by `AddEnemy`. The points keep the order of the data's patrol list.
    b.area = &areaObject.AddComponent<NavigationManager>();
    for (std::size_t i = 0; i < b.data.patrol.size(); ++i) {
        engine::GameObject& point = kit.Make("Training Point " + std::to_string(i + 1), &areaObject);
        point.transform().SetPosition(b.data.patrol[i]);
        b.area->movementPoints.push_back(&point.transform());
    }
    return b;
}

void TrainingBay::BuildWater(std::string_view sceneName) {
    engine::GameObject& water = kit.Make("Bay");
    water_ = &water;
    // The data's second coordinate is the world's z. The plane mesh is 10 units wide at scale 1,
    // so a bay 60 by 80 gets scales 6 and 8. The sea lies slightly below height 0.
    const glm::vec2 size = data.water.waterMax - data.water.waterMin;
    const glm::vec2 centre = (data.water.waterMin + data.water.waterMax) * 0.5f;
    kit.Shape(water, "Sea", "Plane", {centre.x, -0.05f, centre.y}, {size.x / 10.0f, 1.0f, size.y / 10.0f},
              kit.sea);
    for (std::size_t i = 0; i < data.water.islands.size(); ++i) {
        const engine::NavObstacle& o = data.water.islands[i];
        const bool round = o.shape == engine::NavObstacle::Shape::Circle;
        // The data gives radii and half sizes, the shapes take full ones: a circle of radius 3
        // becomes 6 by 6, a block with half extents 3 and 2 becomes 6 by 4. Both are 0.6 high and
        // centred at 0.3, so they stand on height 0.
        const glm::vec3 extent = round ? glm::vec3(2.0f * o.radius, 0.6f, 2.0f * o.radius)
                                       : glm::vec3(2.0f * o.halfExtents.x, 0.6f, 2.0f * o.halfExtents.y);
        // Sand round the shore, grass on top.
        kit.Shape(water, "Island " + std::to_string(i + 1),
                  round ? MeshNames::kIsland : MeshNames::kIslandBlock, {o.center.x, 0.3f, o.center.y},
                  extent, kit.sand)
            .GetComponent<engine::MeshRenderer>()
            ->SetSharedMaterials({kit.sand, kit.green});
    }
    engine::Runtime& runtime = kit.scene().runtime();
    // Uses the same water data as the visible islands, so what is seen and what blocks a raft
    // agree. A failure is logged and the rest of the bay is still built.
    if (!runtime.navigation().Build(MapBuilder::Settings(data.water, tuning)))
        runtime.services().log().Write(std::string(sceneName) +
                                       ": the bay's navigation mesh did not build; the enemy rafts will not move");
}

void TrainingBay::Float(bool isTraining) {
    engine::GameObject& water = *water_;
    // The supply: what a beaten raft drops comes from the pools; the first pieces and crew float
    // in front of the raft. The crew spawner always runs, so that fallen crew reach the water,
    // with the bay's budget of crew to float in at the crew points.
    supply = FloatingSupply::Build(kit, tuning, {});
    std::vector<engine::GameObject*> pieceDrops;
    for (std::size_t i = 0; i < data.pieces.size(); ++i) {
        engine::GameObject& p = kit.Make("Drop Point " + std::to_string(i + 1), &water);
        p.transform().SetPosition(data.pieces[i].at);
        pieceDrops.push_back(&p);
    }
    std::vector<engine::GameObject*> crewPoints;
    // Without spawn points of their own, later crew arrive where the first crew floated.
    const std::vector<glm::vec3>& spawns = data.unitSpawns.empty() ? data.units : data.unitSpawns;
    for (std::size_t i = 0; i < spawns.size(); ++i) {
        engine::GameObject& p = kit.Make("Crew Point " + std::to_string(i + 1), &water);
        p.transform().SetPosition(spawns[i]);
        crewPoints.push_back(&p);
    }
    supply.raftGenerator->SetSpawnPoints(pieceDrops);
    supply.unitGenerator->SetSpawnPoints(crewPoints);
    supply.unitGenerator->SetupMaxNumberOfUnits(data.unitBudget);
    // Zero or less keeps the generator's own number per wave.
    if (data.unitsPerWave > 0) supply.unitGenerator->numberOfUnitsToSpawn = data.unitsPerWave;
    // Switched on only after its points, budget and wave size are set, so it does not start with
    // other values.
    supply.unitCreator->SetActive(true);
    // `scenes::` is needed: inside this class a plain `Float` would find the member function, not
    // the helper above. An empty pool still adds a null, so index i here matches index i in the
    // data.
    for (const TrainingData::Piece& piece : data.pieces)
        pieces.push_back(
            scenes::Float(supply.raftGenerator->PoolOf(piece.kind), *supply.floatingRafts, piece.at));
    for (const glm::vec3& at : data.units)
        units.push_back(scenes::Float(supply.unitGenerator->unitPool, *supply.floatingUnits, at));

    // Filled from the supply and the screen, so both must exist before the raft is built.
    PlayerRaftBuilder::Links links;
    links.joystick = screen.joystick;
    links.raftGenerator = supply.raftGenerator;
    links.statsCanvas = screen.stats;
    links.start = data.water.playerStart;
    links.isTraining = isTraining;
    raft = PlayerRaftBuilder::Build(kit, tuning, pools, crew, *templates, links);
    // The camera starts from the raft's first level view, so the builder must have supplied at
    // least one.
    SceneScreen::PlaceCamera(screen, *raft.levelViews[0]);
}

Enemy& TrainingBay::AddEnemy(const std::string& name, const glm::vec3& park, bool isBoss) {
    // `isTraining` is set for enemies whatever `Build` was told; that argument affects the bay's
    // data and the player's raft only.
    EnemyRaftBuilder::Links links;
    links.player = raft.player;
    links.isTraining = true;
    links.isBoss = isBoss;
    links.park = park;
    Enemy& enemy = EnemyRaftBuilder::Build(kit, tuning, pools, crew, *templates, name, links);
    // Without the area the raft would have none of the patrol points; `Build` has made it by now.
    enemy.SetNavigationManager(area);
    return enemy;
}

std::array<engine::GameObject*, 4> TrainingBay::AddScreens(Tutorial& tutorial,
                                                           const std::array<std::string_view, 4>& messages,
                                                           const std::array<engine::GameObject*, 4>& hints) {
    engine::GameObject& canvas = screen.canvas->gameObject();
    std::array<engine::GameObject*, 4> screens{};
    for (std::size_t i = 0; i < screens.size(); ++i) {
        // Only the first screen starts shown; the tutorial receives all four below.
        engine::GameObject& s = SceneScreen::Panel(
            kit, canvas, ("Tutorial Screen " + std::to_string(i + 1)).c_str(), i == 0, 0.3f);
        auto& page = s.AddComponent<TutorialScreen>();
        page.message = std::string(messages[i]);
        page.messageText = &kit.Label(
            kit.Element(s, "Message Text", {0.5f, 0.5f}, {0.0f, -330.0f}, {920.0f, 300.0f}).gameObject(),
            page.message, 54, kWhite);
        page.joystick = screen.joystickObject;
        page.tController = &tutorial;
        kit.Button(s, "Close Button", {0.5f, 0.5f}, {0.0f, -580.0f}, {420.0f, 150.0f},
                   std::string(TutorialScreen::kCloseCaption), kGo)
            .AddOperationListener(page, "Close");
        // Stored before the check below, so a screen without a hint is still returned and passed
        // to the tutorial.
        screens[i] = &s;
        // A ring over what to sail into.
        if (!hints[i]) continue;
        engine::RectTransform& mark = kit.Element(s, "Hint", {0.5f, 0.5f}, {0.0f, 0.0f}, {140.0f, 140.0f});
        kit.Picture(mark.gameObject(), "Ring", kGold);
        auto& place = mark.gameObject().AddComponent<TutorialPositioning>();
        // The ring starts at the screen's centre; the positioning component gets the world object,
        // the mark and the canvas it needs to place it.
        place.worldObject = hints[i];
        place.uiElement = &mark;
        place.canvasRect = screen.canvas;
    }
    tutorial.tutorialScreen1 = screens[0];
    tutorial.tutorialScreen2 = screens[1];
    tutorial.tutorialScreen3 = screens[2];
    tutorial.tutorialScreen4 = screens[3];
    tutorial.joystick = screen.joystickObject;
    return screens;
}

void TrainingBay::AddTopBar(const std::string& title) {
    // Both this and `skip` stay null if the bar is never added, and `AddWayOut` tests for that.
    topBar = &kit.Fill(screen.canvas->gameObject(), "Training Panel").gameObject();
    kit.Label(kit.Element(*topBar, "Title", {0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 80.0f}).gameObject(), title,
              56, kWhite);
    skip = &kit.Button(*topBar, "Skip Button", {1.0f, 1.0f}, {-30.0f, -30.0f}, {200.0f, 90.0f},
                       std::string(TutorialScreen::kSkipCaption), kWhite);
}

LevelSceneManager& TrainingBay::AddWayOut(Tutorial& tutorial, std::string_view winMessage) {
    engine::GameObject& win = SceneScreen::Panel(kit, screen.canvas->gameObject(), "Stage Win Panel", false);
    kit.Label(kit.Element(win, "Message Text", {0.5f, 0.5f}, {0.0f, 220.0f}, {920.0f, 300.0f}).gameObject(),
              std::string(winMessage), 60, kGold);
    engine::Button& leave = kit.Button(win, "Continue Button", {0.5f, 0.5f}, {0.0f, -120.0f}, {460.0f, 150.0f},
                                       std::string(TutorialScreen::kContinueCaption), kGo);
    tutorial.stageWinPanel = &win;

    // What is handed to the loading screen as the scene's controls: the win panel, and the top bar
    // if there is one.
    std::vector<engine::GameObject*> controls{&win};
    if (topBar) controls.push_back(topBar);
    // Comes after the panels and the bar, so that the loading screen lies over them.
    LevelSceneManager& manager = SceneScreen::AddLoadingScreen(kit, screen, nullptr, controls);
    leave.AddOperationListener(manager, "ShowLoadingScreenNext");
    if (skip) {
        // The skip is reported first, then time is released, and the loading screen is asked for
        // last.
        skip->AddOperationListener(tutorial, "SkipTutorial");
        // The loading screen plays in game time: a skip from a held game must set it going.
        skip->AddOperationListener(tutorial, "ResetTimeScale");
        skip->AddOperationListener(manager, "ShowLoadingScreenNext");
    }
    return manager;
}

}  // namespace scenes
