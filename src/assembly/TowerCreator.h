#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

/// Gives every listed cell of a raft template its tower: a copy of the tower template under the
/// cell at `localPos`, named "Tower", handed to the cell's `RaftPart`. The template's own activity
/// carries over, so an inactive template gives towers that wait for their cell to become a tower.
///
/// Scene builders call `GoThroughRafts` while they build the template; left enabled, the pass runs
/// when the object is first enabled. Either way it runs once and the creator switches itself off.
class TowerCreator final : public engine::Behaviour<TowerCreator> {
public:
    // Scene values.
    /// Cell objects, each carrying a `RaftPart`.
    std::vector<engine::GameObject*> rafts;
    engine::GameObject* towerTemplate = nullptr;
    /// Where the copy sits in its cell.
    glm::vec3 localPos{0.0f};

    void OnEnable() override { GoThroughRafts(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// `CreateTower` on every cell in list order, then the creator switches itself off. Later
    /// calls change nothing.
    void GoThroughRafts();
    /// The copy keeps the template's local rotation and scale.
    void CreateTower(engine::GameObject& cell);

private:
    bool done_ = false;
};
