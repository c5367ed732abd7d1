#pragma once
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BarrelGenerator;
class ObjectPool;
class RaftGenerator;
class UnitGenerator;

namespace scenes {

class SceneKit;
struct TuningData;

/// The floating supply of a playable scene: the raft piece spawner with one pool per piece kind,
/// the floating crew spawner with its pool, and (in the level scene) the barrels with their
/// spawner. Every piece, crew member and barrel exists from the start, parked off the water; the
/// spawners put them on the water under "Floating Rafts" and "Floating Units".
struct FloatingSupply {
    engine::GameObject* raftCreator = nullptr;
    engine::GameObject* unitCreator = nullptr;
    RaftGenerator* raftGenerator = nullptr;
    UnitGenerator* unitGenerator = nullptr;
    BarrelGenerator* barrelGenerator = nullptr;
    ObjectPool* barrels = nullptr;
    engine::Transform* floatingRafts = nullptr;
    engine::Transform* floatingUnits = nullptr;
    /// Where collected pieces and units wait for their next spawn.
    engine::Transform* piecePark = nullptr;
    engine::Transform* unitPark = nullptr;

    /// Both spawners start inactive (the stage flow sets them up, then switches them on). With
    /// `barrelPoints` not empty, the barrel spawner too, running from its first frame.
    static FloatingSupply Build(SceneKit& kit, const TuningData& tuning,
                                const std::vector<glm::vec3>& barrelPoints);
};

}  // namespace scenes
