#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class Material;
class Transform;
}  // namespace engine

/// Paints the magnets of every listed cell of a raft template. A cell's magnet is its child 4
/// (the place the magnet creator's copy takes after the cell's own four children); the meshes of
/// the magnet's children 0 and 1 take the two material lists as their shared materials.
///
/// Scene builders call `GoTroughMagnets` while they build the template; left enabled, the pass runs
/// when the object is first enabled. Either way it runs once and the setter switches itself off.
class MagnetMaterialSetter final : public engine::Behaviour<MagnetMaterialSetter> {
public:
    using Materials = std::vector<std::shared_ptr<engine::Material>>;
    /// The magnet's place among its cell's children.
    static constexpr int kMagnetChild = 4;

    // Scene values. Each list replaces its mesh's list whole; a new setter holds empty entries.
    /// Cell transforms.
    std::vector<engine::Transform*> rafts;
    Materials component1Materials = Materials(3);
    Materials component2Materials = Materials(5);

    void OnEnable() override { GoTroughMagnets(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// `ChangeMagnetMaterials` on the magnet of every cell in list order, then the setter switches
    /// itself off. Later calls change nothing.
    void GoTroughMagnets();
    void ChangeMagnetMaterials(engine::Transform& magnet);

private:
    bool done_ = false;
};
