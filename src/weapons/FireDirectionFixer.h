#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
}

class EnemyRaftPart;

/// One-pass set-up of an enemy raft template: the fire point under every crew member's first
/// gun moves to `newPosition`, so enemy shots leave the barrel where the enemy model holds it.
/// It runs the first time it is enabled and then switches itself off, so enabling its object
/// again changes nothing.
class FireDirectionFixer final : public engine::Behaviour<FireDirectionFixer> {
public:
    // Scene values.
    /// Local position given to each gun's fire point.
    glm::vec3 newPosition{0.0f};
    /// The cells whose crew are wired, in order.
    std::vector<EnemyRaftPart*> rafts;

    void OnEnable() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool done_ = false;
};
