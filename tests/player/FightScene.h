#pragma once
// The player's raft (the raft template) on open water with enemy rafts built the way a level scene
// holds them, for fights from first contact to either end. The player's crew carry the crew
// animation (firing loop with its shot, death with its drop) and a gun each, wired by a
// `UnitConnector`; its turret pieces are real turrets. Every enemy cell exists from the start with
// its fences, corners, special objects (real turrets among them), walking spots, four crew slots
// with their animated characters and four extra slots. The level controller (its object off, as
// before a stage starts) shows the stage-fail panel of the level UI. Floating crew come from a unit
// generator that places no waves of its own; reward pieces come from the raft generator's pools.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "enemy/Enemy.h"
#include "enemy/EnemyMovement.h"
#include "enemy/EnemyUnit.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshAgent.h"
#include "engine/Rigidbody.h"
// Beside this folder, so that the benchmarks can build the scene too.
#include "../fixtures/EnemyRaftTemplate.h"
#include "../meta/LevelUi.h"
#include "player/UnitAnimationController.h"
#include "progress/GameController.h"
#include "raft/ColliderCreator.h"
#include "raft/EnemyRaftPart.h"
#include "raft/UnitConnector.h"
#include "spawning/FloatingUnit.h"
#include "spawning/Magnet.h"
#include "spawning/UnitGenerator.h"
#include "weapons/BlueTurret.h"
#include "weapons/GreenTurret.h"
#include "weapons/ObjectPool.h"
#include "weapons/ProjectileMoveScript.h"
#include "weapons/ProjectileSpawner.h"
#include "weapons/RedTurret.h"

namespace fight_test {

using raft_test::kCellBox;
using raft_test::kSlotsPerCell;
using raft_test::kSpacing;
using raft_test::Piece;

/// The crew animation with the scene's trigger names.
inline std::shared_ptr<const engine::AnimatorController> CrewAnimation() {
    engine::Log log;
    log.SetSink({});
    return UnitAnimationController::CrewController("StartFiring", "StopFiring", log);
}

/// The special type numbers of enemy cells (`EnemyRaftPart::TurnOnSpecialPart`).
inline constexpr int kGreenType = 1;
inline constexpr int kBlueType = 4;
inline constexpr int kRedType = 7;

using EnemyCell = raft_test::EnemyCell;
using EnemyRig = raft_test::EnemyRig;

/// An enemy raft of a fight: the template, five cells in a cross by default, 6 ahead of the
/// player's raft, held still (without agent and movement) unless it `roams`, when the scene then
/// needs a navigation mesh.
struct EnemySetup : raft_test::EnemyRaftTemplate {
    EnemySetup() {
        cells = {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        at = {0.0f, 0.0f, 6.0f};
        roams = false;
    }
};

class FightScene;

struct FightSetup {
    raft_test::RaftLayout raft = DefaultRaft();
    std::vector<EnemySetup> enemies{EnemySetup{}};
    /// Floating crew waiting in the unit generator's pool.
    int floatingUnitPool = 16;
    /// Crew shots in the crew's projectile pool.
    int crewShots = 8;
    /// Crew shots that fly (and come back to the pool); otherwise they stay where they were fired.
    bool flyingShots = false;
    /// Called at the end of the scene build, with everything above built, for a test's own extras.
    std::function<void(FightScene&, engine::Scene&)> extra;

    /// A 3 by 3 grid with the centre on, three crew on it, no training rule.
    static raft_test::RaftLayout DefaultRaft() {
        raft_test::RaftLayout r;
        r.cells = raft_test::Grid(3, 3);
        r.active = {4};
        r.crew = {{4, 3}};
        r.crewAnimator = CrewAnimation();
        r.piecesPerKind = 1;
        r.floatingUnits = 0;
        return r;
    }
};

class FightScene {
public:
    explicit FightScene(FightSetup setup)
        : setup_(std::move(setup)),
          raft(setup_.raft, [this](raft_test::RaftScene& r, engine::Scene& s) { Build(r, s); }) {
        raft.Frames(1);
    }

    // The player's side.
    Player& player() { return *raft.player; }
    engine::GameObject& playerRoot() { return *raft.root; }
    raft_test::Cell& cell(int i) { return raft.cell(i); }
    Unit& unit(int cellIndex, int slot) {
        return *raft.cell(cellIndex).part->units.at(static_cast<std::size_t>(slot))->GetComponent<Unit>();
    }
    /// The turret object of a kind on a player cell.
    Turret& turret(int cellIndex, Piece kind) {
        return *raft.cell(cellIndex).specials[static_cast<std::size_t>(kind)]->GetComponent<Turret>();
    }
    /// Crew members standing on the player's active cells.
    int crewOnDeck() {
        int n = 0;
        for (raft_test::Cell& c : raft.cells)
            if (c.active())
                for (engine::GameObject* s : c.part->units) n += s->activeSelf() ? 1 : 0;
        return n;
    }
    /// Sets the player's health and damage through its bases, so that every refresh gives them back.
    void SetPlayerFigures(int health, int damage) {
        Player& p = player();
        p.startHealth = health - p.capacity * p.healthFactor;
        p.startDamage = damage - p.capacity * p.damageFactor;
        p.RefreshHealth();
        p.RefreshDamage();
    }

    EnemyRig& rig(int i = 0) { return enemies.at(static_cast<std::size_t>(i)); }

    void Frames(int n) { raft.Frames(n); }
    void Seconds(double s) { raft.fixture().Seconds(s); }
    /// Runs frames until `done` holds or `seconds` pass; true when it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (done()) return true;
        }
        return false;
    }
    /// The player steers at the enemy with the joystick until its box touches a cell and the fight
    /// starts, then lets go of the stick.
    bool Engage(EnemyRig& r) {
        const glm::vec3 way = r.position() - playerRoot().transform().position();
        // The stick's horizontal axis drives +z, its vertical axis -x.
        raft.joystick->SetInput(glm::normalize(glm::vec2(way.z, -way.x)));
        const bool started = RunUntil([&] { return player().isInCombat; }, 10.0);
        raft.joystick->PointerUp();
        return started;
    }

    /// Floating crew on the water (active ones of the generator's units).
    std::vector<FloatingUnit*> FloatingCrewOnWater() const {
        std::vector<FloatingUnit*> out;
        for (FloatingUnit* u : floatingUnits)
            if (u->gameObject().activeSelf()) out.push_back(u);
        return out;
    }

    // The level.
    fixtures::LevelUi ui;
    GameController* controller = nullptr;
    engine::AudioSource* levelLoseAudio = nullptr;
    UnitGenerator* unitGenerator = nullptr;
    std::vector<FloatingUnit*> floatingUnits;
    ObjectPool* crewShots = nullptr;
    /// One pooled piece of each kind, parked for reward drops.
    std::array<engine::GameObject*, 8> parkedPieces{};
    std::vector<EnemyRig> enemies;

private:
    FightSetup setup_;

public:
    raft_test::RaftScene raft;

private:
    engine::GameObject& Make(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                             bool active = true) {
        engine::GameObject& o = s.CreateObject(name, parent);
        if (!active) o.SetActive(false);
        return o;
    }

    void Build(raft_test::RaftScene& r, engine::Scene& s) {
        Player& p = *r.player;
        p.isTraining = false;

        // The level controller, off as before the stage starts; its death report opens the fail panel.
        ui.Build(s);
        ui.ui->SetStagePanels(3);
        engine::GameObject& controllerObject = Make(s, "GameController", nullptr, false);
        controller = &controllerObject.AddComponent<GameController>();
        levelLoseAudio = &Make(s, "Level Audio", nullptr).AddComponent<engine::AudioSource>("lose", 2.0f);
        levelLoseAudio->SetPlayOnAwake(false);
        controller->loseAudio = levelLoseAudio;
        controller->uiController = ui.ui;
        controller->player = &r.root->transform();
        controller->levels = std::vector<GameController::Level>(16);
        for (GameController::Level& level : controller->levels) level.stages.resize(3);
        p.gameController = controller;

        // The raft's sounds (the loss sound off the raft, which leaves the water as it plays) and zoom point.
        engine::GameObject& sounds = Make(s, "Raft Sounds", nullptr);
        auto audio = [&](const char* clip, engine::GameObject& on) {
            auto& a = Make(s, clip, &on).AddComponent<engine::AudioSource>(clip);
            a.SetPlayOnAwake(false);
            return &a;
        };
        p.shoot1Audio = audio("shoot 1", *r.root);
        p.shoot2Audio = audio("shoot 2", *r.root);
        p.shoutAudio = audio("shout", *r.root);
        p.loseAudio = audio("raft lost", sounds);
        p.battleZoomInPoint = &Make(s, "Battle Zoom Point", r.root).transform();

        BuildCrewWeapons(r, s);
        BuildPlayerTurrets(r, s);
        BuildFloatingCrew(r, s);
        BuildRewardPools(r, s);
        for (const EnemySetup& e : setup_.enemies) BuildEnemy(s, e, p);
        if (setup_.extra) setup_.extra(*this, s);
    }

    // Every character on the crew layer with a gun; the connector wires them to the crew's shots.
    void BuildCrewWeapons(raft_test::RaftScene& r, engine::Scene& s) {
        engine::GameObject& shots = Make(s, "Crew Shots", nullptr);
        crewShots = &shots.AddComponent<ObjectPool>();
        for (int i = 0; i < setup_.crewShots; ++i) {
            engine::GameObject& shot = Make(s, "Crew Shot " + std::to_string(i), &shots, false);
            if (setup_.flyingShots) {
                shot.SetTag(ProjectileMoveScript::kBulletTag);
                shot.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
                auto& flight = shot.AddComponent<ProjectileMoveScript>();
                flight.originalSpeed = 20.0f;
                flight.accuracy = 90.0f;
                flight.maxFlightTime = 1.0f;
                flight.shotSFX = "Shot";
                flight.hitSFX = "Hit";
                shot.AddComponent<engine::Rigidbody>();
                shot.AddComponent<engine::BoxCollider>(glm::vec3(0.1f));
            }
            crewShots->pool.push_back(&shot);
        }
        auto& connector = r.root->AddComponent<UnitConnector>();
        connector.pool = crewShots;
        for (raft_test::Cell& c : r.cells) {
            connector.rafts.push_back(c.part);
            std::vector<engine::GameObject*> slots = c.slots;
            slots.insert(slots.end(), c.extraSlots.begin(), c.extraSlots.end());
            for (engine::GameObject* slot : slots) {
                Unit& unit = *slot->GetComponent<Unit>();
                for (engine::GameObject* character : {unit.character1, unit.character2}) {
                    character->SetLayer(UnitAnimationController::kPlayerCrewLayer);
                    Make(s, "Rifle", character).AddComponent<ProjectileSpawner>();
                }
            }
        }
    }

    // The turret pieces of the template become real turrets with their gunners; the magnet gets its range.
    void BuildPlayerTurrets(raft_test::RaftScene& r, engine::Scene& s) {
        for (raft_test::Cell& c : r.cells) {
            for (Piece kind : {Piece::GreenTurret, Piece::BlueTurret, Piece::RedTurret}) {
                raft_test::MakeTurret(s, kind, *c.specials[static_cast<std::size_t>(kind)]);
            }
            engine::GameObject& magnet = *c.specials[static_cast<std::size_t>(Piece::Magnet)];
            auto& range = magnet.AddComponent<engine::CapsuleCollider>();
            range.SetRadius(3.0f);
            range.SetHeight(1.0f);
            range.SetTrigger(true);
            magnet.AddComponent<Magnet>();
        }
    }

    void BuildFloatingCrew(raft_test::RaftScene&, engine::Scene& s) {
        engine::GameObject& generatorObject = Make(s, "Unit Generator", nullptr);
        unitGenerator = &generatorObject.AddComponent<UnitGenerator>();
        unitGenerator->numberOfUnitsToSpawn = 0;  // no waves: only drops and rewards
        engine::GameObject& waterLevel = Make(s, "Unit Spawn Point", nullptr);
        waterLevel.transform().SetPosition({0.0f, 0.0f, -90.0f});
        unitGenerator->spawnPoints.push_back(&waterLevel);
        unitGenerator->unitActiveParent = &Make(s, "Floating Crew", nullptr).transform();
        engine::GameObject& park = Make(s, "Crew Park", nullptr);
        park.transform().SetPosition({0.0f, 0.0f, -120.0f});
        for (int i = 0; i < setup_.floatingUnitPool; ++i) {
            engine::GameObject& o = Make(s, "Floating Crew " + std::to_string(i), &park, false);
            o.SetTag("FloatingUnit");
            o.AddComponent<engine::BoxCollider>(glm::vec3(raft_test::kFloatingBox)).SetTrigger(true);
            auto& unit = o.AddComponent<FloatingUnit>();
            unit.poolParent = &park.transform();
            unit.unitGenerator = unitGenerator;
            unitGenerator->unitPool.push_back(&o);
            floatingUnits.push_back(&unit);
        }
    }

    void BuildRewardPools(raft_test::RaftScene& r, engine::Scene& s) {
        r.AddRewardPools(s);
        parkedPieces = r.parked;
    }

    void BuildEnemy(engine::Scene& s, const EnemySetup& e, Player& player) {
        raft_test::EnemyRaftTemplate t = e;
        // Every crew member carries the crew animation.
        t.dressSlot = [this](engine::Scene& scene, engine::GameObject& slot, EnemyUnit& unit) {
            engine::GameObject& character = Make(scene, "Character", &slot);
            unit.m_animator = &character.AddComponent<engine::Animator>(setup_.raft.crewAnimator);
            character.AddComponent<UnitAnimationController>();
        };
        enemies.push_back(raft_test::BuildEnemyRaft(s, t, controller, &player));
    }
};

}  // namespace fight_test
