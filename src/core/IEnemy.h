#pragma once
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// An enemy raft as the player's raft and the level controller see it.
class IEnemy {
public:
    virtual ~IEnemy() = default;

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
    virtual bool IsBoss() const = 0;
    /// The raft's own transform.
    virtual engine::Transform& Transform() const = 0;

    // The fight.
    virtual void TakeDamage(int amount) = 0;
    /// Called by the player's raft from its own fight start, with the player raft's object.
    virtual void StartCombat(engine::GameObject& player) = 0;
    /// The enemy's own end of fight, when it is destroyed.
    virtual void StopCombat() = 0;
    /// The player's raft died: back to roaming.
    virtual void StopCombatAfterWin() = 0;
    /// Recomputes the raft's three turret colours from its own turrets and returns them in
    /// manning order; the list is reused and stays valid until the next call.
    virtual const std::vector<std::string>& GetPriorities() = 0;
    virtual float GetPercentOfGreenTurrets() const = 0;
    virtual float GetPercentOfRedTurrets() const = 0;
    virtual float GetPercentOfBlueTurrets() const = 0;

    /// Builds the raft to `numberOfRafts` cells, `numberOfUnits` crew, special pieces by `raftLevel`.
    virtual void StartSetup(int numberOfRafts, int numberOfUnits, int raftLevel) = 0;
};
