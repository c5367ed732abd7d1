#pragma once
#include <array>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
class Transform;
}  // namespace engine

/// Scatters floating raft pieces on the water in timed waves, from one first-in, first-out pool
/// per piece kind, and drops single pieces where a beaten enemy leaves one.
///
/// Every piece exists in the scene from the start. A spawn takes the first piece of its kind's
/// pool and hangs it under `raftActiveParent`; `FloatingRaft::ReturnToPool` parks it again and
/// appends it to the end of its pool. The stage flow sets the generator up while its object is
/// still inactive and then activates it; from its first frame on it runs a wave every
/// `spawnDelay` seconds of scaled time until the scene unloads.
class RaftGenerator final : public engine::Behaviour<RaftGenerator> {
public:
    /// The eight piece kinds, in the order their type strings are matched on return.
    enum class Kind { Regular, Magnet, Fan, Tower, Tent, GreenTurret, RedTurret, BlueTurret };
    static constexpr int kKindCount = 8;
    /// Raft levels that have a spawn table (and a wave operation "SpawnRaftsLevel<n>").
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 8;

    // Scene values. The pools hold inactive pieces; a spawn takes the first, a return appends.
    std::vector<engine::GameObject*> raftPool;
    std::vector<engine::GameObject*> magnetRaftPool;
    std::vector<engine::GameObject*> fanRaftPool;
    std::vector<engine::GameObject*> towerRaftPool;
    std::vector<engine::GameObject*> tentRaftPool;
    std::vector<engine::GameObject*> greenTurretRaftPool;
    std::vector<engine::GameObject*> redTurretRaftPool;
    std::vector<engine::GameObject*> blueTurretRaftPool;
    /// The working list of free spawn points (only their world positions count). A point leaves
    /// the list when a piece is placed on it.
    std::vector<engine::GameObject*> spawnPoints;
    /// Seconds of scaled time between two waves; read once, when the generator starts.
    float spawnDelay = 5.0f;
    /// Rolls per wave.
    int numberOfRaftsToSpawn = 5;
    /// Most pieces afloat at once, counted as the children of `raftActiveParent`.
    int maxNumberOfActiveRafts = 20;
    /// The stage's budget of rolls.
    int maxNumberOfRafts = 10;
    /// Every piece on the water hangs under it.
    engine::Transform* raftActiveParent = nullptr;

    const engine::OperationTable& Operations() const override;
    void Start() override;
    void OnSceneBuilt() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Stage flow.
    /// Replaces the working list with a copy of `points`; the caller's list is not kept.
    void SetSpawnPoints(const std::vector<engine::GameObject*>& points);
    /// Room for `count` spawn points, the most any map of the level gives, so that a stage's
    /// points are taken in play without an allocation.
    void ReserveSpawnPoints(std::size_t count);
    /// A new stage: its budget of rolls and its raft level; the roll count starts again at 0.
    void SetupMaxNumberOfRafts(int max, int raftLevel);
    void ResetNumberOfSpawnedRafts();
    /// The raft level whose spawn table the waves use.
    int Level() const { return level_; }
    void SetLevel(int level) { level_ = level; }

    /// Rolls made in the current stage, whether or not they placed a piece.
    int numberOfRaftsSpawned() const { return numberOfRaftsSpawned_; }
    /// The working list as it was when the generator started; every refill copies it.
    const std::vector<engine::GameObject*>& originalSpawnPoints() const { return originalSpawnPoints_; }

    // One wave under the spawn table of a level (reached by name from the spawning routine).
    void SpawnRaftsLevel1() { SpawnWave(1); }
    void SpawnRaftsLevel2() { SpawnWave(2); }
    void SpawnRaftsLevel3() { SpawnWave(3); }
    void SpawnRaftsLevel4() { SpawnWave(4); }
    void SpawnRaftsLevel5() { SpawnWave(5); }
    void SpawnRaftsLevel6() { SpawnWave(6); }
    void SpawnRaftsLevel7() { SpawnWave(7); }
    void SpawnRaftsLevel8() { SpawnWave(8); }

    // One piece of a kind at a random free spawn point; the point leaves the working list.
    void SpawnRegularRaft() { SpawnAtRandomPoint(Kind::Regular); }
    void SpawnMagnetRaft() { SpawnAtRandomPoint(Kind::Magnet); }
    void SpawnFanRaft() { SpawnAtRandomPoint(Kind::Fan); }
    void SpawnTowerRaft() { SpawnAtRandomPoint(Kind::Tower); }
    void SpawnTentRaft() { SpawnAtRandomPoint(Kind::Tent); }
    void SpawnGreenTurretRaft() { SpawnAtRandomPoint(Kind::GreenTurret); }
    void SpawnRedTurretRaft() { SpawnAtRandomPoint(Kind::RedTurret); }
    void SpawnBlueTurretRaft() { SpawnAtRandomPoint(Kind::BlueTurret); }

    // One piece of a kind at (x, height of the first working spawn point, z): the drop of a
    // beaten enemy. Ignores the cap on pieces afloat, uses no spawn point and no budget.
    void SpawnRegularRaft(float x, float y, float z) { SpawnAt(Kind::Regular, {x, y, z}); }
    void SpawnMagnetRaft(float x, float y, float z) { SpawnAt(Kind::Magnet, {x, y, z}); }
    void SpawnFanRaft(float x, float y, float z) { SpawnAt(Kind::Fan, {x, y, z}); }
    void SpawnTowerRaft(float x, float y, float z) { SpawnAt(Kind::Tower, {x, y, z}); }
    void SpawnTentRaft(float x, float y, float z) { SpawnAt(Kind::Tent, {x, y, z}); }
    void SpawnGreenTurretRaft(float x, float y, float z) { SpawnAt(Kind::GreenTurret, {x, y, z}); }
    void SpawnRedTurretRaft(float x, float y, float z) { SpawnAt(Kind::RedTurret, {x, y, z}); }
    void SpawnBlueTurretRaft(float x, float y, float z) { SpawnAt(Kind::BlueTurret, {x, y, z}); }

    // A collected piece joins the end of its kind's pool; parking it is `FloatingRaft`'s job.
    void AddRaftBackToPool(engine::GameObject& piece) { AddBackToPool(Kind::Regular, piece); }
    void AddMagnetRaftBackToPool(engine::GameObject& piece) { AddBackToPool(Kind::Magnet, piece); }
    void AddFanRaftBackToPool(engine::GameObject& piece) { AddBackToPool(Kind::Fan, piece); }
    void AddTowerBackToPool(engine::GameObject& piece) { AddBackToPool(Kind::Tower, piece); }
    void AddTentBackToPool(engine::GameObject& piece) { AddBackToPool(Kind::Tent, piece); }
    void AddGreenTurretRaftBackToPool(engine::GameObject& piece) { AddBackToPool(Kind::GreenTurret, piece); }
    void AddRedTurretRaftBackToPool(engine::GameObject& piece) { AddBackToPool(Kind::RedTurret, piece); }
    void AddBlueTurretRaftBackToPool(engine::GameObject& piece) { AddBackToPool(Kind::BlueTurret, piece); }

    /// The spawning routine: a wave of the current level (read anew each pass), then a wait.
    engine::Routine CreateRaft();

    // By kind.
    std::vector<engine::GameObject*>& PoolOf(Kind kind);
    void SpawnAtRandomPoint(Kind kind);
    void SpawnAt(Kind kind, const glm::vec3& position);
    void AddBackToPool(Kind kind, engine::GameObject& piece);

    /// The upper bound (exclusive) of a level's roll, or 0 for a level that does not draw.
    static int RollRange(int level);
    /// The kind a roll `r` gives under the table of `level` (1 to 8).
    static Kind KindOfRoll(int level, int r);

private:
    enum class Placement { Placed, Skipped, NoPoint };
    void SpawnWave(int level);
    Placement PlaceAtRandomPoint(Kind kind);

    std::vector<engine::GameObject*> originalSpawnPoints_;
    int numberOfRaftsSpawned_ = 0;
    int level_ = 6;
    float delay_ = 5.0f;
    bool missingLevelReported_ = false;
    int reportedMissingLevel_ = 0;
};
