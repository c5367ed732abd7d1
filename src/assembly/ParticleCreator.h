#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

class EnemyRaftPart;

/// Gives every listed cell of an enemy raft template its four corner splashes: copies of the
/// four corner templates under the cell's first child, named "Bottom Left", "Bottom Right",
/// "Upper Left" and "Upper Right" and handed to the cell in that order.
///
/// Scene builders call `GoThroughRafts` while they build the template; left enabled, the pass runs
/// when the object is first enabled. Either way it runs once and the creator switches itself off.
class ParticleCreator final : public engine::Behaviour<ParticleCreator> {
public:
    // Scene values.
    std::vector<EnemyRaftPart*> parts;
    engine::GameObject* bottomLeftParticleTemplate = nullptr;
    engine::GameObject* bottomRightParticleTemplate = nullptr;
    engine::GameObject* upLeftParticleTemplate = nullptr;
    engine::GameObject* upRightParticleTemplate = nullptr;

    void OnEnable() override { GoThroughRafts(); }
    void OnCloned(const engine::CloneMap& map) override;

    /// `CreateParticles` on every cell in list order, then the creator switches itself off. Later
    /// calls change nothing.
    void GoThroughRafts();
    /// The copies keep their templates' local poses relative to the cell's first child.
    void CreateParticles(EnemyRaftPart& cell);

private:
    bool done_ = false;
};
