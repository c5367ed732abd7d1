#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
}  // namespace engine

class RaftPart;

/// Points the first gun of every listed cell's blue turret a little ahead of its barrel, so that
/// the turret's shots leave straight along the barrel.
///
/// Scene builders call `SetupBlueTurrets` while they build the template; left enabled, the pass
/// runs when the object is first enabled. Either way it runs once and the creator switches itself
/// off.
class BlueTurretCreator final : public engine::Behaviour<BlueTurretCreator> {
public:
    /// Where the first gun's direction point sits, in its parent's space.
    static constexpr glm::vec3 kDirectionPoint{0.0f, 0.0f, 0.56f};

    // Scene values.
    std::vector<RaftPart*> rafts;

    void OnEnable() override { SetupBlueTurrets(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// Every cell in list order, then the creator switches itself off. Later calls change nothing.
    void SetupBlueTurrets();

private:
    void SetupBlueTurret(RaftPart& cell);
    bool done_ = false;
};
