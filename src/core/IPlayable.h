#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

class IEnemy;

/// The player's raft as enemies, spawners and the level controller see it.
class IPlayable {
public:
    virtual ~IPlayable() = default;

    // Properties.
    virtual bool IsInCombat() const = 0;
    virtual void SetIsInCombat(bool inCombat) = 0;
    virtual int Health() const = 0;
    virtual void SetHealth(int health) = 0;
    virtual int Armour() const = 0;
    virtual void SetArmour(int armour) = 0;
    virtual int NumberOfParts() const = 0;
    virtual int Damage() const = 0;
    virtual void SetDamage(int damage) = 0;
    virtual float RateOfFire() const = 0;
    virtual void SetRateOfFire(float rateOfFire) = 0;
    virtual int Capacity() const = 0;
    virtual void SetCapacity(int capacity) = 0;
    virtual int AvailableCapacity() const = 0;
    virtual void SetAvailableCapacity(int availableCapacity) = 0;
    /// The raft's own transform.
    virtual engine::Transform& Transform() const = 0;

    // The fight.
    virtual void TakeDamage(int amount) = 0;
    virtual void StartCombat(IEnemy& enemy) = 0;
    /// End of a won fight, called by the destroyed enemy.
    virtual void StopCombat() = 0;
    /// The raft's three turret colours in manning order ("Green", "Blue", "Red"); the list is
    /// reused and stays valid until the next call.
    virtual const std::vector<std::string>& GetPriorities() = 0;
    virtual float GetPercentOfGreenTurrets() const = 0;
    virtual float GetPercentOfRedTurrets() const = 0;
    virtual float GetPercentOfBlueTurrets() const = 0;

    // Growth.
    virtual void CreateNewRaft() = 0;
    /// After the cell numbered `raftNumber` (its name's second word) was attached.
    virtual void CreateNewRaft(std::string_view raftNumber) = 0;

    // Rewards of a beaten enemy: one floating piece of a kind, or floating crew.
    virtual void CreateRegular() = 0;
    virtual void CreateMagnet() = 0;
    virtual void CreateFan() = 0;
    virtual void CreateTower() = 0;
    virtual void CreateTent() = 0;
    virtual void CreateGreenTurret() = 0;
    virtual void CreateBlueTurret() = 0;
    virtual void CreateRedTurret() = 0;
    virtual void CreateRewardUnits(int number) = 0;
};
