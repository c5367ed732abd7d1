#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
}

class ObjectPool;
class RaftPart;

/// One-pass set-up of the player's raft: every crew member's first gun fires from the scene's
/// crew projectile pool, and the idle rifle model a crew slot may still carry is removed. It runs
/// the first time it is enabled and then switches itself off, so enabling its object again
/// changes nothing.
class UnitProjectilePoolCreator final : public engine::Behaviour<UnitProjectilePoolCreator> {
public:
    /// Name of the leftover idle model removed from a crew slot.
    static constexpr const char* kIdleModelName = "StickmanRifle_Idle";

    // Scene values.
    ObjectPool* unitProjectilePool = nullptr;
    /// The cells whose crew are wired, in order.
    std::vector<RaftPart*> rafts;

    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool done_ = false;
};
