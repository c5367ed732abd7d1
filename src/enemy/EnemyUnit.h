#pragma once
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

/// A crew member of an enemy raft, standing in a crew slot of an enemy cell.
class EnemyUnit final : public engine::Behaviour<EnemyUnit> {
public:
    /// The spot the unit walks to; none while it stands.
    engine::Transform* currentMovementPoint = nullptr;
    /// The slot's place on its cell (local position); set in the scene.
    glm::vec3 startingPosition{0.0f};

    /// Back to the slot's start, standing and off: the slot is free again.
    void ResetUnit();

    void OnCloned(const engine::CloneMap& map) override;
};
