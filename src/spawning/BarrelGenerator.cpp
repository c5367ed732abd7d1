/*
 * Places barrels in timed waves. Start copies the spawn points and starts the routine; each wave
 * draws from the working list, removes the points it uses, and falls back on the copy when fewer
 * points are left than it has attempts. Barrels free themselves by going inactive, so nothing here
 * takes them back.
 */
#include "spawning/BarrelGenerator.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "weapons/ObjectPool.h"

const engine::OperationTable& BarrelGenerator::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&BarrelGenerator::SpawnBarrels>("SpawnBarrels"),
        engine::Op<&BarrelGenerator::CreateBarrel>("CreateBarrel"),
    };
    return table;
}

void BarrelGenerator::Start() {
    delay_ = spawnDelay;
    // Copied before the routine starts, because waves remove points from the working list.
    originalSpawnPoints_ = spawnPoints;
    StartCoroutine<&BarrelGenerator::CreateBarrel>();
}

void BarrelGenerator::OnCloned(const engine::CloneMap& map) {
    pool = map.Remap(pool);
    for (engine::Transform*& p : spawnPoints) p = map.Remap(p);
    for (engine::Transform*& p : originalSpawnPoints_) p = map.Remap(p);
}

engine::Routine BarrelGenerator::CreateBarrel() {
    for (;;) {
        SpawnBarrels();
        co_await engine::WaitForSeconds(delay_);
    }
}

void BarrelGenerator::SpawnBarrels() {
    // With 5 attempts, a list down to 4 points is replaced by the full copy, so points used
    // earlier can be drawn again.
    if (static_cast<int>(spawnPoints.size()) < numberOfBarrelsToSpawn) spawnPoints = originalSpawnPoints_;
    if (numberOfBarrelsToSpawn <= 0) return;
    for (int attempt = 0; attempt < numberOfBarrelsToSpawn; ++attempt) {
        const int count = static_cast<int>(spawnPoints.size());
        const int i = services().random().Range(0, count);
        if (count == 0) return;  // too few points to refill from; the next wave refills
        const engine::Transform* point = spawnPoints[static_cast<std::size_t>(i)];
        engine::GameObject* barrel = pool ? pool->GetObjectFromPool() : nullptr;
        // No free barrel, or the cap reached: nothing this time, and the point stays free.
        if (!barrel || pool->GetNumberOfActiveObjects() >= maxNumberOfActiveBarrels) continue;
        barrel->transform().SetPosition(point->position());
        barrel->SetActive(true);
        spawnPoints.erase(spawnPoints.begin() + i);
    }
}
