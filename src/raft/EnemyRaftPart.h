#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "raft/RaftCell.h"

namespace engine {
class CloneMap;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

class Enemy;
class IEnemy;

/// One square cell of an enemy raft, the twin of the player's `RaftPart`: it grows the raft by
/// a neighbour cell when it touches a floating piece, takes floating crew, explodes barrels and
/// keeps its fences and corner splashes. Unlike the player's cells it is silent (no sound, no
/// pulse), it takes crew during fights too, and a piece or unit it has no room for stays afloat.
///
/// Enemy rafts are pooled and rebuilt, so a cell that goes off puts its crew slots back to their
/// start, drops the extra slots a tower or tent gave it and switches its special objects off: the
/// next build starts from a plain cell. A cell that comes on refreshes its own and its
/// neighbours' edges.
class EnemyRaftPart final : public engine::Behaviour<EnemyRaftPart, RaftCell> {
public:
    /// The raft that owns the cell. Its crew slots each carry an EnemyUnit.
    ::Enemy* enemy = nullptr;

    ::Enemy* Enemy() const { return enemy; }
    void SetEnemy(::Enemy* value) { enemy = value; }
    /// The owning raft as the player's raft fights it, so the player needs nothing of the enemy's
    /// own class.
    IEnemy* Opponent() const;

    /// Room for the extra slots in `units`, so that a tower or tent allocates nothing.
    void Awake() override;
    /// The cell's own edges, then its neighbours'.
    void OnEnable() override;
    /// Crew slots back to their start (extra slots dropped), then every special object off.
    void OnDisable() override;
    /// Contact dispatch by the touched object's tag.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCloned(const engine::CloneMap& map) override;

    // Growth by one neighbour cell next to this one; `position` is a world point. Nothing
    // changes when the cell has no free neighbour.
    void CreateNewRaft(const glm::vec3& position);
    void CreateNewMagnetRaft(const glm::vec3& position);
    void CreateNewFanRaft(const glm::vec3& position);
    /// The tower's extra slots join, and the raft's damage factor rises by exactly 1.
    void CreateNewTowerRaft(const glm::vec3& position);
    /// The tent's extra slots join, and the raft's health factor rises by exactly 1.
    void CreateNewTentRaft(const glm::vec3& position);
    void CreateNewGreenTurretRaft(const glm::vec3& position);
    void CreateNewRedTurretRaft(const glm::vec3& position);
    void CreateNewBlueTurretRaft(const glm::vec3& position);

    /// The turret objects also register with the raft, which sorts them by colour.
    void TurnOnGreenTurret();
    void TurnOnRedTurret();
    void TurnOnBlueTurret();

    /// Makes the cell a special kind while its raft is built: 1 green turret, 2 fan, 3 magnet,
    /// 4 blue turret, 5 tower, 6 tent, any other value red turret. Turrets register with the
    /// raft; towers and tents are counted and refresh its damage or health, without extra slots.
    void TurnOnSpecialPart(int type);
    /// Shows one turret drawn from 0 to 30 (0-10 green, 11-20 blue, 21-30 red) without
    /// registering it with the raft.
    void TurnOnOneOfTheTurrets();

    // The special object of that kind exists and is on.
    bool HasFan() const;
    bool HasMagnet() const;
    bool HasTent() const;
    bool HasTower() const;
    bool HasGreenTurret() const;
    bool HasBlueTurret() const;
    bool HasRedTurret() const;

    engine::GameObject* GetTent() const { return tent; }
    engine::GameObject* GetTower() const { return tower; }
    engine::GameObject* GetFan() const { return fan; }
    engine::GameObject* GetGreen() const { return greenTurret; }
    engine::GameObject* GetBlue() const { return blueTurret; }
    engine::GameObject* GetRed() const { return redTurret; }

    /// Every crew slot, occupied or not, back to its start and off.
    void ResetUnits();
    /// Every special object off: green, red and blue turret, fan, tower, tent, magnet.
    void ResetSpecialParts();

    // Crew.
    /// Places one unit: in this cell's first free slot, else in the first non-full active
    /// neighbour, else in the raft's first non-full active cell. Nothing when the raft's crew
    /// is full. Places at most one unit.
    void AddNewUnit();
    void RecieveUnit() { AddNewUnit(); }
    /// Occupies the first free slot of this cell, counts the unit on the raft and refreshes the
    /// raft's health and damage.
    void TurnOnNewUnit();
    void PassOnNewUnitToNeighbours();
    /// The extra slots join `units` (once), and the raft offers four more places.
    void AddExtraUnits();
    /// The cell a wandering crew member moves to, having come from `previous`: the first active
    /// neighbour whose name differs from `previous`'s, else the first active neighbour, else null.
    EnemyRaftPart* GetNextNeighbour(const EnemyRaftPart* previous) const;

private:
    /// Steps 1 to 3 of every growth: the new cell, activated with its edges refreshed; or null.
    EnemyRaftPart* AttachCell(const glm::vec3& position);
    /// Drops the extra slots from `units` again (a rebuilt cell starts plain).
    void DropExtraUnits();
};
