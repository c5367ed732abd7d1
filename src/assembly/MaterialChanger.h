#pragma once
#include <memory>
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class Material;
}  // namespace engine

class EnemyRaftPart;

/// Paints the fans of every listed cell of an enemy raft template: the base (the fan's child 0),
/// the engine (child 0 of the fan's child 1) and the propeller (child 0 of the engine's child 0)
/// each take their material list as their shared materials.
///
/// Scene builders call `GoThroughRafts` while they build the template; left enabled, the pass runs
/// when the object is first enabled. Either way it runs once and the changer switches itself off.
class MaterialChanger final : public engine::Behaviour<MaterialChanger> {
public:
    using Materials = std::vector<std::shared_ptr<engine::Material>>;

    // Scene values. Each list replaces its mesh's list whole; a new changer holds empty entries.
    std::vector<EnemyRaftPart*> rafts;
    Materials newBaseMaterials = Materials(3);
    Materials newEngineMaterials = Materials(2);
    Materials newProppelerMaterials = Materials(2);

    void OnEnable() override { GoThroughRafts(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// `ChangeFanMaterial` on every cell in list order, then the changer switches itself off.
    /// Later calls change nothing.
    void GoThroughRafts();
    void ChangeFanMaterial(EnemyRaftPart& cell);

private:
    bool done_ = false;
};
