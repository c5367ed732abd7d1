#pragma once
// A sea with an island, the player's raft and enemy rafts built the way a level scene holds them:
// every cell of an enemy grid exists from the start, wired to its neighbours, with its fences,
// corner splashes, special objects (real turrets among them), four crew slots, four extra slots
// and two walking spots; the raft root carries the kinematic body, the enemy, the navigation
// agent, the movement and the bounding box. Patrol areas are decks of points. Floating pieces,
// units and a barrel wait far out on the water; tests move them into triggers and step frames.
//
// The player's side of a fight is `PlayerFight`, a small stand-in on the player's raft that starts
// fights on contact with an enemy cell and ticks damage on its own timer, as the player's raft does.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "../fixtures/SceneFixture.h"  // relative, so benchmarks can use the scene too
#include "core/IEnemy.h"
#include "core/IPlayable.h"
#include "core/StringManager.h"
#include "enemy/Enemy.h"
#include "enemy/EnemyMovement.h"
#include "enemy/EnemyUnit.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSystem.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "player/Player.h"
#include "progress/GameController.h"
#include "progress/NavigationManager.h"
#include "raft/ColliderCreator.h"
#include "raft/EnemyRaftPart.h"
#include "spawning/Barrel.h"
#include "spawning/FloatingRaft.h"
#include "spawning/FloatingUnit.h"
#include "spawning/RaftGenerator.h"
#include "weapons/BlueTurret.h"
#include "weapons/GreenTurret.h"
#include "weapons/RedTurret.h"

namespace enemy_test {

inline constexpr float kSpacing = 0.692f;
/// Trigger box of a cell (x and z); smaller than the spacing so that a piece can touch one cell.
inline constexpr float kCellBox = 0.6f;
inline constexpr float kFloatingBox = 0.2f;
inline constexpr int kSlotsPerCell = 4;

/// The eight piece kinds in the order of the contact dispatch.
enum class Piece { Regular, Magnet, Fan, Tower, Tent, GreenTurret, BlueTurret, RedTurret };
inline constexpr std::array<Piece, 8> kAllPieces = {Piece::Regular,    Piece::Magnet,   Piece::Fan,
                                                    Piece::Tower,      Piece::Tent,     Piece::GreenTurret,
                                                    Piece::BlueTurret, Piece::RedTurret};
inline const char* TagOf(Piece p) {
    static const char* tags[] = {"FloatingRaft",           "MagnetFloatingRaft",   "FanFloatingRaft",
                                 "TowerFloatingRaft",      "TentFloatingRaft",     "GreenTurretFloatingRaft",
                                 "BlueTurretFloatingRaft", "RedTurretFloatingRaft"};
    return tags[static_cast<int>(p)];
}
inline const char* TypeOf(Piece p) {
    static const char* types[] = {"Regular", "Magnet",      "Fan",        "Tower",
                                  "Tent",    "GreenTurret", "BlueTurret", "RedTurret"};
    return types[static_cast<int>(p)];
}
/// The special object's name on a cell; turrets are sorted into colour lists by it.
inline const char* SpecialName(Piece p) {
    return TypeOf(p);
}

/// The player's side of a fight in small, on the player's raft next to its `Player`, whose
/// figures it uses. Its trigger starts a fight when it touches a free enemy cell while the
/// player is free: it answers the enemy's colours with their counters, hands the enemy its
/// object and ticks `tickAmount` at the enemy every `tickSeconds`, starting a second later.
/// At 0 health it ends the enemy's fight and goes off the water. It records what the enemy
/// does to it.
class PlayerFight final : public engine::Behaviour<PlayerFight>, public IPlayable {
public:
    Player* player = nullptr;
    int tickAmount = 1;
    float tickSeconds = 1.0f;
    /// The raft's shares of turret colours, as the enemy's bonus reads them.
    float greenShare = 0.0f;
    float redShare = 0.0f;
    float blueShare = 0.0f;

    IEnemy* currentEnemy = nullptr;
    std::vector<std::string> priorities;
    /// What the enemy asked for.
    std::vector<int> hits;
    std::vector<std::string> drops;
    std::vector<int> rewardUnits;
    int stopCombatCalls = 0;
    /// Drops, crew rewards and the end of the fight, in the order they came.
    std::vector<std::string> events;
    /// The enemy's colours as it gave them at the last fight start.
    std::vector<std::string> enemyPriorities;

    const engine::OperationTable& Operations() const override {
        static const engine::OperationTable table{engine::Op<&PlayerFight::StartFighting>("StartFighting"),
                                                  engine::Op<&PlayerFight::Ticks>("Ticks")};
        return table;
    }

    void OnTriggerEnter(engine::Collider& other) override {
        const StringManager* strings = StringManager::instance;
        if (!strings || other.gameObject().tag() != strings->raftPartTag) return;
        EnemyRaftPart* cell = other.gameObject().GetComponent<EnemyRaftPart>();
        if (!cell || !cell->enemy) return;
        if (!cell->enemy->IsInCombat() && !player->isInCombat) StartCombat(*cell->enemy);
    }

    void StartCombat(IEnemy& enemy) override {
        currentEnemy = &enemy;
        enemyPriorities = enemy.GetPriorities();
        priorities.clear();
        for (const std::string& colour : enemyPriorities)
            priorities.emplace_back(Enemy::CalculatePriority(colour));
        CancelInvoke("StartFighting");
        StopAllCoroutines();
        Invoke("StartFighting", 1.0f);
        enemy.StartCombat(gameObject());
        player->isInCombat = true;
    }
    void StartFighting() { StartCoroutine("Ticks"); }
    engine::Routine Ticks() {
        while (currentEnemy) {
            currentEnemy->TakeDamage(tickAmount);
            co_await engine::WaitForSeconds(tickSeconds);
        }
    }
    void TakeDamage(int amount) override {
        hits.push_back(amount);
        player->stats.health -= amount;
        if (player->stats.health > 0) return;
        CancelInvoke("StartFighting");
        StopAllCoroutines();
        IEnemy* enemy = currentEnemy;
        currentEnemy = nullptr;
        if (enemy) enemy->StopCombatAfterWin();
        gameObject().SetActive(false);
    }
    void StopCombat() override {
        ++stopCombatCalls;
        events.emplace_back("stop");
        CancelInvoke("StartFighting");
        StopAllCoroutines();
        currentEnemy = nullptr;
        player->isInCombat = false;
    }

    bool IsInCombat() const override { return player->isInCombat; }
    void SetIsInCombat(bool inCombat) override { player->isInCombat = inCombat; }
    int Health() const override { return player->Health(); }
    void SetHealth(int health) override { player->SetHealth(health); }
    int Armour() const override { return player->Armour(); }
    void SetArmour(int armour) override { player->SetArmour(armour); }
    int NumberOfParts() const override { return player->NumberOfParts(); }
    int Damage() const override { return player->Damage(); }
    void SetDamage(int damage) override { player->SetDamage(damage); }
    float RateOfFire() const override { return player->RateOfFire(); }
    void SetRateOfFire(float rateOfFire) override { player->SetRateOfFire(rateOfFire); }
    int Capacity() const override { return player->Capacity(); }
    void SetCapacity(int capacity) override { player->SetCapacity(capacity); }
    int AvailableCapacity() const override { return player->AvailableCapacity(); }
    void SetAvailableCapacity(int value) override { player->SetAvailableCapacity(value); }
    engine::Transform& Transform() const override { return transform(); }
    const std::vector<std::string>& GetPriorities() override { return priorities; }
    float GetPercentOfGreenTurrets() const override { return greenShare; }
    float GetPercentOfRedTurrets() const override { return redShare; }
    float GetPercentOfBlueTurrets() const override { return blueShare; }

    void CreateNewRaft() override { player->CreateNewRaft(); }
    void CreateNewRaft(std::string_view raftNumber) override { player->CreateNewRaft(raftNumber); }
    void CreateRegular() override { Drop("Regular", &Player::CreateRegular); }
    void CreateMagnet() override { Drop("Magnet", &Player::CreateMagnet); }
    void CreateFan() override { Drop("Fan", &Player::CreateFan); }
    void CreateTower() override { Drop("Tower", &Player::CreateTower); }
    void CreateTent() override { Drop("Tent", &Player::CreateTent); }
    void CreateGreenTurret() override { Drop("GreenTurret", &Player::CreateGreenTurret); }
    void CreateBlueTurret() override { Drop("BlueTurret", &Player::CreateBlueTurret); }
    void CreateRedTurret() override { Drop("RedTurret", &Player::CreateRedTurret); }
    void CreateRewardUnits(int number) override {
        rewardUnits.push_back(number);
        events.push_back("units " + std::to_string(number));
    }

private:
    void Drop(const char* kind, void (Player::*create)()) {
        drops.emplace_back(kind);
        events.push_back(std::string("drop ") + kind);
        (player->*create)();
    }
};

/// One cell of an enemy raft and what it holds.
struct Cell {
    engine::GameObject* object = nullptr;
    EnemyRaftPart* part = nullptr;
    /// Grid coordinates: x row and z column (local position = spacing × coordinates).
    glm::ivec2 grid{0};
    engine::GameObject* leftFence = nullptr;
    engine::GameObject* rightFence = nullptr;
    engine::GameObject* frontFence = nullptr;
    engine::GameObject* backFence = nullptr;
    std::array<engine::GameObject*, 4> corners{};  // bottom left, bottom right, up left, up right
    std::vector<engine::GameObject*> slots;
    std::vector<engine::GameObject*> extraSlots;
    std::vector<engine::Transform*> spots;
    /// The special object of each kind but the plain one, by `Piece` index (null for Regular).
    std::array<engine::GameObject*, 8> specials{};

    bool active() const { return object->activeSelf(); }
    glm::vec3 world() const { return object->transform().position(); }
    EnemyUnit& unit(int i) const { return *slots.at(static_cast<std::size_t>(i))->GetComponent<EnemyUnit>(); }
    int occupied() const {
        int n = 0;
        for (engine::GameObject* s : part->units) n += s->activeSelf() ? 1 : 0;
        return n;
    }
};

/// An enemy raft of the scene.
struct EnemyRig {
    engine::GameObject* root = nullptr;
    Enemy* enemy = nullptr;
    EnemyMovement* movement = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    ColliderCreator* box = nullptr;
    std::vector<Cell> cells;

    Cell& cell(int i) { return cells.at(static_cast<std::size_t>(i)); }
    glm::vec3 position() const { return root->transform().position(); }
    int activeCells() const {
        int n = 0;
        for (const Cell& c : cells) n += c.active() ? 1 : 0;
        return n;
    }
    /// Crew members on deck (active slots of active cells).
    int crewOnDeck() const {
        int n = 0;
        for (const Cell& c : cells)
            if (c.active()) n += c.occupied();
        return n;
    }
};

struct EnemySpec {
    std::string name = "Enemy";
    /// Grid coordinates of the cells in list (and name) order; cell 0 is the starting cell.
    std::vector<glm::ivec2> cells = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, -1}, {-1, 0}};
    /// Cells active at the start, by index (0 always).
    std::vector<int> active{0};
    /// Crew on board at the start, in slot order of the active cells.
    int crew = 1;
    Stats stats{10, 0, 4, 1.0f};
    glm::vec3 at{0.0f, 0.0f, 40.0f};
    bool isBoss = false;
    bool startActive = true;
    /// The patrol area by index into the scene's areas; -1 for none.
    int area = 0;
    float checkMovementFrequency = 5.0f;
};

struct AreaSpec {
    std::string name;
    std::vector<glm::vec3> points;
};

struct SceneSpec {
    glm::vec2 waterMin{-150.0f, -150.0f};
    glm::vec2 waterMax{150.0f, 150.0f};
    std::vector<engine::NavObstacle> islands = {engine::NavObstacle::Box({0.0f, -40.0f}, {12.0f, 4.0f})};
    glm::vec3 playerAt{0.0f, 0.0f, 0.0f};
    Stats playerStats{20, 0, 10, 1.0f};
    std::vector<AreaSpec> areas = {{"Area A", {{20, 0, 60}, {-20, 0, 60}, {0, 0, 90}}}};
    std::vector<EnemySpec> enemies = {EnemySpec{}};
    int piecesPerKind = 2;
    int floatingUnits = 3;
    /// Without it the player's raft fights with its own side of the fight.
    bool fightStandIn = true;
};

class EnemyScene {
public:
    explicit EnemyScene(SceneSpec spec, std::function<void(EnemyScene&, engine::Scene&)> extra = {})
        : spec_(std::move(spec)), extra_(std::move(extra)), fixture_([this](engine::Scene& s) { Build(s); }) {
        // The player's raft takes its scene stats as bases before the first frame and refreshes
        // them from its crew; the tests want the figures as given.
        Frames(1);
        player->stats = spec_.playerStats;
    }

    fixtures::SceneFixture& fixture() { return fixture_; }
    engine::Runtime& runtime() { return fixture_.runtime(); }
    void Frames(int n) { fixture_.Frames(n); }
    void Seconds(double s) { fixture_.Seconds(s); }
    /// Enough frames for at least two physics steps.
    void Settle() { fixture_.Frames(3); }
    /// Runs frames until `done` holds or `seconds` pass; true when it held.
    bool RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {}) {
        const int frames = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (each) each();
            if (done()) return true;
        }
        return false;
    }

    // The player's raft.
    engine::GameObject* playerRoot = nullptr;
    Player* player = nullptr;
    PlayerFight* fight = nullptr;
    // The water.
    RaftGenerator* generator = nullptr;
    engine::Transform* piecePark = nullptr;
    engine::Transform* unitPark = nullptr;
    std::array<std::vector<FloatingRaft*>, 8> pieces;
    /// The piece of each kind that waits in its pool at the start, for reward drops.
    std::array<engine::GameObject*, 8> parked{};
    std::vector<FloatingUnit*> units;
    Barrel* barrel = nullptr;
    std::vector<NavigationManager*> areas;
    GameController* controller = nullptr;
    std::vector<EnemyRig> enemies;

    EnemyRig& rig(int i = 0) { return enemies.at(static_cast<std::size_t>(i)); }
    NavigationManager& area(int i = 0) { return *areas.at(static_cast<std::size_t>(i)); }
    FloatingRaft& piece(Piece p, int i = 0) {
        return *pieces[static_cast<std::size_t>(p)].at(static_cast<std::size_t>(i));
    }

    /// Puts an object at `world` and lets the physics see it.
    void MoveTo(engine::GameObject& object, const glm::vec3& world) {
        object.transform().SetPosition(world);
        Settle();
    }
    /// Holds an enemy raft where it is: its agent stops and no longer moves it.
    void Anchor(EnemyRig& r) {
        r.agent->SetStopped(true);
        r.agent->SetUpdatePosition(false);
    }
    /// Where a floating object touches cell `i` of `r` from the side `dir` (grid steps: {0, 1}
    /// right, {0, -1} left, {1, 0} back, {-1, 0} front), short of the neighbour's trigger.
    glm::vec3 EdgePoint(EnemyRig& r, int i, glm::ivec2 dir, float inset = 0.12f) {
        const glm::vec3 c = r.cell(i).world();
        const float reach = kCellBox * 0.5f + kFloatingBox * 0.5f - inset;
        return c + glm::vec3(static_cast<float>(dir.x) * reach, 0.0f, static_cast<float>(dir.y) * reach);
    }
    /// A trigger tagged "MovementPoint" named `name` at `at`, as the maps mark their areas.
    engine::GameObject& Marker(const std::string& name, const glm::vec3& at) {
        engine::GameObject& o = fixture_.scene().CreateObject(name);
        o.SetTag(std::string(EnemyMovement::kMovementPointTag));
        o.transform().SetPosition(at);
        o.AddComponent<engine::BoxCollider>(glm::vec3(4.0f, 2.0f, 4.0f)).SetTrigger(true);
        return o;
    }

private:
    engine::GameObject& Make(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                             bool active = true) {
        engine::GameObject& o = s.CreateObject(name, parent);
        if (!active) o.SetActive(false);
        return o;
    }

    void Build(engine::Scene& s) {
        StringManager& names = s.CreateObject("Strings").AddComponent<StringManager>();
        names.floatingRaftPartTag = TagOf(Piece::Regular);
        names.magnetFloatingRaftTag = TagOf(Piece::Magnet);
        names.fanFloatingRaftTag = TagOf(Piece::Fan);
        names.towerFloatingRaftTag = TagOf(Piece::Tower);
        names.tentFloatingRaftTag = TagOf(Piece::Tent);
        names.greenTurretFloatingRaftTag = TagOf(Piece::GreenTurret);
        names.blueTurretFloatingRaftTag = TagOf(Piece::BlueTurret);
        names.redTurretFloatingRaftTag = TagOf(Piece::RedTurret);
        names.regularTypeRaft = TypeOf(Piece::Regular);
        names.magnetTypeRaft = TypeOf(Piece::Magnet);
        names.fanTypeRaft = TypeOf(Piece::Fan);
        names.towerTypeRaft = TypeOf(Piece::Tower);
        names.tentTypeRaft = TypeOf(Piece::Tent);
        names.greenTurretTypeRaft = TypeOf(Piece::GreenTurret);
        names.blueTurretTypeRaft = TypeOf(Piece::BlueTurret);
        names.redTurretTypeRaft = TypeOf(Piece::RedTurret);
        names.floatingUnitTag = "FloatingUnit";
        names.raftPartTag = "Raft";
        names.enemyRaftTag = "EnemyRaft";
        names.startFiringTrigger = "StartFiring";
        names.stopFiringTrigger = "StopFiring";

        engine::NavMeshBuildSettings sea;
        sea.waterMin = spec_.waterMin;
        sea.waterMax = spec_.waterMax;
        sea.obstacles = spec_.islands;
        sea.agentRadius = 1.0f;
        sea.cellSize = 1.0f;
        s.runtime().navigation().Build(sea);

        BuildWater(s);
        BuildPlayer(s);
        for (const AreaSpec& a : spec_.areas) {
            engine::GameObject& object = Make(s, a.name, nullptr);
            auto& manager = object.AddComponent<NavigationManager>();
            int k = 0;
            for (const glm::vec3& p : a.points) {
                engine::GameObject& point = Make(s, a.name + " Point " + std::to_string(++k), &object);
                point.transform().SetPosition(p);
                manager.movementPoints.push_back(&point.transform());
            }
            areas.push_back(&manager);
        }
        // The level controller is off: a destroyed raft reports nothing to it.
        engine::GameObject& controllerObject = Make(s, "GameController", nullptr, false);
        controller = &controllerObject.AddComponent<GameController>();
        for (const EnemySpec& e : spec_.enemies) BuildEnemy(s, e);
        if (extra_) extra_(*this, s);
    }

    void BuildPlayer(engine::Scene& s) {
        playerRoot = &Make(s, "Player Raft", nullptr);
        playerRoot->SetTag("Player");
        playerRoot->transform().SetPosition(spec_.playerAt);
        auto& body = playerRoot->AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        // Ahead of the raft's own components: the enemy takes the first fight side it finds, and
        // this one hears the contacts first.
        if (spec_.fightStandIn) fight = &playerRoot->AddComponent<PlayerFight>();
        player = &playerRoot->AddComponent<Player>();
        if (fight) fight->player = player;
        player->stats = spec_.playerStats;
        player->raftGenerator = generator;
        auto& box = playerRoot->AddComponent<ColliderCreator>();
        box.m_collider = &playerRoot->AddComponent<engine::BoxCollider>();
        player->colliderCreator = &box;
        engine::GameObject& cell = Make(s, "Raft 1", playerRoot);
        Make(s, "Deck", &cell)
            .AddComponent<engine::MeshRenderer>("Cube")
            .transform()
            .SetLocalScale({kSpacing, 0.1f, kSpacing});
        box.parts.push_back(&cell);
        player->raftParts.push_back(&cell);
    }

    void BuildEnemy(engine::Scene& s, const EnemySpec& e) {
        EnemyRig r;
        r.root = &Make(s, e.name, nullptr);
        r.root->SetTag("EnemyRaft");
        r.root->transform().SetPosition(e.at);
        auto& body = r.root->AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        r.enemy = &r.root->AddComponent<Enemy>();
        r.agent = &r.root->AddComponent<engine::NavMeshAgent>();
        r.agent->SetAcceleration(30.0f);
        r.movement = &r.root->AddComponent<EnemyMovement>();
        r.box = &r.root->AddComponent<ColliderCreator>();
        r.box->m_collider = &r.root->AddComponent<engine::BoxCollider>();
        r.box->m_navMeshAgent = r.agent;

        r.enemy->stats = e.stats;
        r.enemy->isBoss = e.isBoss;
        r.enemy->colliderCreator = r.box;
        r.enemy->movementController = r.movement;
        r.enemy->gameController = controller;
        r.movement->player = player;
        r.movement->m_enemy = r.enemy;
        r.movement->checkMovementFrequency = e.checkMovementFrequency;
        if (e.area >= 0) r.enemy->SetNavigationManager(areas.at(static_cast<std::size_t>(e.area)));

        engine::GameObject& holder = Make(s, "Cells", r.root);
        for (std::size_t i = 0; i < e.cells.size(); ++i)
            r.cells.push_back(BuildCell(s, holder, r, e.cells[i], i));
        // The template's neighbour wiring: for each cell, every other cell one step away on a side,
        // in list order.
        for (Cell& c : r.cells) {
            for (Cell& o : r.cells) {
                const glm::ivec2 d = o.grid - c.grid;
                if (d == glm::ivec2(0, 1))
                    c.part->SetRN(o.object);
                else if (d == glm::ivec2(0, -1))
                    c.part->SetLN(o.object);
                else if (d == glm::ivec2(1, 0))
                    c.part->SetBN(o.object);
                else if (d == glm::ivec2(-1, 0))
                    c.part->SetFN(o.object);
                else
                    continue;
                c.part->AddN(o.object);
            }
        }
        for (Cell& c : r.cells) {
            r.enemy->raftParts.push_back(c.object);
            r.box->parts.push_back(c.object);
        }
        for (std::size_t i = 0; i < r.cells.size(); ++i) {
            bool on = false;
            for (int a : e.active) on = on || a == static_cast<int>(i);
            r.cells[i].object->SetActive(on || i == 0);
        }
        int crew = 0;
        for (Cell& c : r.cells) {
            if (!c.active()) continue;
            for (engine::GameObject* slot : c.slots)
                if (crew < e.crew) {
                    slot->SetActive(true);
                    ++crew;
                }
        }
        r.enemy->capacity = crew;
        r.enemy->availableCapacity = 4 * r.activeCells();
        if (!e.startActive) r.root->SetActive(false);
        enemies.push_back(std::move(r));
    }

    Cell BuildCell(engine::Scene& s, engine::GameObject& holder, EnemyRig& r, glm::ivec2 grid,
                   std::size_t index) {
        Cell c;
        c.grid = grid;
        c.object = &Make(s, "Raft " + std::to_string(index + 1), &holder);
        c.object->SetTag("Raft");
        c.object->transform().SetLocalPosition(
            {kSpacing * static_cast<float>(grid.x), 0.0f, kSpacing * static_cast<float>(grid.y)});
        c.part = &c.object->AddComponent<EnemyRaftPart>();
        c.part->enemy = r.enemy;
        c.object->AddComponent<engine::BoxCollider>(glm::vec3(kCellBox, 0.2f, kCellBox)).SetTrigger(true);

        // Child 0 is the deck whose mesh the bounding box measures.
        engine::GameObject& deck = Make(s, "Deck", c.object);
        deck.transform().SetLocalScale({kSpacing, 0.1f, kSpacing});
        deck.AddComponent<engine::MeshRenderer>("Cube");
        c.leftFence = &Make(s, "Left Fence", c.object);
        c.rightFence = &Make(s, "Right Fence", c.object);
        c.frontFence = &Make(s, "Front Fence", c.object);
        c.backFence = &Make(s, "Back Fence", c.object);
        c.part->leftFence = c.leftFence;
        c.part->rightFence = c.rightFence;
        c.part->frontFence = c.frontFence;
        c.part->backFence = c.backFence;
        const char* corners[] = {"Bottom Left", "Bottom Right", "Upper Left", "Upper Right"};
        for (int k = 0; k < 4; ++k) c.corners[static_cast<std::size_t>(k)] = &Make(s, corners[k], &deck);
        c.part->SetupBLParticle(c.corners[0]);
        c.part->SetupBRParticle(c.corners[1]);
        c.part->SetupULParticle(c.corners[2]);
        c.part->SetupURParticle(c.corners[3]);

        for (Piece p : kAllPieces) {
            if (p == Piece::Regular) continue;
            engine::GameObject& special = Make(s, SpecialName(p), c.object, false);
            c.specials[static_cast<std::size_t>(p)] = &special;
            Turret* turret = nullptr;
            if (p == Piece::GreenTurret) turret = &special.AddComponent<GreenTurret>();
            if (p == Piece::BlueTurret) turret = &special.AddComponent<BlueTurret>();
            if (p == Piece::RedTurret) turret = &special.AddComponent<RedTurret>();
            if (turret) {
                turret->gunner1 = &Make(s, "Gunner 1", &special, false);
                turret->gunner2 = &Make(s, "Gunner 2", &special, false);
            }
        }
        c.part->magnet = c.specials[static_cast<int>(Piece::Magnet)];
        c.part->fan = c.specials[static_cast<int>(Piece::Fan)];
        c.part->tower = c.specials[static_cast<int>(Piece::Tower)];
        c.part->tent = c.specials[static_cast<int>(Piece::Tent)];
        c.part->greenTurret = c.specials[static_cast<int>(Piece::GreenTurret)];
        c.part->blueTurret = c.specials[static_cast<int>(Piece::BlueTurret)];
        c.part->redTurret = c.specials[static_cast<int>(Piece::RedTurret)];

        engine::GameObject& spots = Make(s, "Movement Points", c.object);
        for (int k = 0; k < 2; ++k) {
            engine::GameObject& spot = Make(s, "Point " + std::to_string(k + 1), &spots);
            spot.transform().SetLocalPosition(k == 0 ? glm::vec3(0.15f, 0.1f, 0.15f)
                                                     : glm::vec3(-0.15f, 0.1f, -0.15f));
            c.spots.push_back(&spot.transform());
            c.part->AddUnitPoint(&spot.transform());
        }
        // Crew slots: unit, crew holder, cell.
        engine::GameObject& crew = Make(s, "Units", c.object);
        engine::GameObject& extra = Make(s, "Extra Units", c.object);
        for (int u = 0; u < kSlotsPerCell; ++u) {
            c.slots.push_back(&BuildSlot(s, crew, c.part, "Unit " + std::to_string(u + 1), u));
            c.part->units.push_back(c.slots.back());
            c.extraSlots.push_back(&BuildSlot(s, extra, c.part, "Extra Unit " + std::to_string(u + 1), u));
            c.part->AddExtraUnit(c.extraSlots.back());
        }
        return c;
    }

    engine::GameObject& BuildSlot(engine::Scene& s, engine::GameObject& holder, EnemyRaftPart* cell,
                                  const std::string& name, int u) {
        engine::GameObject& slot = Make(s, name, &holder, false);
        auto& unit = slot.AddComponent<EnemyUnit>();
        unit.raftParent = cell;
        unit.refreshRate = 0.01f;
        unit.startingPosition = {0.1f * static_cast<float>(u % 2) - 0.05f, 0.1f,
                                 0.1f * static_cast<float>(u / 2) - 0.05f};
        slot.transform().SetLocalPosition(unit.startingPosition);
        return slot;
    }

    void BuildWater(engine::Scene& s) {
        // The generator never starts its waves here; it only keeps the pools and drops rewards.
        engine::GameObject& generatorObject = Make(s, "Raft Generator", nullptr, false);
        generator = &generatorObject.AddComponent<RaftGenerator>();
        piecePark = &Make(s, "Parked Pieces", nullptr).transform();
        piecePark->SetPosition({0.0f, 0.0f, -120.0f});
        engine::GameObject& water = Make(s, "Water", nullptr);
        generator->raftActiveParent = &water.transform();
        engine::GameObject& spawnPoint = Make(s, "Spawn Point", nullptr);
        spawnPoint.transform().SetPosition({0.0f, 0.0f, 130.0f});
        generator->spawnPoints.push_back(&spawnPoint);
        float x = 100.0f;
        for (Piece p : kAllPieces) {
            for (int i = 0; i < spec_.piecesPerKind; ++i) {
                engine::GameObject& o =
                    Make(s, std::string(TypeOf(p)) + " Piece " + std::to_string(i), &water);
                o.SetTag(TagOf(p));
                o.transform().SetPosition({x, 0.0f, 120.0f});
                x += 3.0f;
                o.AddComponent<engine::BoxCollider>(glm::vec3(kFloatingBox)).SetTrigger(true);
                auto& piece = o.AddComponent<FloatingRaft>();
                piece.type = TypeOf(p);
                piece.poolParent = piecePark;
                piece.raftGenerator = generator;
                pieces[static_cast<std::size_t>(p)].push_back(&piece);
            }
        }
        // One piece of each kind waits in its pool for a reward drop.
        std::vector<engine::GameObject*>* pools[] = {
            &generator->raftPool,           &generator->magnetRaftPool,   &generator->fanRaftPool,
            &generator->towerRaftPool,      &generator->tentRaftPool,     &generator->greenTurretRaftPool,
            &generator->blueTurretRaftPool, &generator->redTurretRaftPool};
        for (Piece p : kAllPieces) {
            engine::GameObject& o =
                Make(s, std::string(TypeOf(p)) + " Parked Piece", &piecePark->gameObject(), false);
            o.SetTag(TagOf(p));
            o.AddComponent<engine::BoxCollider>(glm::vec3(kFloatingBox)).SetTrigger(true);
            auto& piece = o.AddComponent<FloatingRaft>();
            piece.type = TypeOf(p);
            piece.poolParent = piecePark;
            piece.raftGenerator = generator;
            pools[static_cast<int>(p)]->push_back(&o);
            parked[static_cast<std::size_t>(p)] = &o;
        }
        unitPark = &Make(s, "Parked Units", nullptr).transform();
        unitPark->SetPosition({0.0f, 0.0f, -125.0f});
        for (int i = 0; i < spec_.floatingUnits; ++i) {
            engine::GameObject& o = Make(s, "Floating Unit " + std::to_string(i), &water);
            o.SetTag("FloatingUnit");
            o.transform().SetPosition({x, 0.0f, 120.0f});
            x += 3.0f;
            o.AddComponent<engine::BoxCollider>(glm::vec3(kFloatingBox)).SetTrigger(true);
            auto& unit = o.AddComponent<FloatingUnit>();
            unit.poolParent = unitPark;
            units.push_back(&unit);
        }
        engine::GameObject& b = Make(s, "Barrel", &water);
        b.SetTag("Barrel");
        b.transform().SetPosition({x, 0.0f, 120.0f});
        barrel = &b.AddComponent<Barrel>();
        barrel->m_collider = &b.AddComponent<engine::CapsuleCollider>();
        barrel->m_collider->SetRadius(kFloatingBox * 0.5f);
        barrel->m_collider->SetHeight(kFloatingBox);
        barrel->m_collider->SetTrigger(true);
        barrel->barrel = &Make(s, "Barrel Model", &b);
    }

    SceneSpec spec_;
    std::function<void(EnemyScene&, engine::Scene&)> extra_;
    fixtures::SceneFixture fixture_;
};

}  // namespace enemy_test
