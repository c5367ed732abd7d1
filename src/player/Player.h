#pragma once
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "core/Stats.h"
#include "engine/Component.h"

namespace engine {
class AudioSource;
class CloneMap;
class GameObject;
class Transform;
}  // namespace engine

class CameraController;
class ColliderCreator;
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
class Player final : public engine::Behaviour<Player> {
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
    int numberOfRaftParts = 0;
    /// Every cell of the raft grid, active or not, in the scene's order; each carries a RaftPart.
    std::vector<engine::GameObject*> raftParts;
    /// Floating units that left this raft's crew in the running fight.
    std::vector<engine::GameObject*> createdUnits;
    bool isInCombat = false;
    /// Crew lost in the running fight that a revive may bring back.
    int deactivatedUnitsCounter = 0;
    /// Scene value: the training scene's damage rule.
    bool isTraining = true;
    /// Seconds between two damage ticks of a fight; 1 / rate of fire until a fight sets it.
    float tickTime = 1.0f;
    /// Turret objects on the raft by colour, sorted by their names.
    std::vector<engine::GameObject*> greenTurrets;
    std::vector<engine::GameObject*> redTurrets;
    std::vector<engine::GameObject*> blueTurrets;

    // Scene references.
    ColliderCreator* colliderCreator = nullptr;
    PlayerMovement* movementController = nullptr;
    CameraController* cameraController = nullptr;
    engine::Transform* battleZoomInPoint = nullptr;
    RaftGenerator* raftGenerator = nullptr;
    StatsCanvas* statsCanvas = nullptr;
    engine::AudioSource* raftPickupAudio = nullptr;
    engine::AudioSource* unitPickupAudio = nullptr;
    engine::AudioSource* explosionAudio = nullptr;
    engine::AudioSource* shoot1Audio = nullptr;
    engine::AudioSource* shoot2Audio = nullptr;
    engine::AudioSource* shoutAudio = nullptr;
    engine::AudioSource* cannotCollectUnitAudio = nullptr;
    engine::AudioSource* loseAudio = nullptr;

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
    int AvailableCapacity() const { return availableCapacity; }
    void SetAvailableCapacity(int value) { availableCapacity = value; }
    int Capacity() const { return capacity; }
    void SetCapacity(int value) { capacity = value; }
    int NumberOfFans() const { return numberOfFans; }
    void SetNumberOfFans(int value) { numberOfFans = value; }
    int NumberOfTowers() const { return numberOfTowers; }
    void SetNumberOfTowers(int value) { numberOfTowers = value; }
    int NumberOfTents() const { return numberOfTents; }
    void SetNumberOfTents(int value) { numberOfTents = value; }
    bool IsInCombat() const { return isInCombat; }
    void SetIsInCombat(bool value) { isInCombat = value; }
    /// The raft's own transform.
    engine::Transform& Transform() const;

    void Awake() override;
    /// Fits the bounding box, takes the scene's stats as the bases and shows them.
    void Start() override;
    /// Shows the raft's label and gives the raft a name.
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    /// Copies the saved upgrade levels (not the magnet's) and hands the fan level to the movement.
    void SetupLevels();
    /// After a watched continue advert: the raft is back on the water with its lost crew and
    /// full health.
    void Revive();
    /// Fills inactive crew slots of the active cells, in cell and slot order, until
    /// `deactivatedUnitsCounter` are back; the counter is then 0.
    void ReviveUnits();
    /// After the cell numbered `raftNumber` was attached: box, camera, four places, stats, speed.
    void CreateNewRaft(std::string_view raftNumber);
    /// The same without the camera and without the stat refresh.
    void CreateNewRaft();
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
    void CreateRegular();
    void CreateMagnet();
    void CreateFan();
    void CreateTower();
    void CreateTent();
    void CreateGreenTurret();
    void CreateBlueTurret();
    void CreateRedTurret();

    /// Registers a turret by its object's whole name: "GreenTurret", "RedTurret", else blue.
    void AddNewTurret(engine::GameObject& turret);
    /// Share of the raft's turrets of a colour; 0 without turrets.
    float GetPercentOfGreenTurrets() const;
    float GetPercentOfRedTurrets() const;
    float GetPercentOfBlueTurrets() const;

    void PlayRaftPickupAudio();
    void PlayUnitPickupAudio();
    void PlayExplosionAudio();
    void PlayCannotCollectUnitAudio();
    void PlayLoseAudio();

private:
    /// Where a reward piece goes: a random x across the box, the box's front edge less one.
    glm::vec3 RewardPosition();
};
