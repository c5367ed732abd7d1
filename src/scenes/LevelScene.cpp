/*
 * Builds the playable level scene from data files and wires its parts together. The data is read
 * and checked before anything is created, so a bad file leaves the scene empty. Building then
 * follows the dependencies: maps, weapon pools, the controller, the screens, the floating supply,
 * the player's raft, the enemies, and last the adverts, store and loading screen. The
 * GameController is created early because many parts store its address, and its own fields are
 * filled later, once the objects they point to exist.
 */
#include "scenes/LevelScene.h"

#include <string>

#include "enemy/Enemy.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "meta/ChestFreeButton.h"
#include "meta/UIController.h"
#include "meta/UnlockPanel.h"
#include "monetization/IAPManager.h"
#include "monetization/MonetizationManager.h"
#include "player/Player.h"
#include "progress/GameController.h"
#include "progress/LevelSceneManager.h"
#include "progress/Map.h"
#include "progress/NavigationManager.h"
#include "progress/SaveManager.h"
#include "scenes/ChestData.h"
#include "scenes/CrewAnimation.h"
#include "scenes/EnemyRaftBuilder.h"
#include "scenes/FloatingSupply.h"
#include "scenes/HitFeedbackBuilder.h"
#include "scenes/LevelData.h"
#include "scenes/LevelUi.h"
#include "scenes/MapBuilder.h"
#include "scenes/MapData.h"
#include "scenes/MapWater.h"
#include "scenes/MetaScreens.h"
#include "scenes/PlayerRaftBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneLayers.h"
#include "scenes/SceneScreen.h"
#include "scenes/SceneStrings.h"
#include "scenes/ShowWhileAny.h"
#include "scenes/StartupScene.h"
#include "scenes/StoreUi.h"
#include "scenes/TuningData.h"
#include "scenes/WeaponPools.h"
#include "spawning/RaftGenerator.h"
#include "spawning/UnitGenerator.h"

namespace scenes {
namespace {

// Handed out only when each of its four parts has read without error.
struct LevelSceneData {
    TuningData tuning;
    ChestData chests;
    std::vector<MapData> maps;
    std::vector<GameController::Level> levels;
};

// The order matters: the tuning comes first, as the maps need its agent radius, and the levels
// come last, as their limits are derived from the maps and the tuning. It stops at the first
// failure and leaves that reader's message in error.
std::optional<LevelSceneData> Read(const std::string& dir, std::string& error) {
    LevelSceneData d;
    auto tuning = TuningData::Read(dir + "/" + TuningData::kFile, error);
    if (!tuning) return std::nullopt;
    d.tuning = *tuning;
    auto chests = ChestData::Read(dir + "/" + ChestData::kFile, error);
    if (!chests) return std::nullopt;
    d.chests = *chests;
    // Points keep a raft's room from the shores: the agents' margin and a little more.
    auto maps = MapData::ReadAll(dir, d.tuning.navigation.agentRadius + 1.0f, error);
    if (!maps) return std::nullopt;
    d.maps = std::move(*maps);
    LevelData::Limits limits;
    limits.mapCount = static_cast<int>(d.maps.size());
    // Derived from the same rows and columns that EnemyRaftBuilder builds the grids from, so the
    // level table is checked against the rafts it will use.
    limits.enemyCells = TuningData::GridCells(d.tuning.enemy.rows, d.tuning.enemy.columns);
    limits.bossCells = TuningData::GridCells(d.tuning.boss.rows, d.tuning.boss.columns);
    auto levels = LevelData::Read(dir + "/" + LevelData::kFile, limits, error);
    if (!levels) return std::nullopt;
    d.levels = std::move(*levels);
    return d;
}

// The barrels float where every map has open water: the spawner runs all level long while the
// stages change maps under it.
std::vector<glm::vec3> CommonBarrelPoints(const std::vector<MapData>& maps, float margin) {
    // May come back empty, and callers handle that case. A position listed by two maps is kept
    // twice.
    std::vector<glm::vec3> points;
    for (const MapData& m : maps)
        for (const glm::vec3& p : m.barrelPositions) {
            bool open = true;
            // The inner loop includes the point's own map, so it is tested there with this margin
            // as well.
            for (const MapData& other : maps) open = open && other.IsOpenWater(p, margin);
            if (open) points.push_back(p);
        }
    return points;
}

// The level the saved counter points at, the way the controller will pick it.
int SavedLevel(engine::Scene& scene, int levelCount) {
    SaveManager* save = SaveManager::instance;
    // Falls back to the first level when there is no save manager, when it has no state, or when
    // it belongs to another runtime than this scene's.
    if (!save || !save->state || &save->runtime() != &scene.runtime()) return 0;
    // Adding the count and reducing again keeps a negative counter in range: with 16 levels, 35
    // gives 3 and -1 gives 15. The count must not be 0, which the least number of levels in
    // LevelData ensures.
    return ((save->state->numOfCompLevels % levelCount) + levelCount) % levelCount;
}

engine::AudioSource& Sound(engine::GameObject& holder, const char* clip, float length) {
    auto& audio = holder.AddComponent<engine::AudioSource>(clip, length);
    // Otherwise the win, lose and warning sounds would start with the scene.
    audio.SetPlayOnAwake(false);
    return audio;
}

}  // namespace

// Runs the same reading as Build and drops the result, so for unchanged files it tells in advance
// whether Build would leave the scene empty.
bool LevelScene::DataReads(const std::string& dataDir, std::string& error) {
    return Read(dataDir, error).has_value();
}

void LevelScene::Build(engine::Scene& scene, const std::string& dataDir) {
    std::string error;
    std::optional<LevelSceneData> data = Read(dataDir, error);
    if (!data) {
        scene.runtime().services().log().Write(
            "Level: the scene data does not read, so the scene stays empty: " + error);
        return;
    }
    const TuningData& tuning = data->tuning;
    // Has to come before SavedLevel, which reads the saved counter through the save manager.
    StartupScene::EnsureSaveManager(scene);
    SceneKit kit(scene);
    SceneLayers::Apply(scene.runtime().physics());
    SceneStrings::Add(scene);
    // An inactive parent for the raft, cell and effect templates that the builders make.
    engine::GameObject& templates = kit.Make("Templates", nullptr, false);

    // The maps; the first stage's map of the saved level is shown, and its mesh built now.
    const int level = SavedLevel(scene, static_cast<int>(data->levels.size()));
    // Both lookups rely on LevelData's checks: a level has three or five stages, so front()
    // exists, and the map number lies within the maps.
    const int firstMap = data->levels[static_cast<std::size_t>(level)].stages.front().mapNumber;
    std::vector<MapBuilder::Built> maps;
    for (std::size_t i = 0; i < data->maps.size(); ++i) {
        const std::string name = "Map " + std::to_string(i + 1);
        maps.push_back(MapBuilder::Build(kit, data->maps[i], tuning, name.c_str()));
        maps.back().root->SetActive(static_cast<int>(i) == firstMap);
    }
    // Taken after the loop on purpose: a reference into the vector would dangle if a later
    // push_back moved its elements.
    const MapBuilder::Built& shown = maps[static_cast<std::size_t>(firstMap)];
    if (!shown.water->Build())
        scene.runtime().services().log().Write("Level: the navigation mesh of " + shown.root->name() +
                                               " did not build; enemy rafts will not move");

    const WeaponPools pools = WeaponPools::Build(kit, tuning);
    const auto crew = CrewAnimation::Controller(tuning, scene.runtime().services().log());

    engine::GameObject& controllerObject = kit.Make("Game Controller");
    auto& game = controllerObject.AddComponent<GameController>();
    engine::GameObject& sounds = kit.Make("Level Sounds", &controllerObject);
    game.winAudio = &Sound(sounds, "Win", 2.0f);
    game.loseAudio = &Sound(sounds, "Lose", 2.0f);
    game.bossWarningAudio = &Sound(sounds, "BossWarning", 2.0f);

    // One more than the enemy pool, which makes room for the boss beside the pooled rafts.
    SceneScreen screen = SceneScreen::Build(kit, tuning.camera.blend, tuning.enemy.pool + 1);
    // Starts empty and is passed to LevelUi::Build; the advert and store wiring further down reads
    // it.
    MetaScreens meta;
    LevelUi ui = LevelUi::Build(kit, screen, game, data->chests, meta);

    // The same margin that Read gives to MapData::ReadAll; change the two together.
    const float margin = tuning.navigation.agentRadius + 1.0f;
    const std::vector<glm::vec3> barrelPoints = CommonBarrelPoints(data->maps, margin);
    FloatingSupply supply = FloatingSupply::Build(kit, tuning, barrelPoints);

    PlayerRaftBuilder::Links raftLinks;
    raftLinks.joystick = screen.joystick;
    // The raft's links need the piece spawner, so the supply is built before the raft.
    raftLinks.raftGenerator = supply.raftGenerator;
    raftLinks.gameController = &game;
    raftLinks.statsCanvas = screen.stats;
    raftLinks.start = data->maps[static_cast<std::size_t>(firstMap)].playerStart;
    const PlayerRaftBuilder::Raft raft =
        PlayerRaftBuilder::Build(kit, tuning, pools, crew, templates, raftLinks);
    SceneScreen::PlaceCamera(screen, *raft.levelViews[0]);
    // The water was built before the raft and the supply existed, so it is linked here. The hidden
    // maps are linked as well, since a later stage may show them.
    for (const MapBuilder::Built& m : maps) {
        m.water->player = &raft.root->transform();
        m.water->floating = {supply.floatingRafts, supply.floatingUnits};
    }

    // The enemy pool and the boss wait off the water on a spot every map keeps open.
    EnemyRaftBuilder::Links enemyLinks;
    enemyLinks.player = raft.player;
    enemyLinks.gameController = &game;
    // Without a common open point, the rafts wait at the player's start on the first map.
    enemyLinks.park = barrelPoints.empty() ? raftLinks.start : barrelPoints.front();
    Enemy& first = EnemyRaftBuilder::Build(kit, tuning, pools, crew, templates, "Enemy Raft 1", enemyLinks);
    game.enemies.push_back(&first.gameObject());
    // Starts at 1 because the first raft is already listed. It is copied before it sees any play:
    // a pool of 4 gives "Enemy Raft 1" to "Enemy Raft 4".
    for (int i = 1; i < tuning.enemy.pool; ++i)
        game.enemies.push_back(
            &EnemyRaftBuilder::Copy(kit, first, "Enemy Raft " + std::to_string(i + 1)).gameObject());
    // The other links stay as they were. The boss is built afresh and not copied, since its grid
    // and figures come from the boss tuning.
    enemyLinks.isBoss = true;
    Enemy& boss = EnemyRaftBuilder::Build(kit, tuning, pools, crew, templates, "Boss Raft", enemyLinks);
    // The hit feedback watches the boss and the pooled rafts, so it is built after them.
    std::vector<Enemy*> fighters{&boss};
    for (engine::GameObject* e : game.enemies) fighters.push_back(e->GetComponent<Enemy>());
    HitFeedbackBuilder::Build(kit, screen.canvas->gameObject(), *raft.player, fighters);

    game.raftCreator = supply.raftCreator;
    game.unitCreator = supply.unitCreator;
    game.player = &raft.root->transform();
    game.boss = &boss.gameObject();
    game.uiController = ui.controller;
    // Keeps the order of the data, so a stage's mapNumber indexes this list directly; number 2 is
    // the object named "Map 3".
    for (const MapBuilder::Built& m : maps) game.maps.push_back(m.map);
    game.levels = data->levels;
    // These three belong to the map shown first and must match the one switched on above.
    game.navigationManagers.assign(shown.areas.begin(), shown.areas.end());
    game.bossNavigationManager = shown.boss;
    game.originalSpawnPositions = shown.map->spawnPoints;

    // The rewarded adverts: the continue button plays one, whose end revives the raft.
    auto& adverts = kit.Make("Monetization Manager").AddComponent<MonetizationManager>();
    adverts.gameController = &game;
    adverts.uiController = ui.controller;
    // The operation is named by text, so renaming the method means changing this string too; the
    // compiler does not connect them.
    ui.continueButton->AddOperationListener(adverts, "ShowRewardedVideoContinue");
    // The free chest is the chest advert's.
    for (ChestFreeButton* free : meta.freeChests) free->buyButton->AddOperationListener(adverts, "ShowRewardedVideoChest");

    // The store: the shop's gem packs and starter pack, the special discount, the menu's offer.
    StoreUi::Places storePlaces;
    storePlaces.mainMenu = meta.mainMenu;
    storePlaces.menuOfferButtonParent = meta.mainMenu;
    storePlaces.shop = meta.shop;
    const StoreUi store = StoreUi::Build(kit, ui, game, storePlaces, dataDir);
    // The shop's refresh sets the chest prices each time the shop opens.
    store.shop->rareChest = meta.rareChest;
    store.shop->mythicalChest = meta.mythicalChest;
    store.shop->rarePrice = meta.rarePrice;
    store.shop->mythicalPrice = meta.mythicalPrice;

    // The loading screen last, over every panel; then the controls that leave the scene.
    LevelSceneManager& manager = SceneScreen::AddLoadingScreen(
        kit, screen, &game,
        {ui.clearControls, ui.failControls, &ui.controller->unlockPanel->gameObject(),
         ui.controller->endLevelChestPanel, ui.startPanel});
    // Set after AddLoadingScreen, which receives the screen whose curtain is read here.
    ui.clearFollow->unless = {screen.curtain};
    ui.failFollow->unless = {screen.curtain};
    // Closes a circle: the manager was given the controller when it was made, and the controller
    // can learn of the manager only now.
    game.sceneManager = &manager;
    ui.restartButton->AddOperationListener(manager, "ShowLoadingScreenReload");
    ui.chestContinueButton->AddOperationListener(manager, "ShowLoadingScreenNext");
}

}  // namespace scenes
