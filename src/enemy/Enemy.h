#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/IEnemy.h"
#include "core/Stats.h"
#include "engine/Component.h"
#include "raft/RaftFightState.h"

namespace engine {
class CloneMap;
class GameObject;
class Transform;
}  // namespace engine

class ColliderCreator;
class EnemyMovement;
class EnemyRaftPart;
class GameController;
class IPlayable;
class NavigationManager;
class Player;

/// An AI raft as a whole. Enemy rafts are pooled in the scene: the level controller switches one
/// on, builds it to a size, crew and special-piece mix, and clears it again when the boss is beaten.
///
/// After a build: health = 5 × crew placed, damage = the crew asked for; the refresh formulas
/// (`RefreshHealth`, `RefreshDamage`) use the bases and factors instead.
///
/// The fight: the player's raft starts it (`StartCombat`); the enemy mans its turrets against the
/// player's colours, adds their bonus to its damage, paces its ticks by its win estimate and,
/// a second later, ticks damage at the player until one side is gone. Every five points it takes
/// cost it one crew member while it has more than one. Destroyed, it drops its reward, ends the
/// player's fight, clears its build, reports to the level controller and goes back to its pool;
/// when the player dies it returns to roaming with the health the fight left it.
class Enemy final : public engine::Behaviour<Enemy>, public IEnemy, public RaftFightState {
public:
    using Stats = ::Stats;

    // Live state and tuning (scene values where noted).
    /// Scene value.
    Stats stats;
    /// Crew on board. Scene value.
    int capacity = 1;
    /// Crew places on the active cells.
    int availableCapacity = 4;
    int startHealth = 0;
    int startDamage = 0;
    /// Health and damage per crew member in the refresh formulas. Scene values.
    int healthFactor = 5;
    int damageFactor = 4;
    int numberOfRaftParts = 0;
    int numberOfFans = 0;
    int numberOfTowers = 0;
    int numberOfTents = 0;
    /// Every cell of the raft grid in grid order; cell 0 is the starting cell and stays active.
    /// Each carries an EnemyRaftPart.
    std::vector<engine::GameObject*> raftParts;
    /// A destroyed important raft counts toward the stage's boss.
    bool isImportant = false;
    /// Scene value: the stage boss.
    bool isBoss = false;
    /// Scene value: an enemy of the training scene.
    bool isTraning = false;

    // The fight.
    /// The player's raft while fighting, or while `ChangeStrength` runs. Left set after a death.
    IPlayable* currentEnemy = nullptr;
    /// Crew lost, from which the crew reward is counted; nothing raises it, so the reward is 2.
    int unitDecreaseCounter = 0;

    // Scene references.
    ColliderCreator* colliderCreator = nullptr;
    EnemyMovement* movementController = nullptr;
    GameController* gameController = nullptr;
    /// The patrol area the raft roams; set in the scene or by `SetNavigationManager`.
    NavigationManager* currentNavigationManager = nullptr;

    // Properties.
    bool IsInCombat() const override { return isInCombat; }
    void SetIsInCombat(bool inCombat) override { isInCombat = inCombat; }
    int Health() const override { return stats.health; }
    void SetHealth(int health) override { stats.health = health; }
    int Armour() const override { return stats.armour; }
    void SetArmour(int armour) override { stats.armour = armour; }
    int Damage() const override { return stats.damage; }
    void SetDamage(int damage) override { stats.damage = damage; }
    float RateOfFire() const override { return stats.rateOfFire; }
    void SetRateOfFire(float rateOfFire) override { stats.rateOfFire = rateOfFire; }
    int NumberOfParts() const override { return numberOfRaftParts; }
    int Capacity() const override { return capacity; }
    void SetCapacity(int value) override { capacity = value; }
    int AvailableCapacity() const { return availableCapacity; }
    void SetAvailableCapacity(int value) { availableCapacity = value; }
    int NumberOfFans() const { return numberOfFans; }
    int NumberOfTowers() const { return numberOfTowers; }
    int NumberOfTents() const { return numberOfTents; }
    bool IsImportant() const { return isImportant; }
    void SetIsImportant(bool value) { isImportant = value; }
    bool IsBoss() const override { return isBoss; }
    /// The raft's own transform.
    engine::Transform& Transform() const override;

    const engine::OperationTable& Operations() const override;
    /// Room for the three priorities.
    void Awake() override;
    void OnSceneBuilt() override;
    /// Counts the cells and refits the bounding box.
    void OnEnable() override;
    /// The same; a training enemy then takes its stats from its crew.
    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Building the raft.
    /// Builds on the current cells: `numberOfRafts` cells (first included), `numberOfUnits` crew,
    /// special pieces drawn by `raftLevel`; an important raft.
    void StartSetup(int numberOfRafts, int numberOfUnits, int raftLevel) override;
    /// Clears the previous build first, then builds as above with the given importance.
    void StartSetup(int numberOfRafts, int numberOfUnits, int raftLevel, bool important);
    /// Switches on cells 1 to `numberOfRafts` − 1 that are off, each with a special piece drawn
    /// from 0 to 4 × `raftLevel` + 5, and counts their places. Cells already on keep what they carry.
    void TurnOnRafts(int numberOfRafts, int raftLevel);
    /// Occupies crew slots of the active cells in cell and slot order, counting each in `capacity`,
    /// until `numberOfUnits` are taken (always at least one).
    void TurnOnUnits(int numberOfUnits);
    /// Occupies free crew slots of the active cells in cell and slot order, counting each in
    /// `capacity`, until `numberOfUnits` are added or no slot is left.
    void TurnOnNewUnits(int numberOfUnits);
    /// Cells 1 onward go off.
    void DisableAllExtraRafts();
    /// Every crew member goes back to its slot's start and off: extra cells first, then cell 0.
    void DisableAllExtraUnits();
    /// Leaves the water with the boss: no reward, no fight shutdown.
    void DieAfterBoss();
    /// Sets the roaming area here and in the movement.
    void SetNavigationManager(NavigationManager* nManager);

    /// Matches the crew to the player's strength when it differs by more than 3: a raft that
    /// expects to win (ties count) loses crew, one that does not takes more; either way it ends
    /// with full health and damage from its crew. `playerHealth` is not read.
    void ChangeStrength(int playerStrength, int playerHealth, IPlayable* player);

    // Calls from the cells.
    /// After a cell was attached: the box is refitted and the raft offers four more places.
    void CreateNewRaft();
    void CreateNewRaft(std::string_view raftNumber);
    /// No place left for another crew member.
    bool CheckIfCapacityFull() const { return capacity >= availableCapacity; }
    /// The first cell of `raftParts` that is active and has a free slot, or null.
    EnemyRaftPart* GetActiveAndAvailableNeighbour() const;
    /// Every cell of `raftParts` is active.
    bool AreAllRaftsActive() const;
    /// Registers a turret by its object's whole name: "GreenTurret", "RedTurret", else blue.
    void AddNewTurret(engine::GameObject& turret);
    void IncreaseNumberOfTowers();
    void IncreaseNumberOfTents();
    /// health = startHealth + capacity × healthFactor.
    void RefreshHealth();
    /// damage = startDamage + capacity × damageFactor.
    void RefreshDamage();
    /// The factors rise by exactly 1 per tower or tent collected.
    void RefreshHealthFactor() { ++healthFactor; }
    void RefreshDamageFactor() { ++damageFactor; }

    // What the raft carries (pieces of inactive cells are off).
    bool FindFan() const;
    bool FindMagnet() const;
    bool FindTent() const;
    bool FindTower() const;
    bool FindGreenTurret() const;
    bool FindBlueTurret() const;
    bool FindRedTurret() const;
    /// A piece kind drawn uniformly from "Regular" and the kinds carried, in the order Fan,
    /// Magnet, Tent, Tower, Green, Blue, Red. The view is of a constant.
    std::string_view CalculateReward();
    /// Half of the time one floating piece of a drawn kind, and always the crew reward, both
    /// dropped by the player's raft.
    void CreateReward();
    /// The crew reward: a quarter of the crew lost, rounded up, and never fewer than 2.
    int RewardUnits() const;
    // The piece drops, reached by "Create" followed by the kind.
    void CreateFan();
    void CreateMagnet();
    void CreateTent();
    void CreateTower();
    void CreateGreen();
    void CreateBlue();
    void CreateRed();
    void CreateRegular();

    // The fight.
    /// Called by the player's raft from its own fight start, with its object: mans the
    /// turrets, adds their bonus, sets the tick pace, holds the raft still and starts the crew
    /// firing; the ticks begin a second later.
    void StartCombat(engine::GameObject& player) override;
    /// Loses health, every 5 points one crew member (one per call, while more than one is
    /// left), and dies at 0 or below.
    void TakeDamage(int amount) override;
    /// The enemy's own end of fight when it is destroyed: reward, the player's fight ended,
    /// crew and turrets stood down, back to roaming, the turret bonus taken off.
    void StopCombat() override;
    /// The player's raft died: back to roaming with damage from the crew; health stays.
    void StopCombatAfterWin() override;
    /// Recomputes the priorities from the raft's own turrets and returns them in manning
    /// order; the list is reused and stays valid until the next call.
    const std::vector<std::string>& GetPriorities() override;
    /// Share of the raft's turrets of a colour; 0 without turrets.
    float GetPercentOfGreenTurrets() const override;
    float GetPercentOfRedTurrets() const override;
    float GetPercentOfBlueTurrets() const override;
    int GetNumberOfAvailableTurrets() const;
    /// Sets the three priorities from the raft's own turret counts: first the strictly largest
    /// (ties Green, Red, Blue), third the strictly smallest (ties Red, Green, Blue).
    void CheckPriorities();
    /// Against `currentEnemy`; a tie counts as a win.
    bool AmIGoingToWin() const;
    /// Against the given raft; a tie counts as a loss.
    bool AmIGoingToWin(const IPlayable& curEnemy) const;
    bool AmIGoingToWin(const Player& curEnemy) const;
    /// The counter colour: "Green" → "Blue", "Red" → "Green", anything else → "Red".
    static std::string_view CalculatePriority(std::string_view colour);
    /// Delayed call "StartFighting": the ticks begin.
    void StartFighting();
    /// The damage routine: a tick at the player every `tickTime` while it is set, until stopped.
    engine::Routine DealDamage();

private:
    /// Mans the turrets in the counter colours of the player's order; every turret of a colour
    /// already when 2n <= C (just enough crew), else while i < C / 2 with C read afresh after each.
    void ActivateTurrets();
    /// Two crew members to man `turret`, hidden; false (and nobody hidden) when fewer than two
    /// are on deck or the object is no turret.
    bool ActivateTurret(engine::GameObject& turret);
    void CalculateTurretDamage();
    /// The first active crew member in cell order that is not dying plays its death.
    void DeactivateUnit();
    void DeactivateUnitFiring();
    void DeactivateTurrets();
    void ActivateUnitFiring(const engine::Transform& target);
    /// Destroyed: the fight ends, the build is cleared, the level controller hears of it and
    /// the raft goes back to its pool.
    void Die();
    bool Carries(bool (EnemyRaftPart::*has)() const) const;
    void ResetFightCounters();
};
