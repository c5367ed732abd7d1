#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

class Enemy;

/// One square cell of an enemy raft. Enemy rafts are pooled and rebuilt, so a cell that goes
/// off puts its crew slots back to their start and switches its special objects off: the next
/// build starts from a plain cell.
class EnemyRaftPart final : public engine::Behaviour<EnemyRaftPart> {
public:
    /// The raft that owns the cell.
    Enemy* enemy = nullptr;
    /// Crew slots in slot order; a slot is occupied while its object is active. Each carries an
    /// EnemyUnit.
    std::vector<engine::GameObject*> units;
    // Special objects, inactive until the cell is built as that kind.
    engine::GameObject* magnet = nullptr;
    engine::GameObject* fan = nullptr;
    engine::GameObject* tower = nullptr;
    engine::GameObject* tent = nullptr;
    engine::GameObject* greenTurret = nullptr;
    engine::GameObject* redTurret = nullptr;
    engine::GameObject* blueTurret = nullptr;

    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

    /// Makes the cell a special kind while its raft is built: 1 green turret, 2 fan, 3 magnet,
    /// 4 blue turret, 5 tower, 6 tent, any other value red turret. Turrets register with the
    /// raft; towers and tents are counted and refresh its damage or health.
    void TurnOnSpecialPart(int type);

    // The special object of that kind exists and is on.
    bool HasFan() const;
    bool HasMagnet() const;
    bool HasTent() const;
    bool HasTower() const;
    bool HasGreenTurret() const;
    bool HasBlueTurret() const;
    bool HasRedTurret() const;

    /// Every crew slot, occupied or not, back to its start and off.
    void ResetUnits();
    /// Every special object off.
    void ResetSpecialParts();
};
