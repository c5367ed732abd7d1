#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

class ObjectPool;
class RaftPart;

/// Gives every listed cell of the player's raft template its red turret: a copy of the turret
/// template under the cell, handed to the cell, whose guns fire from the scene's red turret
/// projectiles. The copy is named "RedTurret", which is how the raft sorts it into its red
/// turrets, and left inactive until its cell becomes a red turret cell.
///
/// Scene builders call `SetupRedTurrets` while they build the template; left enabled, the pass
/// runs when the object is first enabled. Either way it runs once and the creator switches itself
/// off.
class RedTurretCreator final : public engine::Behaviour<RedTurretCreator> {
public:
    // Scene values.
    std::vector<RaftPart*> rafts;
    /// Carries a `RedTurret` on its own object.
    engine::GameObject* redTurretTemplate = nullptr;
    ObjectPool* redTurretProjectilePool = nullptr;

    void OnEnable() override { SetupRedTurrets(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// One turret per cell in list order, then the creator switches itself off. Later calls
    /// change nothing.
    void SetupRedTurrets();

private:
    void CreateRedTurret(RaftPart& cell);
    bool done_ = false;
};
