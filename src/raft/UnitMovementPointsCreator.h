#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

class RaftPart;

/// Gives each cell of a raft template its walking spots for the crew: a copy of the spot
/// template under the cell, whose children become the cell's spots in child order. One pass
/// when enabled, then it switches itself off.
class UnitMovementPointsCreator final : public engine::Behaviour<UnitMovementPointsCreator> {
public:
    std::vector<RaftPart*> rafts;
    /// An object whose children are the walking spots of one cell.
    engine::GameObject* movementPointsTemplate = nullptr;

    void OnEnable() override { CreatePoints(); }
    void OnCloned(const engine::CloneMap& map) override;

    void CreatePoints();
};
