/*
 * Builds a small playable level in code, so that tests can drive the real controller, spawners,
 * enemies and scene manager without a scene file. Build creates the objects in dependency order:
 * maps and enemies come before the controller that lists them, and the controller comes before the
 * loading screen that points back to it. The struct keeps plain pointers into the scene, which are
 * good only as long as the scene's objects are. After the build a test changes the state through
 * the Sink methods and reads it back through ActivePool and ActiveMap.
 */
#pragma once
#include <string>
#include <vector>

#include "enemy/Enemy.h"
#include "enemy/EnemyMovement.h"
#include "enemy/EnemyUnit.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/AudioSource.h"
#include "engine/Runtime.h"
#include "meta/LevelUi.h"
#include "monetization/AttributionAnalytics.h"
#include "player/Player.h"
#include "progress/GameController.h"
#include "progress/LevelSceneManager.h"
#include "progress/Map.h"
#include "progress/NavigationManager.h"
#include "progress/SaveManager.h"
#include "raft/EnemyRaftPart.h"
#include "spawning/RaftGenerator.h"
#include "spawning/UnitGenerator.h"

namespace fixtures {

/// A loading screen: "LoadNext" and "Reload" each play a half-second clip whose end calls
/// `LoadNextScene` or `ReloadScene` of the scene manager on the same object.
inline LevelSceneManager& BuildLoadingScreen(engine::Scene& s) {
    engine::GameObject& screen = s.CreateObject("LoadingScreen");
    engine::AnimatorControllerDesc desc;
    desc.name = "LoadingScreen";
    desc.states = {{"Idle", 1.0f, true, 1.0f, {}},
                   {"LoadingNext", 0.5f, false, 1.0f, {{0.5f, "LoadNextScene"}}},
                   {"Reloading", 0.5f, false, 1.0f, {{0.5f, "ReloadScene"}}}};
    desc.transitions = {{"", "LoadingNext", "LoadNext", {}, false, false},
                        {"", "Reloading", "Reload", {}, false, false}};
    auto& animator = screen.AddComponent<engine::Animator>(
        engine::AnimatorController::Create(desc, s.runtime().services().log()));
    auto& manager = screen.AddComponent<LevelSceneManager>();
    // The manager plays its clips through this pointer, so the animator has to be on the object
    // first. The clip events in turn reach the manager because both components share that object.
    manager.m_animator = &animator;
    return manager;
}

/// A level scene in small: the UI, a player raft at the origin, two maps, a pool of ordinary
/// enemy rafts and a boss, both spawners, the loading screen and the level table.
///
/// Map m has its four patrol areas at (10, 0, 0) (the one nearest the player), (0, 0, 40),
/// (-50, 0, 0) and (0, 0, -60), shifted by 200 × m along z, and the boss area at (0, 0, 80 + 200 × m);
/// each area has two points, 5 to either side of it along x.
struct LevelScene {
    struct Options {
        int poolSize = 3;
        // Left empty, this is replaced by PlainLevels() in Build, so a level table without levels
        // cannot be asked for here.
        std::vector<GameController::Level> levels;
        // False leaves the SaveManager object out of the scene; nothing else in Build depends on
        // it.
        bool withSaveManager = true;
    };

    LevelUi u;
    GameController* game = nullptr;
    LevelSceneManager* sceneManager = nullptr;
    Player* player = nullptr;
    RaftGenerator* raftGenerator = nullptr;
    UnitGenerator* unitGenerator = nullptr;
    // BuildMap appends to this list and to the areas in the same call, so index m means the same
    // map in both.
    std::vector<Map*> maps;
    std::vector<std::vector<NavigationManager*>> areas;  // per map: the four, then the boss area
    std::vector<Enemy*> pool;
    // Kept out of the pool, so ActivePool does not report it.
    Enemy* boss = nullptr;
    engine::AudioSource* winAudio = nullptr;
    engine::AudioSource* loseAudio = nullptr;
    engine::AudioSource* warningAudio = nullptr;

    /// A stage of `enemies` ordinary rafts of `rafts` cells and `units` crew each, on map `map`.
    static GameController::Stage MakeStage(int enemies, int map, int raftLevel = 1, int rafts = 2,
                                           int units = 2) {
        GameController::Stage st;
        // With minimum and maximum equal, a count drawn between them can have only one value,
        // which keeps raft and crew sizes predictable for the tests.
        st.minNumberOfRafts = st.maxNumberOfRafts = rafts;
        st.minNumberOfUnits = st.maxNumberOfUnits = units;
        st.numberOfEnemies = enemies;
        st.minNumberOfBossRafts = st.maxNumberOfBossRafts = 3;
        st.minNumberOfBossUnits = st.maxNumberOfBossUnits = 3;
        st.maxNumberOfUnitsToSpawn = 6;
        st.maxNumberOfRaftsToSpawn = 8;
        st.raftLevel = raftLevel;
        st.mapNumber = map;
        return st;
    }
    /// Sixteen levels of `stages` stages with one enemy each, alternating maps, first-stage raft level 1.
    static std::vector<GameController::Level> PlainLevels(int stages = 3) {
        std::vector<GameController::Level> levels(16);
        for (auto& level : levels)
            for (int i = 0; i < stages; ++i) level.stages.push_back(MakeStage(1, i % 2));
        return levels;
    }

    // Meant to run once for each LevelScene: the pool, the maps and the areas are appended to and
    // not cleared first. The options are taken by value, so filling in the default levels leaves
    // the caller's copy alone.
    void Build(engine::Scene& s, Options o) {
        if (o.levels.empty()) o.levels = PlainLevels();
        u.Build(s);
        engine::GameObject& audio = s.CreateObject("LevelAudio");
        // The three sources sit on one object and their addresses are kept, so each has to stay
        // where it is while further ones are added. Play on awake is turned off so that a sound
        // heard in a test was started by the game.
        auto sound = [&](const char* clip) {
            auto& a = audio.AddComponent<engine::AudioSource>(clip, 2.0f);
            a.SetPlayOnAwake(false);
            return &a;
        };
        winAudio = sound("win");
        loseAudio = sound("lose");
        warningAudio = sound("bossWarning");

        engine::GameObject& raft = s.CreateObject("Player");
        player = &raft.AddComponent<Player>();

        engine::GameObject& water = s.CreateObject("Water");
        engine::GameObject& raftCreator = s.CreateObject("RaftCreator");
        raftGenerator = &raftCreator.AddComponent<RaftGenerator>();
        // The parent for floating rafts hangs under the water and not under the creator, which is
        // itself switched off on the next line. The unit spawner below is arranged in the same
        // way.
        raftGenerator->raftActiveParent = &s.CreateObject("FloatingRafts", &water).transform();
        raftCreator.SetActive(false);
        engine::GameObject& unitCreator = s.CreateObject("UnitCreator");
        unitGenerator = &unitCreator.AddComponent<UnitGenerator>();
        unitGenerator->unitActiveParent = &s.CreateObject("FloatingUnits", &water).transform();
        unitCreator.SetActive(false);

        // Ascending order matters, because BuildMap appends: map 0 must land at index 0 for the
        // stages' map numbers to fit.
        for (int m = 0; m < 2; ++m) BuildMap(s, m);
        // Pool rafts get 3 cells and the boss 4, enough for the 2 rafts a stage from MakeStage
        // asks for by default and for the 3 of its boss. A test that asks for more rafts must mind
        // these limits.
        for (int k = 0; k < o.poolSize; ++k) pool.push_back(&BuildEnemy(s, Numbered("Enemy ", k), 3, false));
        boss = &BuildEnemy(s, "Boss", 4, true);

        engine::GameObject& controller = s.CreateObject("GameController");
        game = &controller.AddComponent<GameController>();
        game->raftCreator = &raftCreator;
        game->unitCreator = &unitCreator;
        for (Enemy* e : pool) game->enemies.push_back(&e->gameObject());
        game->player = &raft.transform();
        game->boss = &boss->gameObject();
        game->uiController = u.ui;
        game->winAudio = winAudio;
        game->loseAudio = loseAudio;
        game->bossWarningAudio = warningAudio;
        game->maps = maps;
        game->levels = o.levels;
        // Enemies exist before the controller does, so their way back to it can be set only now.
        // Without it a sunk raft would have no controller to report to.
        for (Enemy* e : pool) e->gameController = game;
        boss->gameController = game;

        s.CreateObject("Attribution").AddComponent<AttributionAnalytics>();
        sceneManager = &BuildLoadingScreen(s);
        sceneManager->enemyArrowHolder = u.arrows;
        sceneManager->joystick = u.joystick;
        sceneManager->gameController = game;
        // Controller and scene manager refer to each other, so this half of the link waits until
        // the loading screen is built.
        game->sceneManager = sceneManager;

        if (o.withSaveManager) s.CreateObject("SaveManager").AddComponent<SaveManager>();
    }

    // What the rest of the game does at these moments.

    /// A raft beaten: a blow larger than its health, so that it goes down the way a fight ends,
    /// reporting to the controller and going back to its pool.
    void Sink(Enemy& e) { e.TakeDamage(e.Health() + 1); }
    /// The player's raft destroyed in a fight.
    void SinkPlayer() {
        // The controller hears of the death while the raft is still active; only then is the raft
        // switched off.
        game->Died();
        player->gameObject().SetActive(false);
    }
    // Looks at each object's own active flag and keeps the order of the pool.
    std::vector<Enemy*> ActivePool() const {
        std::vector<Enemy*> out;
        for (Enemy* e : pool)
            if (e->gameObject().activeSelf()) out.push_back(e);
        return out;
    }
    // Gives the index of the one active map, -1 if none is active and -2 if several are. With maps
    // 0 and 1 both on, found goes from -1 to 0 and then to -2, and a further active map would
    // leave it at -2, so a test expecting a single map fails clearly.
    int ActiveMap() const {
        int found = -1;
        for (std::size_t i = 0; i < maps.size(); ++i)
            if (maps[i]->gameObject().activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }

private:
    void BuildMap(engine::Scene& s, int m) {
        engine::GameObject& root = s.CreateObject(Numbered("Map ", m));
        Map& map = root.AddComponent<Map>();
        const float shift = 200.0f * static_cast<float>(m);
        // For map 1 the shift is 200, which puts the centres at (10, 0, 200), (0, 0, 240), (-50,
        // 0, 200), (0, 0, 140) and (0, 0, 280). The order counts: the first four become manager1
        // to manager4 and the fifth the boss area.
        const glm::vec3 centres[] = {
            {10, 0, shift}, {0, 0, 40 + shift}, {-50, 0, shift}, {0, 0, -60 + shift}, {0, 0, 80 + shift}};
        std::vector<NavigationManager*> mine;
        for (int a = 0; a < 5; ++a) {
            engine::GameObject& area = s.CreateObject(Numbered("Area ", a), &root);
            area.transform().SetPosition(centres[a]);
            auto& manager = area.AddComponent<NavigationManager>();
            for (int p = 0; p < 2; ++p) {
                engine::GameObject& point = s.CreateObject(Numbered("Point ", p), &area);
                // The area's centre is added in because SetPosition is given scene coordinates
                // here, not an offset from the parent. Area 0 of map 0 gets points at x = 5 and x
                // = 15.
                point.transform().SetPosition(centres[a] + glm::vec3(p == 0 ? -5.0f : 5.0f, 0, 0));
                manager.movementPoints.push_back(&point.transform());
            }
            mine.push_back(&manager);
        }
        map.manager1 = mine[0];
        map.manager2 = mine[1];
        map.manager3 = mine[2];
        map.manager4 = mine[3];
        map.bossManager = mine[4];
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& p = s.CreateObject(Numbered("Spawn ", i), &root);
            // Spawn points lie at x = 0, 30 and 60, on the z of their own map.
            p.transform().SetPosition({30.0f * static_cast<float>(i), 0, shift});
            map.spawnPoints.push_back(&p.transform());
        }
        for (int i = 0; i < 2; ++i) {
            map.raftPositions.push_back(&s.CreateObject(Numbered("RaftSpot ", i), &root));
            map.unitPositions.push_back(&s.CreateObject(Numbered("UnitSpot ", i), &root));
        }
        maps.push_back(&map);
        areas.push_back(mine);
    }

    // Builds a raft as a tree: the root carries Enemy and EnemyMovement, its children are the
    // cells, and each cell holds two crew slots and seven special parts. Everything that can
    // appear later is made now and switched off, so a test sees it appear by its active flag.
    Enemy& BuildEnemy(engine::Scene& s, const std::string& name, int cells, bool isBoss) {
        engine::GameObject& root = s.CreateObject(name);
        Enemy& enemy = root.AddComponent<Enemy>();
        enemy.isBoss = isBoss;
        enemy.movementController = &root.AddComponent<EnemyMovement>();
        for (int c = 0; c < cells; ++c) {
            engine::GameObject& cellObject = s.CreateObject(Numbered("Raft ", c + 1), &root);
            // Cells form a row along z, at 0, 0.692 and 1.384 for a raft of three.
            cellObject.transform().SetLocalPosition({0, 0, 0.692f * static_cast<float>(c)});
            auto& cell = cellObject.AddComponent<EnemyRaftPart>();
            cell.enemy = &enemy;
            for (int k = 0; k < 2; ++k) {
                engine::GameObject& slot = s.CreateObject(Numbered("Unit ", k), &cellObject);
                auto& unit = slot.AddComponent<EnemyUnit>();
                unit.startingPosition = {0.2f * static_cast<float>(k), 0, 0};
                // The slot starts exactly at its recorded starting position, 0 or 0.2 along x, so
                // the two agree from the outset.
                slot.transform().SetLocalPosition(unit.startingPosition);
                slot.SetActive(false);
                cell.units.push_back(&slot);
            }
            auto special = [&](const char* n) {
                engine::GameObject& o = s.CreateObject(n, &cellObject);
                o.SetActive(false);
                return &o;
            };
            cell.greenTurret = special("GreenTurret");
            cell.redTurret = special("RedTurret");
            cell.blueTurret = special("BlueTurret");
            cell.fan = special("Fan");
            cell.tower = special("Tower");
            cell.tent = special("Tent");
            cell.magnet = special("Magnet");
            // Only the first cell stays on, so an untouched raft is one cell with no crew and no
            // special part showing.
            if (c > 0) cellObject.SetActive(false);
            enemy.raftParts.push_back(&cellObject);
        }
        // The whole raft waits switched off in its pool. The flags of its cells are separate and
        // keep their values.
        root.SetActive(false);
        return enemy;
    }
};

}  // namespace fixtures
