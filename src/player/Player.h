#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/IPlayable.h"
#include "core/Stats.h"
#include "engine/Component.h"
#include "raft/RaftFightState.h"

namespace engine {
class AudioSource;
class CloneMap;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

class CameraController;
class ColliderCreator;
class GameController;
class IEnemy;
class PlayerMovement;
class RaftGenerator;
class RaftPart;
class StatsCanvas;

/// The player's raft as a whole: its cells, its crew count and limit, its live stats and the
/// factors they come from, the special-piece counts, the saved upgrade levels, and the links to
/// its movement, camera, label, bounding box and the floating-piece spawner.
///
/// Invariants: every attached cell adds 4 places (`availableCapacity`), every tower or tent 4
/// more; after a refresh, health = startHealth + capacity × healthFactor and damage =
/// startDamage + capacity × damageFactor.
///
/// The fight: the raft's bounding box touching a free enemy cell starts it. The raft mans its
/// turrets by the counter colours of the enemy's, adds their bonus to its damage, paces its ticks
/// by its win estimate, holds still, turns its crew to the enemy and hands the enemy its side of
/// the fight; the ticks begin one second later (two with manned turrets). Every five points it
/// takes cost one crew member while it has more than one. Beaten, it tells the level controller,
/// stands the enemy down and leaves the water until revived; winning, it sails on with full health.
class Player final : public engine::Behaviour<Player>, public IPlayable, public RaftFightState {
public:
    using Stats = ::Stats;

    // Live state and tuning (scene values where noted).
    /// Scene value; its health and damage become the bases before the first frame.
    Stats stats;
    /// Crew on board. Scene value.
    int capacity = 1;
    /// Crew places on the active cells.
    int availableCapacity = 4;
    int startHealth = 50;
    int startDamage = 10;
    /// Health and damage added per crew member. Scene values.
    int healthFactor = 5;
    int damageFactor = 4;
    int numberOfFans = 0;
    int numberOfTowers = 0;
    int numberOfTents = 0;
    // Saved upgrade levels, copied by SetupLevels.
    int fanLevel = 0;
    int towerLevel = 0;
    int tentLevel = 0;
    int greenWeaponLevel = 0;
    int blueWeaponLevel = 0;
    int redWeaponLevel = 0;
    /// The raft's cells on the water (active cells of `raftParts`), counted before the first
    /// frame and after every growth.
    int numberOfRaftParts = 0;
    /// Every cell of the raft grid, active or not, in the scene's order; each carries a RaftPart.
    std::vector<engine::GameObject*> raftParts;
    /// Floating units that left this raft's crew in the running fight.
    std::vector<engine::GameObject*> createdUnits;
    /// Crew lost in the running fight that a revive may bring back.
    int deactivatedUnitsCounter = 0;
    /// Scene value: the training scene's damage rule.
    bool isTraining = true;

    // The fight.
    /// The enemy raft of the running fight, or null.
    IEnemy* currentEnemy = nullptr;

    // Scene references.
    ColliderCreator* colliderCreator = nullptr;
    PlayerMovement* movementController = nullptr;
    CameraController* cameraController = nullptr;
    engine::Transform* battleZoomInPoint = nullptr;
    RaftGenerator* raftGenerator = nullptr;
    StatsCanvas* statsCanvas = nullptr;
    GameController* gameController = nullptr;
    engine::AudioSource* raftPickupAudio = nullptr;
    engine::AudioSource* unitPickupAudio = nullptr;
    engine::AudioSource* explosionAudio = nullptr;
    engine::AudioSource* shoot1Audio = nullptr;
    engine::AudioSource* shoot2Audio = nullptr;
    engine::AudioSource* shoutAudio = nullptr;
    engine::AudioSource* cannotCollectUnitAudio = nullptr;
    engine::AudioSource* loseAudio = nullptr;

    // Properties.
    int Health() const override { return stats.health; }
    void SetHealth(int health) override { stats.health = health; }
    int Armour() const override { return stats.armour; }
    void SetArmour(int armour) override { stats.armour = armour; }
    int Damage() const override { return stats.damage; }
    void SetDamage(int damage) override { stats.damage = damage; }
    float RateOfFire() const override { return stats.rateOfFire; }
    void SetRateOfFire(float rateOfFire) override { stats.rateOfFire = rateOfFire; }
    int NumberOfParts() const override { return numberOfRaftParts; }
    int AvailableCapacity() const override { return availableCapacity; }
    void SetAvailableCapacity(int value) override { availableCapacity = value; }
    int Capacity() const override { return capacity; }
    void SetCapacity(int value) override { capacity = value; }
    int NumberOfFans() const { return numberOfFans; }
    void SetNumberOfFans(int value) { numberOfFans = value; }
    int NumberOfTowers() const { return numberOfTowers; }
    void SetNumberOfTowers(int value) { numberOfTowers = value; }
    int NumberOfTents() const { return numberOfTents; }
    void SetNumberOfTents(int value) { numberOfTents = value; }
    bool IsInCombat() const override { return isInCombat; }
    void SetIsInCombat(bool value) override { isInCombat = value; }
    /// The raft's own transform.
    engine::Transform& Transform() const override;

    const engine::OperationTable& Operations() const override;
    void Awake() override;
    void OnSceneBuilt() override;
    /// Fits the bounding box, takes the scene's stats as the bases and shows them.
    void Start() override;
    /// Shows the raft's label and gives the raft a name.
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;
    /// A free enemy cell touching the raft's bounding box starts a fight while the raft is free.
    void OnTriggerEnter(engine::Collider& other) override;
    /// Whether `other` touches the raft's bounding box (or, without one, an active cell's
    /// collider): the contacts of a magnet's wide trigger on a cell reach the raft too.
    bool TouchesHull(const engine::Collider& other) const;

    /// Copies the saved upgrade levels (not the magnet's) and hands the fan level to the movement.
    void SetupLevels();
    /// After a watched continue advert: the raft is back on the water with its lost crew and
    /// full health.
    void Revive();
    /// Fills inactive crew slots of the active cells, in cell and slot order, until
    /// `deactivatedUnitsCounter` are back; the counter is then 0.
    void ReviveUnits();
    /// Back on the water with no enemy; nothing else changes.
    void RestartAfterDeath();
    /// After the cell numbered `raftNumber` was attached: box, camera, four places, stats, speed.
    void CreateNewRaft(std::string_view raftNumber) override;
    /// The same without the camera and without the stat refresh.
    void CreateNewRaft() override;
    /// No place left for another crew member.
    bool CheckIfCapacityFull() const { return capacity >= availableCapacity; }
    /// The first cell of `raftParts` that is active and has a free slot, or null.
    RaftPart* GetActiveAndAvailableNeighbour() const;
    void CreatedNewFloatingUnit(engine::GameObject& floatingUnit);
    /// Recompute health or damage from the crew count (healing any damage taken) and show it.
    void RefreshHealth();
    void RefreshDamage();
    /// 5 + trunc((0.5 × tentLevel + 1) × tents), at least 5; in single precision.
    void RefreshHealthFactor();
    /// trunc((0.5 × (towerLevel + 1) + 1) × towers), at least 1; in single precision.
    void RefreshDamageFactor();
    /// Show the current figures without recomputing them.
    void RefreshHealthStats();
    void RefreshDamageStats();

    // A beaten enemy's reward: one floating piece of a kind in front of the raft.
    void CreateRegular() override;
    void CreateMagnet() override;
    void CreateFan() override;
    void CreateTower() override;
    void CreateTent() override;
    void CreateGreenTurret() override;
    void CreateBlueTurret() override;
    void CreateRedTurret() override;
    /// A beaten enemy's crew reward: `number` floating units, the first half at the front edge of
    /// the raft's box, the rest at its back edge, each at a random x across the box.
    void CreateRewardUnits(int number) override;

    /// Registers a turret by its object's whole name: "GreenTurret", "RedTurret", else blue.
    void AddNewTurret(engine::GameObject& turret);
    /// Share of the raft's turrets of a colour; 0 without turrets.
    float GetPercentOfGreenTurrets() const override;
    float GetPercentOfRedTurrets() const override;
    float GetPercentOfBlueTurrets() const override;

    // The fight.
    /// Mans the turrets against the enemy's colours, adds their bonus, paces the ticks, holds the
    /// raft still, turns the crew to the enemy and starts the enemy's side of the fight; the ticks
    /// begin after 1 s, or 2 s when a turret is manned.
    void StartCombat(IEnemy& enemy) override;
    /// Loses health, every 5 points one crew member (one per call however large the hit, while more
    /// than one is left), and dies at 0 or below.
    void TakeDamage(int amount) override;
    /// The enemy was destroyed: the raft stands down, sails on and heals; the crew knocked into the
    /// water stay there to be picked up.
    void StopCombat() override;
    /// The three colours in manning order as the last fight set them; not recomputed. The list is
    /// reused and stays valid until the next call.
    const std::vector<std::string>& GetPriorities() override;
    /// Sets the three priorities from the raft's own turret counts: first the strictly largest
    /// (ties Green, Red, Blue), third the strictly smallest (ties Red, Green, Blue).
    void CheckPriorities();
    /// The counter colour: "Green" → "Blue", "Red" → "Green", anything else → "Red".
    static std::string_view CalculatePriority(std::string_view colour);
    /// Against `currentEnemy`, in single precision; a tie counts as a win.
    bool AmIGoingToWin() const;
    /// Delayed call "StartFighting": the damage ticks begin.
    void StartFighting();
    /// The damage routine: a tick at the enemy every `tickTime`, the first at once, until there
    /// is no enemy.
    engine::Routine DealDamage();
    /// Delayed call "ReturnBattleZoomInPoint": the zoom point goes back to the raft's centre.
    void ReturnBattleZoomInPoint();
    void StartPlayingShootAudio();
    void StopPlayingShootAudio();

    void PlayRaftPickupAudio();
    void PlayUnitPickupAudio();
    void PlayExplosionAudio();
    void PlayCannotCollectUnitAudio();
    void PlayLoseAudio();

private:
    /// Room for the lists that fill in play (knocked-off crew, turrets by colour).
    void ReserveRoom();
    /// Mans the turrets in the counter colours of the enemy's order; every turret of a colour
    /// only when 2n < C (crew to spare), else while i < C / 2 with C read afresh after each.
    void ActivateTurrets();
    /// Two crew members for `turret`, hidden and handed to it; false (nobody hidden) when fewer
    /// than two are on deck or the object is no turret.
    bool ActivateTurret(engine::GameObject& turret);
    void CalculateTurretDamage();
    /// The first crew member on deck in cell order that is not dying plays its death.
    void DeactivateUnit();
    void ActivateUnitFiring(const engine::Transform& target);
    void DeactivateUnitFiring();
    void DeactivateTurrets();
    void ZoomInOnBattle(const engine::Transform& enemy);
    void ZoomOutOnBattle();
    /// Health gone: the level controller hears of it, the fight ends on both sides and the raft
    /// leaves the water.
    void Die();
    void StopCombatAfterDeath();

    /// Recounts `numberOfRaftParts`.
    void CountRaftParts();

    /// Where a reward piece goes: a random x across the box, the box's front edge less one.
    glm::vec3 RewardPosition();
};
