#pragma once
#include <vector>

#include "core/Stats.h"
#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
class Transform;
}  // namespace engine

class EnemyMovement;
class GameController;
class NavigationManager;

/// An AI raft as a whole. Enemy rafts are pooled in the scene: the level controller switches one
/// on, builds it to a size, crew and special-piece mix, and clears it again when the boss is beaten.
///
/// After a build: health = 5 × crew placed, damage = the crew asked for; the refresh formulas
/// (`RefreshHealth`, `RefreshDamage`) use the bases and factors instead.
class Enemy final : public engine::Behaviour<Enemy> {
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
    /// Turret objects on the raft by colour, sorted by their names.
    std::vector<engine::GameObject*> greenTurrets;
    std::vector<engine::GameObject*> redTurrets;
    std::vector<engine::GameObject*> blueTurrets;
    /// A destroyed important raft counts toward the stage's boss.
    bool isImportant = false;
    /// Scene value: the stage boss.
    bool isBoss = false;
    /// Scene value: an enemy of the training scene.
    bool isTraning = false;

    // Scene references.
    EnemyMovement* movementController = nullptr;
    GameController* gameController = nullptr;
    /// The patrol area the raft roams; set in the scene or by `SetNavigationManager`.
    NavigationManager* currentNavigationManager = nullptr;

    // Properties.
    int Health() const { return stats.health; }
    void SetHealth(int health) { stats.health = health; }
    int Armour() const { return stats.armour; }
    void SetArmour(int armour) { stats.armour = armour; }
    int Damage() const { return stats.damage; }
    void SetDamage(int damage) { stats.damage = damage; }
    float RateOfFire() const { return stats.rateOfFire; }
    void SetRateOfFire(float rateOfFire) { stats.rateOfFire = rateOfFire; }
    int NumberOfParts() const { return numberOfRaftParts; }
    int Capacity() const { return capacity; }
    void SetCapacity(int value) { capacity = value; }
    int AvailableCapacity() const { return availableCapacity; }
    void SetAvailableCapacity(int value) { availableCapacity = value; }
    int NumberOfFans() const { return numberOfFans; }
    int NumberOfTowers() const { return numberOfTowers; }
    int NumberOfTents() const { return numberOfTents; }
    bool IsImportant() const { return isImportant; }
    void SetIsImportant(bool value) { isImportant = value; }
    bool IsBoss() const { return isBoss; }

    void OnCloned(const engine::CloneMap& map) override;

    // Building the raft.
    /// Builds on the current cells: `numberOfRafts` cells (first included), `numberOfUnits` crew,
    /// special pieces drawn by `raftLevel`; an important raft.
    void StartSetup(int numberOfRafts, int numberOfUnits, int raftLevel);
    /// Clears the previous build first, then builds as above with the given importance.
    void StartSetup(int numberOfRafts, int numberOfUnits, int raftLevel, bool important);
    /// Switches on cells 1 to `numberOfRafts` − 1 that are off, each with a special piece drawn
    /// from 0 to 4 × `raftLevel` + 5, and counts their places. Cells already on keep what they carry.
    void TurnOnRafts(int numberOfRafts, int raftLevel);
    /// Occupies crew slots of the active cells in cell and slot order, counting each in `capacity`,
    /// until `numberOfUnits` are taken (always at least one).
    void TurnOnUnits(int numberOfUnits);
    /// Cells 1 onward go off.
    void DisableAllExtraRafts();
    /// Every crew member goes back to its slot's start and off: extra cells first, then cell 0.
    void DisableAllExtraUnits();
    /// Leaves the water with the boss: no reward, no fight shutdown.
    void DieAfterBoss();
    /// Sets the roaming area here and in the movement.
    void SetNavigationManager(NavigationManager* nManager);

    // Calls from the cells.
    /// Registers a turret by its object's whole name: "GreenTurret", "RedTurret", else blue.
    void AddNewTurret(engine::GameObject& turret);
    void IncreaseNumberOfTowers();
    void IncreaseNumberOfTents();
    /// health = startHealth + capacity × healthFactor.
    void RefreshHealth();
    /// damage = startDamage + capacity × damageFactor.
    void RefreshDamage();
};
