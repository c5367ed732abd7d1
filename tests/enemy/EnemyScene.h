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

#include "../fixtures/EnemyRaftTemplate.h"  // relative, so benchmarks can use the scene too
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

using raft_test::kAllPieces;
using raft_test::kCellBox;
using raft_test::kFloatingBox;
using raft_test::kSlotsPerCell;
using raft_test::kSpacing;
using raft_test::Piece;
using raft_test::TagOf;
using raft_test::TypeOf;
/// The special object's name on a cell; turrets are sorted into colour lists by it.
inline const char* SpecialName(Piece p) {
    return raft_test::NameOf(p);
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

using Cell = raft_test::EnemyCell;
using EnemyRig = raft_test::EnemyRig;

/// An enemy raft of the scene: the template (roaming, with its navigation agent), six cells by
/// default, 40 ahead of the player, plus its place in the level.
struct EnemySetup : raft_test::EnemyRaftTemplate {
    EnemySetup() {
        cells = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, -1}, {-1, 0}};
        at = {0.0f, 0.0f, 40.0f};
    }
    bool isBoss = false;
    /// The patrol area by index into the scene's areas; -1 for none.
    int area = 0;
    float checkMovementFrequency = 5.0f;
};

struct AreaSetup {
    std::string name;
    std::vector<glm::vec3> points;
};

struct SceneSetup {
    glm::vec2 waterMin{-150.0f, -150.0f};
    glm::vec2 waterMax{150.0f, 150.0f};
    std::vector<engine::NavObstacle> islands = {engine::NavObstacle::Box({0.0f, -40.0f}, {12.0f, 4.0f})};
    glm::vec3 playerAt{0.0f, 0.0f, 0.0f};
    Stats playerStats{20, 0, 10, 1.0f};
    std::vector<AreaSetup> areas = {{"Area A", {{20, 0, 60}, {-20, 0, 60}, {0, 0, 90}}}};
    std::vector<EnemySetup> enemies = {EnemySetup{}};
    int piecesPerKind = 2;
    int floatingUnits = 3;
    /// Without it the player's raft fights with its own side of the fight.
    bool fightStandIn = true;
};

class EnemyScene : public raft_test::Water {
public:
    explicit EnemyScene(SceneSetup setup, std::function<void(EnemyScene&, engine::Scene&)> extra = {})
        : setup_(std::move(setup)),
          extra_(std::move(extra)),
          fixture_([this](engine::Scene& s) { Build(s); }) {
        // The player's raft takes its scene stats as bases before the first frame and refreshes
        // them from its crew; the tests want the figures as given.
        Frames(1);
        player->stats = setup_.playerStats;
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
    // The water (in `Water`), with one piece of each kind parked in its pool for reward drops.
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
        raft_test::AddSceneStrings(s);

        engine::NavMeshBuildSettings sea;
        sea.waterMin = setup_.waterMin;
        sea.waterMax = setup_.waterMax;
        sea.obstacles = setup_.islands;
        sea.agentRadius = 1.0f;
        sea.cellSize = 1.0f;
        s.runtime().navigation().Build(sea);

        raft_test::WaterSetup water;
        water.piecesPerKind = setup_.piecesPerKind;
        water.floatingUnits = setup_.floatingUnits;
        water.z = 120.0f;
        water.spawnPointZ = 130.0f;
        water.piecePark = {0.0f, 0.0f, -120.0f};
        water.unitPark = {0.0f, 0.0f, -125.0f};
        water.rewardPools = true;
        BuildWater(s, water);
        BuildPlayer(s);
        for (const AreaSetup& a : setup_.areas) {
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
        for (const EnemySetup& e : setup_.enemies) BuildEnemy(s, e);
        if (extra_) extra_(*this, s);
    }

    void BuildPlayer(engine::Scene& s) {
        playerRoot = &Make(s, "Player Raft", nullptr);
        playerRoot->SetTag("Player");
        playerRoot->transform().SetPosition(setup_.playerAt);
        auto& body = playerRoot->AddComponent<engine::Rigidbody>();
        body.SetKinematic(true);
        // Ahead of the raft's own components: the enemy takes the first fight side it finds, and
        // this one hears the contacts first.
        if (setup_.fightStandIn) fight = &playerRoot->AddComponent<PlayerFight>();
        player = &playerRoot->AddComponent<Player>();
        if (fight) fight->player = player;
        player->stats = setup_.playerStats;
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

    void BuildEnemy(engine::Scene& s, const EnemySetup& e) {
        EnemyRig r = raft_test::BuildEnemyRaft(s, e, controller, player);
        r.agent->SetAcceleration(30.0f);
        r.enemy->isBoss = e.isBoss;
        r.movement->checkMovementFrequency = e.checkMovementFrequency;
        if (e.area >= 0) r.enemy->SetNavigationManager(areas.at(static_cast<std::size_t>(e.area)));
        enemies.push_back(std::move(r));
    }

    SceneSetup setup_;
    std::function<void(EnemyScene&, engine::Scene&)> extra_;
    fixtures::SceneFixture fixture_;
};

}  // namespace enemy_test
