/*
 * Moves pooled units onto the water, either in timed waves at random free spawn points or singly
 * at a given position. Start takes the snapshot of the spawn points that SpawnUnits copies back
 * when the working list runs low, so a list meant for refills has to be in place before it runs. A
 * unit leaves the front of the pool for the holder, and AddUnitBackToPool puts it at the end
 * again. Waves alone use up spawn points and the stage's budget.
 */
#include "spawning/UnitGenerator.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

UnitGenerator* UnitGenerator::instance1 = nullptr;

const engine::OperationTable& UnitGenerator::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&UnitGenerator::SpawnUnits>("SpawnUnits"),
        engine::Op<&UnitGenerator::CreateUnit>("CreateUnit"),
    };
    return table;
}

void UnitGenerator::Start() {
    instance1 = this;
    delay_ = spawnDelay;
    originalSpawnPoints_ = spawnPoints;
    StartCoroutine<&UnitGenerator::CreateUnit>();
}

void UnitGenerator::OnSceneBuilt() {
    ReserveSpawnPoints(spawnPoints.size());
    // All the pooled crew may be afloat under the holder at once: room for all of them now.
    if (!unitActiveParent) return;
    std::size_t room = unitPool.size();
    engine::GameObject& holder = unitActiveParent->gameObject();
    holder.ReserveChildren(holder.children().size() + room);
}

// The private snapshot is remapped along with the working list, so that a refill in the copy
// brings in points from the same set.
void UnitGenerator::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(unitPool);
    map.RemapAll(spawnPoints);
    map.RemapAll(originalSpawnPoints_);
    unitActiveParent = map.Remap(unitActiveParent);
}

void UnitGenerator::ReserveSpawnPoints(std::size_t count) {
    spawnPoints.reserve(count);
    originalSpawnPoints_.reserve(count);  // copied when a stage starts
}

void UnitGenerator::SetSpawnPoints(const std::vector<engine::GameObject*>& points) {
    spawnPoints = points;
}

void UnitGenerator::SetupMaxNumberOfUnits(int max) {
    maxNumberOfUnits_ = max;
    unitCounter_ = 0;
}

engine::Routine UnitGenerator::CreateUnit() {
    for (;;) {
        SpawnUnits();
        co_await engine::WaitForSeconds(delay_);
    }
}

void UnitGenerator::SpawnUnits() {
    // Leftover points are dropped on a refill. With 12 points and 5 placed per wave the list goes
    // 12, 7, 2, and the third wave starts from 12 again.
    if (static_cast<int>(spawnPoints.size()) < numberOfUnitsToSpawn) spawnPoints = originalSpawnPoints_;
    if (numberOfUnitsToSpawn <= 0) return;
    for (int attempt = 0; attempt < numberOfUnitsToSpawn; ++attempt) {
        if (unitCounter_ >= maxNumberOfUnits_) continue;
        const int count = static_cast<int>(spawnPoints.size());
        const int i = services().random().Range(0, count);
        if (count == 0) return;  // too few points to refill from; the next wave refills
        // An attempt that finds the pool empty or the water full costs nothing.
        if (unitPool.empty() || !unitActiveParent || unitActiveParent->childCount() >= maxNumberOfActiveUnits)
            continue;
        engine::GameObject* unit = unitPool.front();
        // The point is taken out before the erase, which shifts later entries into slot i.
        const engine::GameObject* point = spawnPoints[static_cast<std::size_t>(i)];
        unitPool.erase(unitPool.begin());
        spawnPoints.erase(spawnPoints.begin() + i);
        unit->transform().SetPosition(point->transform().position());
        unit->transform().SetParent(unitActiveParent, true);
        unit->SetActive(true);
        // Only a placement reaches this line: with a budget of 5 and 3 already counted, a wave of
        // 5 attempts places at most 2.
        ++unitCounter_;
    }
}

// Each unit must be handed back once per spawn, as a second entry would let the pool give out a
// unit that is still afloat.
void UnitGenerator::AddUnitBackToPool(engine::GameObject& unit) {
    unitPool.push_back(&unit);
}

void UnitGenerator::CreateUnitAfterBattle(const glm::vec3& position) {
    PlaceAt(position);
}

engine::GameObject* UnitGenerator::CreateUnitDuringBattle(const glm::vec3& position) {
    return PlaceAt(position);
}

// The given height is ignored: (3, 9, 4) with the first point at height 0.5 places the unit at (3,
// 0.5, 4). The unit hangs under the holder, so it still counts towards the cap that waves check.
engine::GameObject* UnitGenerator::PlaceAt(const glm::vec3& position) {
    if (spawnPoints.empty() || unitPool.empty() || !unitActiveParent) return nullptr;
    // Crew in the water float at the height of the water, which the first spawn point stands for.
    const float y = spawnPoints.front()->transform().position().y;
    engine::GameObject* unit = unitPool.front();
    unitPool.erase(unitPool.begin());
    unit->transform().SetPosition({position.x, y, position.z});
    unit->transform().SetParent(unitActiveParent, true);
    unit->SetActive(true);
    return unit;
}
