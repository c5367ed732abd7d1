#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
class Transform;
}  // namespace engine

/// Scatters floating crew on the water in timed waves from one first-in, first-out pool, and
/// puts single units where a raft loses or is rewarded crew.
///
/// Unlike the raft piece spawner, a wave's budget counts only units actually placed. Every unit
/// exists in the scene from the start; they circulate between the pool and the water.
class UnitGenerator final : public engine::Behaviour<UnitGenerator> {
public:
    /// The running generator, set when it starts; never cleared.
    static UnitGenerator* instance1;

    // Scene values.
    /// Ready, inactive floating units; a spawn takes the first, a return appends.
    std::vector<engine::GameObject*> unitPool;
    /// The working list of free spawn points; a point leaves it when a unit is placed on it.
    std::vector<engine::GameObject*> spawnPoints;
    /// Seconds of scaled time between two waves; read once, when the generator starts.
    float spawnDelay = 5.0f;
    /// Attempts per wave.
    int numberOfUnitsToSpawn = 5;
    /// Most units afloat at once, counted as the children of `unitActiveParent`.
    int maxNumberOfActiveUnits = 20;
    /// Every unit on the water hangs under it.
    engine::Transform* unitActiveParent = nullptr;

    // The singleton never outlives its generator: a scene that unloads takes it along.
    UnitGenerator() = default;
    UnitGenerator(const UnitGenerator&) = default;
    ~UnitGenerator() override {
        if (instance1 == this) instance1 = nullptr;
    }

    const engine::OperationTable& Operations() const override;
    void Start() override;
    void OnSceneBuilt() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Stage flow.
    /// Replaces the working list with a copy of `points`.
    void SetSpawnPoints(const std::vector<engine::GameObject*>& points);
    /// Room for `count` spawn points, the most any map of the level gives, so that a stage's
    /// points are taken in play without an allocation.
    void ReserveSpawnPoints(std::size_t count);
    /// A new stage: its budget of units placed by waves; the count starts again at 0.
    void SetupMaxNumberOfUnits(int max);

    /// One wave: up to `numberOfUnitsToSpawn` units at random free spawn points.
    void SpawnUnits();
    /// A collected unit joins the end of the pool; parking it is `FloatingUnit`'s job.
    void AddUnitBackToPool(engine::GameObject& unit);
    /// One unit at (x, height of the first working spawn point, z). Ignores the cap on units
    /// afloat, uses no spawn point and no budget; places nothing when the pool or the working
    /// list is empty.
    void CreateUnitAfterBattle(const glm::vec3& position);
    /// As `CreateUnitAfterBattle`, and returns the placed unit, or null when none was placed.
    engine::GameObject* CreateUnitDuringBattle(const glm::vec3& position);
    /// The spawning routine: a wave, then a wait of the delay, for ever.
    engine::Routine CreateUnit();

    int maxNumberOfUnits() const { return maxNumberOfUnits_; }
    /// Units placed by waves in the current stage.
    int unitCounter() const { return unitCounter_; }
    /// The working list as it was when the generator started; every refill copies it.
    const std::vector<engine::GameObject*>& originalSpawnPoints() const { return originalSpawnPoints_; }

private:
    engine::GameObject* PlaceAt(const glm::vec3& position);

    std::vector<engine::GameObject*> originalSpawnPoints_;
    int maxNumberOfUnits_ = 5;
    int unitCounter_ = 0;
    float delay_ = 5.0f;
};
