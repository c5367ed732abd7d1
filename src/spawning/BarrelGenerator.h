#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class Transform;
}  // namespace engine

class ObjectPool;

/// Scatters explosive barrels on the water in timed waves for the whole scene, from a shared
/// object pool. There is no budget and no stage: it starts on its own at its first frame and runs
/// until the scene unloads.
class BarrelGenerator final : public engine::Behaviour<BarrelGenerator> {
public:
    // Scene values.
    /// The barrels; a barrel is free while inactive.
    ObjectPool* pool = nullptr;
    /// The working list of free spawn points; a point leaves it when a barrel is placed on it.
    std::vector<engine::Transform*> spawnPoints;
    /// Seconds of scaled time between two waves; read once, when the generator starts.
    float spawnDelay = 5.0f;
    /// Attempts per wave.
    int numberOfBarrelsToSpawn = 5;
    /// Most barrels in use at once (afloat or exploding), counted over the pool.
    int maxNumberOfActiveBarrels = 20;

    const engine::OperationTable& Operations() const override;
    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;

    /// One wave: up to `numberOfBarrelsToSpawn` barrels at random free spawn points.
    void SpawnBarrels();
    /// The spawning routine: a wave, then a wait of the delay, for ever.
    engine::Routine CreateBarrel();

    /// The working list as it was when the generator started; every refill copies it.
    const std::vector<engine::Transform*>& originalSpawnPoints() const { return originalSpawnPoints_; }

private:
    std::vector<engine::Transform*> originalSpawnPoints_;
    float delay_ = 5.0f;
};
