// The level scene built from the shipped data: what the level controller, the enemy population,
// the player's raft and the UI rely on, and play with the player idle.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>
#include <string>

#include "GameScenes.h"
#include "enemy/Enemy.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshBuildSettings.h"
#include "engine/NavMeshSystem.h"
#include "engine/Text.h"
#include "meta/Indicator.h"
#include "meta/IndicatorType.h"
#include "meta/StageClear.h"
#include "meta/StageFail.h"
#include "meta/StatsCanvas.h"
#include "meta/Target.h"
#include "meta/UIController.h"
#include "meta/UnlockPanel.h"
#include "player/CameraController.h"
#include "player/Player.h"
#include "player/Unit.h"
#include "progress/GameController.h"
#include "progress/LevelSceneManager.h"
#include "progress/Map.h"
#include "progress/NavigationManager.h"
#include "raft/EnemyRaftPart.h"
#include "raft/RaftPart.h"
#include "scenes/MapWater.h"
#include "spawning/BarrelGenerator.h"
#include "spawning/FloatingRaft.h"
#include "spawning/RaftGenerator.h"
#include "spawning/UnitGenerator.h"
#include "weapons/ObjectPool.h"
#include "weapons/ProjectileSpawner.h"
#include "weapons/Turret.h"

namespace {

using scenes_test::GameScenes;

// What the services write to the log on their own; anything else in a quiet run is a fault.
const std::vector<std::string> kServiceLines = {"analytics:", "attribution:", "social:", "adverts:", "store:"};

// Building a LevelRun leaves the level scene loaded with no frame played yet, so each test picks
// how many frames pass before it looks. The game and player pointers lead into the scene loaded
// here; after a test has caused another load it goes through the runtime or looks objects up by
// path again instead of using them.
struct LevelRun : GameScenes {
    explicit LevelRun(const std::function<void(SaveState&)>& record = {}) : GameScenes(record) {
        // Taken after the base has stored the record and registered the scenes, but before the
        // load, so the lines counted from here include those of the scene's build and wake.
        mark = log().lines().size();
        // A fatal gtest assertion cannot be used in a constructor. If the load fails this only
        // records the failure, and the Get calls below throw should their objects be missing,
        // which ends the test before a null pointer is used.
        EXPECT_TRUE(Load("Level"));
        game = &Get<GameController>("Game Controller");
        player = &Get<Player>("Player Raft");
    }
    std::size_t mark = 0;
    GameController* game = nullptr;
    Player* player = nullptr;
};

// Counts maps by their own active flag, whatever the state of their parents. The count alone does
// not say which map is shown, so the tests pair it with a check on the expected map.
int ActiveMaps(const GameController& game) {
    int n = 0;
    for (const Map* m : game.maps) n += m->gameObject().activeSelf() ? 1 : 0;
    return n;
}

// The size is cast to int so that it compares directly with the stage table's signed raft limits.
int CellsOf(const Enemy& e) {
    return static_cast<int>(e.raftParts.size());
}

}  // namespace

// Walks the level table and the maps before any frame has run, then plays two frames and checks
// what the controller switched on. Findings about the data therefore do not depend on the
// controller's start-up.
TEST(LevelScene, BuildsQuietlyFromTheDataWithEveryMapIndexValid) {
    LevelRun run;
    // The build and the wake write only what the services say for themselves, and the progress
    // owner's one line.
    const auto lines = run.UnexpectedLines(run.mark, kServiceLines);
    EXPECT_LE(lines.size(), 1u) << (lines.empty() ? "" : lines.back());

    const GameController& game = *run.game;
    ASSERT_EQ(game.levels.size(), 16u);
    ASSERT_GE(game.maps.size(), 3u);
    for (const GameController::Level& level : game.levels)
        for (const GameController::Stage& stage : level.stages) {
            // The number is used directly as an index into the controller's maps, so the valid
            // range is 0 to size minus 1. With three maps, 2 passes and 3 fails.
            EXPECT_GE(stage.mapNumber, 0);
            EXPECT_LT(stage.mapNumber, static_cast<int>(game.maps.size()));
        }
    for (const Map* map : game.maps) {
        SCOPED_TRACE(map->gameObject().name());
        // A set drops repeats, so its size after the loop tells whether the four areas have
        // different names. Two areas sharing a name would leave three entries.
        std::set<std::string> names;
        for (NavigationManager* area : {map->manager1, map->manager2, map->manager3, map->manager4}) {
            // Fatal, because the lines below dereference the area. The same holds for the collider
            // and for the boss area further down.
            ASSERT_NE(area, nullptr);
            EXPECT_GE(area->movementPoints.size(), 1u);
            names.insert(area->gameObject().name());
            // The area's edge tells a roaming raft it has left: a trigger under the area's own name.
            EXPECT_EQ(area->gameObject().tag(), "MovementPoint");
            ASSERT_NE(area->gameObject().GetComponent<engine::BoxCollider>(), nullptr);
            EXPECT_TRUE(area->gameObject().GetComponent<engine::BoxCollider>()->isTrigger());
        }
        EXPECT_EQ(names.size(), 4u);
        ASSERT_NE(map->bossManager, nullptr);
        EXPECT_GE(map->bossManager->movementPoints.size(), 1u);
        EXPECT_FALSE(map->spawnPoints.empty());
        EXPECT_FALSE(map->unitPositions.empty());
        EXPECT_FALSE(map->raftPositions.empty());
        EXPECT_FALSE(map->barrelPositions.empty());
    }
    // After the controller's start-up: the first stage's map alone, its mesh built.
    run.Frames(2);
    // One active map here and an active flag on the first stage's map below prove together that no
    // other map was left on.
    EXPECT_EQ(ActiveMaps(game), 1);
    const Map& shown = *game.maps[static_cast<std::size_t>(game.CurrentStage().mapNumber)];
    EXPECT_TRUE(shown.gameObject().activeSelf());
    EXPECT_TRUE(run.runtime().navigation().hasMesh());
    EXPECT_TRUE(run.runtime().navigation().IsOnMesh(run.player->transform().position()));
}

TEST(LevelScene, TheSavedLevelPicksTheLevelAndItsFirstMap) {
    // Level index 4 starts on a map of its own: the one its first stage names.
    LevelRun run([](SaveState& s) { s.numOfCompLevels = 4; });
    run.Frames(2);
    // The stored count of completed levels serves as the zero-based index of the level to play,
    // while the panel counts from one. Four completed levels give index 4 and the text "LEVEL 5".
    EXPECT_EQ(run.game->currentLevel, 4);
    EXPECT_EQ(run.Get<engine::Text>("Canvas/Level Panel/Level Text").text(), "LEVEL 5");
    const int map = run.game->levels[4].stages[0].mapNumber;
    EXPECT_TRUE(run.game->maps[static_cast<std::size_t>(map)]->gameObject().activeSelf());
    EXPECT_EQ(ActiveMaps(*run.game), 1);
    // Five stages select the five-stage panels.
    EXPECT_EQ(run.game->levels[4].stages.size(), 5u);
    // Compares pointers: the panel in use must be the very five-stage object, not merely one that
    // looks like it.
    EXPECT_EQ(run.game->uiController->stageClearPanel, run.game->uiController->stageClear5);
}

// Compares the sizes of the pools with the limits in the stage table and in the generators.
// Raising a limit in the data without enlarging the matching pool makes this fail, before play
// could run out of objects.
TEST(LevelScene, PoolsHoldAtLeastWhatTheirCapsLetLoose) {
    LevelRun run;
    const GameController& game = *run.game;
    ASSERT_GE(game.enemies.size(), 5u);
    ASSERT_NE(game.boss, nullptr);
    // The largest raft sizes over all stages of all levels, ordinary and boss kept apart, because
    // one pooled raft has to serve whichever stage asks for it.
    int mostRafts = 0, mostBossRafts = 0;
    for (const auto& level : game.levels)
        for (const auto& stage : level.stages) {
            mostRafts = std::max(mostRafts, stage.maxNumberOfRafts);
            mostBossRafts = std::max(mostBossRafts, stage.maxNumberOfBossRafts);
        }
    for (engine::GameObject* raft : game.enemies) {
        EXPECT_FALSE(raft->activeSelf());
        const Enemy& e = *raft->GetComponent<Enemy>();
        EXPECT_FALSE(e.isBoss);
        EXPECT_EQ(e.gameController, &game);
        // Room to build the biggest raft of the table, and to grow past it.
        EXPECT_GT(CellsOf(e), mostRafts);
    }
    const Enemy& boss = *game.boss->GetComponent<Enemy>();
    EXPECT_TRUE(boss.isBoss);
    EXPECT_GT(CellsOf(boss), mostBossRafts);

    const RaftGenerator& pieces = *game.raftCreator->GetComponent<RaftGenerator>();
    for (int k = 0; k < RaftGenerator::kKindCount; ++k) {
        // The cast lets PoolOf be called on the const reference; the pool is only measured, not
        // changed.
        auto& generator = const_cast<RaftGenerator&>(pieces);
        // Each kind has to cover the whole limit by itself. The sizes are not added up over the
        // kinds, so the pools suffice even if every active piece were of the same kind.
        EXPECT_GE(static_cast<int>(generator.PoolOf(static_cast<RaftGenerator::Kind>(k)).size()),
                  pieces.maxNumberOfActiveRafts)
            << "kind " << k;
    }
    const UnitGenerator& units = *game.unitCreator->GetComponent<UnitGenerator>();
    EXPECT_GE(static_cast<int>(units.unitPool.size()), units.maxNumberOfActiveUnits);
    const BarrelGenerator& barrels = run.Get<BarrelGenerator>("Barrel Creator");
    ASSERT_NE(barrels.pool, nullptr);
    EXPECT_GE(static_cast<int>(barrels.pool->pool.size()), barrels.maxNumberOfActiveBarrels);
    EXPECT_FALSE(barrels.spawnPoints.empty());
    for (const char* name : {"Crew Projectiles", "Green Turret Projectiles", "Blue Turret Projectiles",
                             "Red Turret Projectiles", "Muzzle Flashes"})
        EXPECT_GE(run.Get<ObjectPool>(name).pool.size(), 20u) << name;
}

// Checks the grid cell by cell, collecting the number of active cells on the way, and looks at the
// player's and the camera's own fields once the loop is done.
TEST(LevelScene, ThePlayersRaftIsTheFullGridWiredByTheTools) {
    LevelRun run;
    const Player& player = *run.player;
    ASSERT_EQ(player.raftParts.size(), 380u);
    // Holds the cells by address, so a neighbour can be recognised as one of this player's own
    // cells whatever its name.
    std::set<const engine::GameObject*> cells(player.raftParts.begin(), player.raftParts.end());
    int active = 0;
    for (std::size_t i = 0; i < player.raftParts.size(); ++i) {
        const engine::GameObject& cell = *player.raftParts[i];
        SCOPED_TRACE(cell.name());
        // Names count from one while the list counts from zero: index 0 is "Raft 1" and index 379
        // is "Raft 380". This fixes the order of the list as well as the names.
        EXPECT_EQ(cell.name(), "Raft " + std::to_string(i + 1));
        active += cell.activeSelf() ? 1 : 0;
        const RaftPart& part = *cell.GetComponent<RaftPart>();
        EXPECT_EQ(part.player, &player);
        // Neighbours one grid step away, each listed once and knowing this cell back.
        ASSERT_GE(part.neighbourRaftParts.size(), 2u);
        // In a filled rectangular grid a corner cell has two neighbours, a border cell three and
        // an inner cell four. Fewer than two would mean a cell cut off from the grid, more than
        // four a diagonal or repeated link.
        ASSERT_LE(part.neighbourRaftParts.size(), 4u);
        std::set<const engine::GameObject*> seen;
        for (const engine::GameObject* n : part.neighbourRaftParts) {
            EXPECT_TRUE(cells.count(n));
            // The insertion reports false when the neighbour is already in the set, which is how a
            // repeated entry shows up.
            EXPECT_TRUE(seen.insert(n).second);
            // The distance has to be 0.692 within a thousandth. A diagonal neighbour would be
            // about 0.979 away and fail, so this also proves that links run along the rows and
            // columns.
            EXPECT_NEAR(glm::distance(n->transform().localPosition(), cell.transform().localPosition()),
                        0.692f, 1e-3f);
            const auto& back = n->GetComponent<RaftPart>()->neighbourRaftParts;
            // Links must go both ways. A one-sided link would make the result of a walk over the
            // grid depend on the cell it started from.
            EXPECT_NE(std::find(back.begin(), back.end(), &cell), back.end());
        }
        // A side may be null, as on the border of the grid, and is then skipped. A side that is
        // set must also appear in the neighbour list, so the two descriptions of the grid cannot
        // disagree.
        for (engine::GameObject* side :
             {part.leftNeighbour, part.rightNeighbour, part.frontNeighbour, part.backNeighbour})
            if (side) {
                EXPECT_TRUE(seen.count(side));
            }
        // Four crew slots and four extra ones, each with both crew figures; every special piece.
        ASSERT_EQ(part.units.size(), 4u);
        ASSERT_EQ(part.extraUnits.size(), 4u);
        for (const auto* list : {&part.units, &part.extraUnits})
            for (const engine::GameObject* slot : *list) {
                const Unit& unit = *slot->GetComponent<Unit>();
                EXPECT_NE(unit.GetCharacter1(), nullptr);
                // Fatal, unlike the check on the first figure, because the next lines read this
                // figure's name and layer.
                ASSERT_NE(unit.GetCharacter2(), nullptr);
                EXPECT_EQ(unit.GetCharacter2()->name(), "Character2");
                EXPECT_EQ(unit.GetCharacter2()->layer(), 6);
                EXPECT_EQ(unit.raftParent, &part);
            }
        for (const engine::GameObject* special : {part.magnet, part.fan, part.tower, part.tent,
                                                  part.greenTurret, part.redTurret, part.blueTurret}) {
            ASSERT_NE(special, nullptr);
            EXPECT_FALSE(special->activeSelf());
        }
        // The child index is part of the contract: inserting or reordering children of a cell
        // ahead of the magnet breaks this even though the named field stays right.
        EXPECT_EQ(&cell.GetChild(4), part.magnet);  // where the magnet paint looks for it
        EXPECT_EQ(part.redTurret->name(), "RedTurret");
        EXPECT_GE(part.unitMovementPoints.size(), 1u);
        for (const engine::GameObject* turret : {part.greenTurret, part.redTurret, part.blueTurret})
            for (const ProjectileSpawner* gun : turret->GetComponent<Turret>()->GetGuns())
                EXPECT_NE(gun->GetProjectilePool(), nullptr);
    }
    // The starting cell alone, in the middle, with the starting crew.
    EXPECT_EQ(active, 1);
    EXPECT_EQ(player.capacity, 1);
    const CameraController& camera = run.Get<CameraController>("Player Raft");
    for (const auto* list : {&camera.level2, &camera.level3, &camera.level4, &camera.level5})
        EXPECT_FALSE(list->empty());
    EXPECT_NE(camera.battleCamera, nullptr);
    EXPECT_NE(player.battleZoomInPoint, nullptr);
    EXPECT_NE(player.statsCanvas, nullptr);
}

// Checks the references held in fields first, then the objects looked up by path, and last the
// indicator widgets, which need one frame to exist.
TEST(LevelScene, EveryObjectTheInLevelUiNamesIsThere) {
    LevelRun run;
    const UIController& ui = *run.game->uiController;
    // The fields have unrelated pointer types; casting them to const void* lets one list and one
    // loop cover them. A failure does not name the field, so look for the null one in the list
    // order.
    for (const void* field : {static_cast<const void*>(ui.stageClear3),
                              static_cast<const void*>(ui.stageFail3),
                              static_cast<const void*>(ui.stageClear5),
                              static_cast<const void*>(ui.stageFail5),
                              static_cast<const void*>(ui.levelPanel),
                              static_cast<const void*>(ui.bossFillBar),
                              static_cast<const void*>(ui.stageNumber),
                              static_cast<const void*>(ui.levelText),
                              static_cast<const void*>(ui.bossAppears),
                              static_cast<const void*>(ui.buttonAudio),
                              static_cast<const void*>(ui.chestAudio),
                              static_cast<const void*>(ui.unlockPanel),
                              static_cast<const void*>(ui.joystick),
                              static_cast<const void*>(ui.joystickCanvas),
                              static_cast<const void*>(ui.endLevelChestPanel),
                              static_cast<const void*>(ui.standardChestPanel),
                              static_cast<const void*>(ui.rareChestPanel),
                              static_cast<const void*>(ui.mythicalChestPanel),
                              static_cast<const void*>(ui.continueButton),
                              static_cast<const void*>(ui.specialDiscountButton),
                              static_cast<const void*>(ui.starterOffer),
                              static_cast<const void*>(ui.starterNumberOfGemsText),
                              static_cast<const void*>(ui.gemsPanel)})
        EXPECT_NE(field, nullptr);
    EXPECT_FALSE(ui.gemsTexts.empty());
    EXPECT_FALSE(ui.coinsTexts.empty());
    EXPECT_NE(ui.bossAppears->GetComponent<engine::Animator>(), nullptr);
    EXPECT_NE(ui.joystick->GetComponent<engine::Joystick>(), nullptr);
    // Pairs a panel with its stage count. Clear and fail panels are both handled through
    // ResultPanel, so one loop covers the four of them.
    struct Panel {
        const ResultPanel* panel;
        std::size_t stages;
    };
    for (const Panel& p : {Panel{ui.stageClear3, 3}, Panel{ui.stageFail3, 3}, Panel{ui.stageClear5, 5},
                           Panel{ui.stageFail5, 5}}) {
        // One trophy and one check point per stage: the three-stage panels need exactly three, the
        // five-stage panels exactly five.
        EXPECT_EQ(p.panel->trophies.size(), p.stages);
        EXPECT_EQ(p.panel->checkPoints.size(), p.stages);
        for (const void* f :
             {static_cast<const void*>(p.panel->chestBar), static_cast<const void*>(p.panel->progressBar),
              static_cast<const void*>(p.panel->levelText), static_cast<const void*>(p.panel->chestText),
              static_cast<const void*>(p.panel->currentLevelText),
              static_cast<const void*>(p.panel->nextLevelText),
              static_cast<const void*>(p.panel->EnemyArrowHolder),
              static_cast<const void*>(p.panel->joystick)})
            EXPECT_NE(f, nullptr);
        EXPECT_FALSE(p.panel->gameObject().activeSelf());
    }
    // The score text is checked on the clear panels alone, outside the loop shared with the fail
    // panels.
    EXPECT_NE(ui.stageClear3->scoreText, nullptr);
    EXPECT_NE(ui.stageClear5->scoreText, nullptr);
    EXPECT_EQ(ui.unlockPanel->objectsToUnlock.size(), 7u);
    EXPECT_NE(ui.unlockPanel->weaponToUnlock, nullptr);
    const LevelSceneManager& manager = *run.game->sceneManager;
    EXPECT_NE(manager.m_animator, nullptr);
    EXPECT_NE(manager.joystick, nullptr);
    EXPECT_NE(manager.enemyArrowHolder, nullptr);
    EXPECT_EQ(manager.gameController, run.game);
    // The controls a player (and the autopilot) finds by name.
    for (const char* path : {"Canvas/Main Menu/Play Button", "Canvas/Clear Controls/Next Button",
                             "Canvas/Fail Controls/Continue Button", "Canvas/Fail Controls/Restart Button",
                             "Canvas/Unlock Panel/Continue Button", "Canvas/End Level Chest/Summary Panel/Continue Button",
                             "Canvas/Starter Offer/Close Button", "Canvas/Gems Panel/Close Button",
                             "Canvas/Main Menu/Offer Button"})
        EXPECT_NE(run.scene().Find(path) ? run.scene().Find(path)->GetComponent<engine::Button>() : nullptr,
                  nullptr)
            << path;
    for (const char* path :
         {"Canvas/Joystick Canvas/Joystick", "Canvas/Player Stats/Health Text",
          "Canvas/Player Stats/Damage Text", "Canvas/Player Stats/Name Text",
          "Canvas/Level Panel/Stage Number", "Canvas/Level Panel/Boss Fill Bar Back/Boss Fill Bar"})
        EXPECT_NE(run.scene().Find(path), nullptr) << path;
    // The off-screen indicators' widgets, made when the scene starts: a box and an arrow for
    // every raft that can be marked at once, the pool and the boss.
    run.Frames(1);
    const engine::GameObject& holder = run.Object("Canvas/Enemy Arrow Holder");
    const int marked = static_cast<int>(run.game->enemies.size()) + 1;
    // Fatal, because the loop below indexes the children up to this count. With five pooled rafts,
    // marked is 6 and the holder needs 12 widgets.
    ASSERT_EQ(holder.childCount(), 2 * marked);
    for (int i = 0; i < 2 * marked; ++i) {
        const Indicator& widget = *holder.GetChild(i).GetComponent<Indicator>();
        // The order matters: the boxes fill the first half and the arrows the second. With marked
        // at 6, children 0 to 5 are boxes and 6 to 11 are arrows.
        EXPECT_EQ(widget.Type(), i < marked ? IndicatorType::BOX : IndicatorType::ARROW);
        EXPECT_FALSE(widget.Active());
        if (widget.Type() == IndicatorType::BOX) {
            EXPECT_NE(widget.healthText, nullptr);
            EXPECT_NE(widget.damageText, nullptr);
        } else {
            EXPECT_NE(widget.distanceText, nullptr);
        }
        EXPECT_NE(widget.player, nullptr);
    }
    for (engine::GameObject* raft : run.game->enemies)
        EXPECT_NE(raft->GetComponentInChildren<Target>(true), nullptr);
}

// Starts the stage through the same buttons a player taps, then lets ten seconds pass without
// input and inspects the state that is left.
TEST(LevelScene, AStageRunsForSecondsWithThePlayerIdle) {
    LevelRun run;
    run.Frames(2);
    // The starter offer shows at every level start; a player closes it and starts the stage.
    EXPECT_TRUE(run.Object("Canvas/Starter Offer").activeSelf());
    EXPECT_TRUE(run.Get<engine::Button>("Canvas/Starter Offer/Close Button").Click());
    EXPECT_TRUE(run.Get<engine::Button>("Canvas/Main Menu/Play Button").Click());
    // Checked with no frame in between: the click itself must hide the menu.
    EXPECT_FALSE(run.Object("Canvas/Main Menu").activeSelf());
    // Taken after the taps, so what they and the start-up wrote is left out and only the run that
    // follows has to be quiet.
    const std::size_t mark = run.log().lines().size();
    // 600 frames of a sixtieth of a second make ten seconds of play.
    run.Frames(600);

    const GameController& game = *run.game;
    const GameController::Stage& stage = game.CurrentStage();
    int active = 0;
    for (engine::GameObject* raft : game.enemies) {
        if (!raft->activeSelf()) continue;
        ++active;
        // On the water and steered by the mesh.
        EXPECT_TRUE(raft->GetComponent<engine::NavMeshAgent>()->isOnNavMesh()) << raft->name();
    }
    // The stage may ask for more rafts than the pool holds, and then the pool's size is the limit.
    // A stage asking for 8 with 5 pooled rafts puts 5 on the water.
    EXPECT_EQ(active, std::min<int>(stage.numberOfEnemies, static_cast<int>(game.enemies.size())));
    EXPECT_TRUE(run.player->gameObject().activeSelf());
    EXPECT_FALSE(run.player->isInCombat);
    EXPECT_EQ(run.Get<engine::Text>("Canvas/Level Panel/Stage Number").text(),
              "1/" + std::to_string(game.NumberOfStages()));
    EXPECT_FALSE(run.Get<engine::Text>("Canvas/Player Stats/Health Text").text().empty());
    // Pieces and crew float on the open water of the map.
    EXPECT_GT(run.Object("Floating Supply/Floating Rafts").childCount(), 0);
    EXPECT_GT(run.Object("Floating Supply/Floating Units").childCount(), 0);
    for (engine::GameObject* piece : run.Object("Floating Supply/Floating Rafts").children())
        EXPECT_TRUE(run.runtime().navigation().IsOnMesh(piece->transform().position())) << piece->name();
    // Each raft on the water is marked by a box or an arrow.
    int shown = 0;
    for (engine::GameObject* widget : run.Object("Canvas/Enemy Arrow Holder").children())
        shown += widget->activeSelf() ? 1 : 0;
    // Equality rules out both a raft without a marker and a raft marked by box and arrow at once,
    // which would be counted twice.
    EXPECT_EQ(shown, active);
    const auto lines = run.UnexpectedLines(mark, kServiceLines);
    EXPECT_TRUE(lines.empty()) << lines.size()
                               << " lines, the first: " << (lines.empty() ? "" : lines.front());
}

// The result panels' controls, with the level brought to each moment the way the game brings it:
// the boss's death, the raft's death.
TEST(LevelScene, TheResultPanelsControlsLeadOnStageRestartAndRevive) {
    LevelRun run([](SaveState& s) { s.didFinishTraining = true; });
    run.Frames(2);
    run.Get<engine::Button>("Canvas/Starter Offer/Close Button").Click();
    ASSERT_TRUE(run.Get<engine::Button>("Canvas/Main Menu/Play Button").Click());
    run.Frames(2);
    GameController& game = *run.game;
    const int stages = game.NumberOfStages();
    // The object paths below name the three-stage panels, so the test stops here if the first
    // level's stage count changes.
    ASSERT_EQ(stages, 3);

    // Stage cleared: the clear panel with its control; "Next" plays the second stage on its map.
    game.DestroyedBoss();
    // The panel is looked at after a frame has passed, not straight after the call.
    run.Frames(1);
    EXPECT_TRUE(run.Object("Canvas/Stage Clear 3").activeSelf());
    EXPECT_FALSE(run.Object("Canvas/Level Panel").activeSelf());
    // activeInHierarchy also takes the parents into account: the controls must really be
    // reachable, not just have their own flag set.
    ASSERT_TRUE(run.Object("Canvas/Clear Controls").activeInHierarchy());
    ASSERT_TRUE(run.Get<engine::Button>("Canvas/Clear Controls/Next Button").Click());
    run.Frames(2);
    // The stage index counts from zero and the panel from one, so index 1 is shown as "2/3".
    EXPECT_EQ(game.currentStage, 1);
    EXPECT_FALSE(run.Object("Canvas/Stage Clear 3").activeSelf());
    EXPECT_FALSE(run.Object("Canvas/Clear Controls").activeSelf());
    EXPECT_TRUE(run.Object("Canvas/Level Panel").activeSelf());
    EXPECT_EQ(run.Get<engine::Text>("Canvas/Level Panel/Stage Number").text(), "2/3");
    const Map& second = *game.maps[static_cast<std::size_t>(game.CurrentStage().mapNumber)];
    EXPECT_TRUE(second.gameObject().activeSelf());
    EXPECT_EQ(ActiveMaps(game), 1);
    EXPECT_TRUE(second.gameObject().GetComponent<scenes::MapWater>()->IsBuilt());

    // The raft destroyed: the fail panel with its controls; the continue advert revives it.
    game.Died();
    // Died is called directly, with no fight behind it, so the test switches the raft off itself.
    // That also gives the wait below something to watch: the raft coming back on.
    run.player->gameObject().SetActive(false);
    run.Frames(1);
    EXPECT_TRUE(run.Object("Canvas/Stage Fail 3").activeSelf());
    ASSERT_TRUE(run.Object("Canvas/Fail Controls").activeInHierarchy());
    ASSERT_TRUE(run.Get<engine::Button>("Canvas/Fail Controls/Continue Button").Click());
    // Waits at most 1200 frames, or twenty seconds, and stops at the first frame with the raft
    // back. The check after the loop tells a revive from a timeout.
    for (int i = 0; i < 60 * 20 && !run.player->gameObject().activeSelf(); ++i) run.Frames(1);
    EXPECT_TRUE(run.player->gameObject().activeSelf());
    // A revive goes on with the stage that was lost; it does not fall back to the first.
    EXPECT_EQ(game.currentStage, 1);
    run.Frames(1);
    EXPECT_FALSE(run.Object("Canvas/Stage Fail 3").activeSelf()) << "the fail panel closes with the revive";
    EXPECT_FALSE(run.Object("Canvas/Fail Controls").activeInHierarchy());
    EXPECT_TRUE(run.Get<engine::Joystick>("Canvas/Joystick Canvas/Joystick").isActiveAndEnabled());

    // Destroyed again, the restart reloads the level from its first stage and reports the loss.
    game.Died();
    run.player->gameObject().SetActive(false);
    run.Frames(1);
    // Read before the tap, so that the check further down can demand exactly one load. A second
    // load set off by the repeated tap would show up as one too many.
    const std::uint64_t loads = run.runtime().sceneLoads();
    ASSERT_TRUE(run.Get<engine::Button>("Canvas/Fail Controls/Restart Button").Click());
    // The loading screen takes the controls away: a second tap reports nothing twice.
    run.Frames(2);
    EXPECT_FALSE(run.Object("Canvas/Fail Controls").activeInHierarchy());
    EXPECT_TRUE(run.Object("Canvas/Loading Screen/Curtain").activeInHierarchy());
    // A click on a button that is out of reach returns false, which is what keeps the second tap
    // from having any effect.
    EXPECT_FALSE(run.Get<engine::Button>("Canvas/Fail Controls/Restart Button").Click());
    run.Frames(60);
    EXPECT_EQ(run.runtime().sceneLoads(), loads + 1);
    EXPECT_EQ(run.runtime().activeSceneName(), "Level");
    const auto lost = run.runtime().services().analytics().Find("install-attribution", "progress");
    // Fatal, since the next line takes the first event. Exactly one also means that neither the
    // cleared stage nor the revive before it sent a progress event.
    ASSERT_EQ(lost.size(), 1u);
    // The parameter is read by position: the status has to stay second in the event, so reordering
    // the parameters breaks this line.
    EXPECT_EQ(lost.front().parameters[1], (std::pair<std::string, std::string>{"status", "lose"}));
}

// Clears the stages one after another, then follows the way out step by step: unlock panel, chest,
// summary, next level. Saved values are read between the steps to show which step changed them.
TEST(LevelScene, AWonLevelUnlocksItsKindOpensItsChestAndLeavesForTheNextLevel) {
    // The green turret's tutorial already played, so the way out leads straight to level 2.
    LevelRun run([](SaveState& s) {
        s.didFinishTraining = true;
        s.didFinishGreenWeaponTutorial = true;
    });
    run.Frames(2);
    run.Get<engine::Button>("Canvas/Starter Offer/Close Button").Click();
    ASSERT_TRUE(run.Get<engine::Button>("Canvas/Main Menu/Play Button").Click());
    run.Frames(2);
    GameController& game = *run.game;
    // The last pass differs from the others: its "Next" has no further stage to start and opens
    // the unlock panel instead.
    for (int stage = 0; stage < game.NumberOfStages(); ++stage) {
        game.DestroyedBoss();
        run.Frames(1);
        ASSERT_TRUE(run.Get<engine::Button>("Canvas/Clear Controls/Next Button").Click()) << stage;
        run.Frames(2);
    }
    // The first level unlocks the first kind.
    EXPECT_TRUE(run.Object("Canvas/Unlock Panel").activeSelf());
    EXPECT_TRUE(run.Object("Canvas/Unlock Panel/Unlock 1").activeSelf());
    // The chest has to wait until the unlock panel is left; the two are not open together.
    EXPECT_FALSE(run.Object("Canvas/End Level Chest").activeSelf());
    EXPECT_EQ(SaveManager::instance->state->numOfCompLevels, 1);
    EXPECT_EQ(SaveManager::instance->state->numberOfCardsUnlocked, 1);
    // On to the level's chest, which can give the new kind's first cards.
    ASSERT_TRUE(run.Get<engine::Button>("Canvas/Unlock Panel/Continue Button").Click());
    run.Frames(1);
    EXPECT_FALSE(run.Object("Canvas/Unlock Panel").activeSelf());
    ASSERT_TRUE(run.Object("Canvas/End Level Chest").activeSelf());
    // Read before the chest is opened, so the comparison below measures what the chest itself
    // gave.
    const int coins = SaveManager::instance->state->numberOfCoins;
    ASSERT_TRUE(run.Get<engine::Button>("Canvas/End Level Chest/Holder/Open Button").Click());
    engine::Button& next = run.Get<engine::Button>("Canvas/End Level Chest/Holder/Card Holder/Next Button");
    engine::GameObject& summary = run.Object("Canvas/End Level Chest/Summary Panel");
    // Taps "Next" once a frame for at most 600 frames. The click's result is ignored because a tap
    // may come while the button is not ready; the summary panel appearing is what ends the loop.
    for (int i = 0; i < 60 * 10 && !summary.activeSelf(); ++i) {
        next.Click();
        run.Frames(1);
    }
    ASSERT_TRUE(summary.activeSelf());
    // Green only is unlocked: the whole chest is green cards, and coins.
    EXPECT_EQ(SaveManager::instance->state->numberOfGreenCards, 5);
    EXPECT_EQ(run.Get<engine::Text>("Canvas/End Level Chest/Summary Panel/Summary Slot 1/Count").text(), "X5");
    EXPECT_GT(SaveManager::instance->state->numberOfCoins, coins);
    const std::uint64_t loads = run.runtime().sceneLoads();
    ASSERT_TRUE(run.Get<engine::Button>("Canvas/End Level Chest/Summary Panel/Continue Button").Click());
    run.Frames(60);
    EXPECT_EQ(run.runtime().sceneLoads(), loads + 1);
    EXPECT_EQ(run.runtime().activeSceneName(), "Level");
    // Looked up anew, because the level has been loaded again. The button and summary references
    // taken above belong to the earlier scene and are not used past this point.
    EXPECT_EQ(run.Get<engine::Text>("Canvas/Level Panel/Level Text").text(), "LEVEL 2");
    // What the chest gave was saved with the level.
    EXPECT_EQ(SaveManager::instance->state->numberOfGreenCards, 5);
}

TEST(LevelScene, AWonLevelsUnlockPanelOrChestKeepsTheStickTheMarkersAndTheStagePanelAway) {
    // Runs the same win twice, each time with a LevelRun of its own, so the saved record alone
    // decides which of the two screens follows the last stage.
    for (const bool unlocks : {true, false}) {
        SCOPED_TRACE(unlocks ? "the unlock panel" : "the end-of-level chest");
        // Capturing by reference is fine here: the constructor calls the function before it
        // returns and does not keep it.
        LevelRun run([&](SaveState& s) {
            s.didFinishTraining = true;
            s.didFinishGreenWeaponTutorial = true;
            // From 0, the win brings the count to 1 and the unlock panel opens. Starting at 1 the
            // kind is already unlocked, so the chest opens directly.
            s.numberOfCardsUnlocked = unlocks ? 0 : 1;  // the first level unlocks kind 1
        });
        run.Frames(2);
        run.Get<engine::Button>("Canvas/Starter Offer/Close Button").Click();
        ASSERT_TRUE(run.Get<engine::Button>("Canvas/Main Menu/Play Button").Click());
        run.Frames(2);
        for (int stage = 0; stage < run.game->NumberOfStages(); ++stage) {
            run.game->DestroyedBoss();
            run.Frames(1);
            ASSERT_TRUE(run.Get<engine::Button>("Canvas/Clear Controls/Next Button").Click()) << stage;
            run.Frames(2);
        }
        EXPECT_EQ(run.Object("Canvas/Unlock Panel").activeSelf(), unlocks);
        EXPECT_EQ(run.Object("Canvas/End Level Chest").activeSelf(), !unlocks);
        // Asked through the hierarchy, so it does not matter whether the stick itself or one of
        // its parents was switched off.
        EXPECT_FALSE(run.Object("Canvas/Joystick Canvas/Joystick").activeInHierarchy()) << "the raft steers";
        EXPECT_FALSE(run.Object("Canvas/Enemy Arrow Holder").activeSelf());
        EXPECT_FALSE(run.Object("Canvas/Level Panel").activeSelf());
    }
}

// Steers into the edge for a fixed time and checks the position after each frame, so a brief slip
// over the shore is caught even if the raft is back on the water at the end.
TEST(LevelScene, TheRaftSlidesAlongTheShoreInsteadOfSailingOverIt) {
    LevelRun run;
    run.Frames(2);
    // Only the offer is closed. The raft answers to the stick without Play being tapped.
    run.Get<engine::Button>("Canvas/Starter Offer/Close Button").Click();
    auto& stick = run.Get<engine::Joystick>("Canvas/Joystick Canvas/Joystick");
    const engine::NavMeshBuildSettings& water = run.runtime().navigation().settings();
    // Up and a little right: toward -x, into the map's edge, for longer than the crossing takes.
    const glm::vec3 start = run.player->transform().position();
    // 2400 frames, which is forty seconds of play.
    for (int i = 0; i < 60 * 40; ++i) {
        // Set anew before each frame. Normalising gives a full-length push of about (0.29, 0.96),
        // mostly toward the edge with a small part along it.
        stick.SetInput(glm::normalize(glm::vec2(0.3f, 1.0f)));
        run.Frames(1);
        const glm::vec3 p = run.player->transform().position();
        // Fatal, so the run ends at the first bad frame and the message carries its number instead
        // of thousands of failures that follow from it.
        ASSERT_GE(p.x, water.waterMin.x) << "frame " << i;
        ASSERT_TRUE(run.runtime().navigation().IsOnMesh(p)) << "frame " << i << " at " << p.x << ", " << p.z;
    }
    const glm::vec3 end = run.player->transform().position();
    EXPECT_LT(end.x, water.waterMin.x + 5.0f);  // it reached the edge
    // The check on x alone would also pass for a raft stuck where it touched the shore; this one
    // asks for headway along it.
    EXPECT_GT(end.z, start.z + 20.0f);          // and went on along it
}

// Places the raft and a floating piece on water that turns into land with the next stage, then
// changes stage and looks at where both ended up.
TEST(LevelScene, ANewStagesMapTakesTheRaftAndWhatFloatsOffItsIslands) {
    LevelRun run;
    run.Frames(2);
    run.Get<engine::Button>("Canvas/Starter Offer/Close Button").Click();
    ASSERT_TRUE(run.Get<engine::Button>("Canvas/Main Menu/Play Button").Click());
    run.Frames(2);
    GameController& game = *run.game;
    const Map& next = *game.maps[static_cast<std::size_t>(game.levels[0].stages[1].mapNumber)];
    // The test needs two different maps. If both stages used the same one, nothing would turn from
    // water into land.
    ASSERT_NE(&next, game.maps[static_cast<std::size_t>(game.CurrentStage().mapNumber)]);
    // An island of the next map that is open water on this one.
    const auto& islands = next.gameObject().GetComponent<scenes::MapWater>()->settings.obstacles;
    const engine::NavObstacle* island = nullptr;
    for (const engine::NavObstacle& o : islands)
        if (!island && run.runtime().navigation().IsOnMesh({o.center.x, 0.0f, o.center.y})) island = &o;
    // Fails when no island of the next map lies on open water here, which can happen after the map
    // data is edited, instead of dereferencing null below.
    ASSERT_NE(island, nullptr);
    // The obstacle's centre is two-dimensional, and its y is the world's z.
    const glm::vec3 onLand(island->center.x, 0.0f, island->center.y);
    run.player->transform().SetPosition(onLand);
    engine::GameObject& piece = *run.Object("Floating Supply/Floating Rafts").children().front();
    // Half a unit beside the raft, so the piece is meant to end up on the same island.
    piece.transform().SetPosition(onLand + glm::vec3(0.5f, 0.0f, 0.0f));

    game.DestroyedBoss();
    run.Frames(1);
    ASSERT_TRUE(run.Get<engine::Button>("Canvas/Clear Controls/Next Button").Click());
    run.Frames(2);
    EXPECT_TRUE(next.gameObject().activeSelf());
    const glm::vec3 at = run.player->transform().position();
    EXPECT_TRUE(run.runtime().navigation().IsOnMesh(at));
    // Bounds how far the raft may be moved: near the island it stood on, not to some distant
    // starting point. A round island of radius 5 with no half extents allows 2 * 5 + 2 = 12 units,
    // and so does a box with half extents 3 and 4 and no radius.
    EXPECT_LT(glm::distance(at, onLand), 2.0f * (island->radius + glm::length(island->halfExtents)) + 2.0f);
    EXPECT_FALSE(piece.activeSelf());  // back in its pool
}
