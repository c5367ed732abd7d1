#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
class Material;
}  // namespace engine

/// Puts up the outline walls of every listed cell of a raft template and paints them: the
/// children 1 to 4 of the cell's first child are switched on and given `newMaterials` as their
/// shared materials.
///
/// Scene builders call `GoThroughRafts` while they build the template; left enabled, the pass runs
/// when the object is first enabled. Either way it runs once and the creator switches itself off.
class OutlineCreator final : public engine::Behaviour<OutlineCreator> {
public:
    // Scene values.
    /// Cell objects.
    std::vector<engine::GameObject*> rafts;
    /// Replaces each wall's material list whole; a new creator holds one empty entry.
    std::vector<std::shared_ptr<engine::Material>> newMaterials =
        std::vector<std::shared_ptr<engine::Material>>(1);

    void OnEnable() override { GoThroughRafts(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// `CreateWall` on every cell in list order, then the creator switches itself off. Later calls
    /// change nothing.
    void GoThroughRafts();
    void CreateWall(engine::GameObject& cell);

private:
    bool done_ = false;
};
