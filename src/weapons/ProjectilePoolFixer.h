#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
}

class EnemyRaftPart;
class ObjectPool;

/// One-pass set-up of an enemy raft template: the guns of its blue and red turrets fire from
/// the scene's blue and red turret pools. Green turret guns keep the pool their template gives
/// them. It runs the first time it is enabled and then switches itself off, so enabling its
/// object again changes nothing.
class ProjectilePoolFixer final : public engine::Behaviour<ProjectilePoolFixer> {
public:
    // Scene values.
    /// Green, blue and red turret projectiles. The green pool is kept for the scene's records;
    /// the pass does not hand it out.
    ObjectPool* pool1 = nullptr;
    ObjectPool* pool2 = nullptr;
    ObjectPool* pool3 = nullptr;
    /// The cells whose turrets are wired, in order.
    std::vector<EnemyRaftPart*> rafts;

    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool done_ = false;
};
