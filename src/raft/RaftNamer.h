#pragma once
#include "engine/Component.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

/// Names the cells of a raft "Raft 1", "Raft 2", ... in child order, each time it is enabled.
/// The number identifies a cell to the camera and to the level views.
class RaftNamer final : public engine::Behaviour<RaftNamer> {
public:
    /// The transform whose children are the raft's cells.
    engine::Transform* raftParent = nullptr;

    void OnEnable() override { SetUpNames(); }
    void OnCloned(const engine::CloneMap& map) override;

    void SetUpNames();
};
