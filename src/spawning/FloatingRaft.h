#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

class RaftGenerator;

/// A raft piece afloat, waiting for a raft to touch it. The cell that collects it calls
/// `ReturnToPool`, which parks the piece and hands it back to its kind's pool.
class FloatingRaft final : public engine::Behaviour<FloatingRaft> {
public:
    // Scene values.
    /// Where the piece waits while it is in its pool.
    engine::Transform* poolParent = nullptr;
    /// The generator that owns the pools.
    RaftGenerator* raftGenerator = nullptr;
    /// The piece's kind: one of the eight raft type strings of `StringManager`.
    std::string type = "Regular";

    /// Takes the piece off the water: parks it under `poolParent` at local (0, 0, 0), appends it
    /// to its kind's pool and deactivates it. A piece already parked (inactive) is left alone,
    /// so two cells touching it in one step cannot queue it twice.
    void ReturnToPool();
    /// Hands the piece to the return operation whose type string equals `type` (regular, magnet,
    /// fan, tower, tent, green, red, blue turret); a piece of no known type joins no pool.
    void PickAPool();

    void OnCloned(const engine::CloneMap& map) override;
};
