#pragma once
#include "engine/Component.h"

namespace engine {
class BoxCollider;
class CloneMap;
}  // namespace engine

/// Keeps a raft's marker over the middle of the raft's box, at a fixed height above the deck:
/// the raft grows from its first cell in every direction, and its box follows the cells on the
/// water, so the indicator's box frames the whole raft rather than where it began. Sits on the
/// marker, a child of the box's object; follows after every frame's updates.
class MarkerOnBox final : public engine::Behaviour<MarkerOnBox> {
public:
    engine::BoxCollider* box = nullptr;
    /// Height of the marker above the raft's origin, in the raft's local units.
    float height = 0.4f;

    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
};
