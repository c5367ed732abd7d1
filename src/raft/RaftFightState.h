#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

/// What both sides of a fight keep about it, the player's raft and an enemy raft alike: their
/// turrets by colour, the manning of the running fight, and its damage ticks. `Player` and
/// `Enemy` carry it as their own fields.
struct RaftFightState {
    /// Turret objects on the raft by colour, sorted by their names.
    std::vector<engine::GameObject*> greenTurrets;
    std::vector<engine::GameObject*> redTurrets;
    std::vector<engine::GameObject*> blueTurrets;

    bool isInCombat = false;
    /// Seconds between two damage ticks of a fight; 1 / rate of fire until a fight sets it.
    float tickTime = 1.0f;
    /// Damage unit of one manned turret.
    int baseDamage = 1;
    /// Bonus damage of the manned turrets in the running fight.
    int turretDamage = 0;
    int numberOfActiveGreenTurrets = 0;
    int numberOfActiveRedTurrets = 0;
    int numberOfActiveBlueTurrets = 0;
    /// Turret colours in manning order: "Green", "Blue" or "Red"; empty before the first fight.
    std::string firstPriority;
    std::string secondPriority;
    std::string thirdPriority;
    /// Reused list returned by `GetPriorities`.
    std::vector<std::string> priorities;
    /// Crew left for manning turrets in the running fight.
    int capacityAvailableForTurrets = 0;
    /// Damage taken since the last crew loss.
    int healthDecreaseCounter = 0;
    /// What one damage tick deals in the running fight.
    int amountPerTick = 1;

    /// Room for a turret of each colour on every one of `cells` cells and for the priorities, so
    /// that turrets coming aboard and fights allocate nothing.
    void ReserveFightLists(std::size_t cells) {
        greenTurrets.reserve(cells);
        redTurrets.reserve(cells);
        blueTurrets.reserve(cells);
        priorities.reserve(3);
    }
};
