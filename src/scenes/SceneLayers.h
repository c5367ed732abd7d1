#pragma once

namespace engine {
class PhysicsWorld;
}

namespace scenes {

/// The physics layers of the playable scenes and which of them meet. Crew and their shots share
/// their side's layer, so a raft's shots fly out through its own hull and crew and land on the
/// other side's hull; floating supply is seen by hulls and magnets only; the patrol areas' edges
/// by enemy hulls only.
class SceneLayers {
public:
    static constexpr int kDefault = 0;
    /// The player's crew characters and their shots (the crew's drop rule reads this layer).
    static constexpr int kPlayerCrew = 6;
    static constexpr int kEnemyCrew = 7;
    static constexpr int kPlayerRaft = 8;
    static constexpr int kEnemyRaft = 9;
    static constexpr int kFloating = 10;
    static constexpr int kMagnet = 11;
    static constexpr int kAreaEdge = 12;

    /// Sets the layer collision matrix of `physics` for a playable scene.
    static void Apply(engine::PhysicsWorld& physics);
};

}  // namespace scenes
