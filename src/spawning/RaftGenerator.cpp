/*
 * Keeps raft pieces coming. The routine begun in Start calls the wave operation named after the
 * current level, SpawnWave rolls kinds from that level's table, and placing moves a piece from the
 * front of its kind's pool to a random spawn point under the active holder. Returned pieces join
 * the back of the same pool. Two limits work side by side: a budget of rolls, restarted by
 * SetupMaxNumberOfRafts, and the holder's child count, which caps the pieces afloat.
 */
#include "spawning/RaftGenerator.h"

#include <charconv>
#include <string>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace {

using Kind = RaftGenerator::Kind;

/// One band of a spawn table: rolls from `from` upward (to the next band) give `kind`.
struct Band {
    int from;
    Kind kind;
};

/// A level's spawn table: the roll's exclusive upper bound and its bands, highest first.
struct SpawnTable {
    int range;
    int bandCount;
    // Sized for the eight kinds; shorter tables are read only up to bandCount, since the unused
    // entries are zero-filled and would look like real bands.
    Band bands[8];
};

// Index 0 is level 1, which does not draw and always gives a regular piece.
constexpr SpawnTable kTables[RaftGenerator::kLastLevel] = {
    {0, 1, {{0, Kind::Regular}}},
    {10, 2, {{7, Kind::GreenTurret}, {0, Kind::Regular}}},
    {10, 3, {{7, Kind::GreenTurret}, {5, Kind::Fan}, {0, Kind::Regular}}},
    {10, 4, {{7, Kind::Magnet}, {5, Kind::Fan}, {3, Kind::GreenTurret}, {0, Kind::Regular}}},
    {10,
     5,
     {{9, Kind::Magnet}, {8, Kind::Fan}, {7, Kind::BlueTurret}, {6, Kind::GreenTurret}, {0, Kind::Regular}}},
    {15,
     6,
     {{13, Kind::Magnet},
      {11, Kind::Fan},
      {9, Kind::Tower},
      {7, Kind::BlueTurret},
      {5, Kind::GreenTurret},
      {0, Kind::Regular}}},
    {17,
     7,
     {{15, Kind::Magnet},
      {13, Kind::Fan},
      {11, Kind::Tower},
      {9, Kind::Tent},
      {7, Kind::BlueTurret},
      {5, Kind::GreenTurret},
      {0, Kind::Regular}}},
    {19,
     8,
     {{17, Kind::Magnet},
      {15, Kind::Fan},
      {13, Kind::Tower},
      {11, Kind::Tent},
      {9, Kind::GreenTurret},
      {7, Kind::BlueTurret},
      {5, Kind::RedTurret},
      {0, Kind::Regular}}},
};

// Must guard each index into kTables, as the level is stored without a range check.
bool HasTable(int level) {
    return level >= RaftGenerator::kFirstLevel && level <= RaftGenerator::kLastLevel;
}

}  // namespace

const engine::OperationTable& RaftGenerator::Operations() const {
    using G = RaftGenerator;
    using Plain = void (G::*)();
    // The wave names must stay "SpawnRaftsLevel" plus the level number, because CreateRaft builds
    // that text to find them. The casts select the spawners' forms without parameters.
    static const engine::OperationTable table{
        engine::Op<&G::SpawnRaftsLevel1>("SpawnRaftsLevel1"),
        engine::Op<&G::SpawnRaftsLevel2>("SpawnRaftsLevel2"),
        engine::Op<&G::SpawnRaftsLevel3>("SpawnRaftsLevel3"),
        engine::Op<&G::SpawnRaftsLevel4>("SpawnRaftsLevel4"),
        engine::Op<&G::SpawnRaftsLevel5>("SpawnRaftsLevel5"),
        engine::Op<&G::SpawnRaftsLevel6>("SpawnRaftsLevel6"),
        engine::Op<&G::SpawnRaftsLevel7>("SpawnRaftsLevel7"),
        engine::Op<&G::SpawnRaftsLevel8>("SpawnRaftsLevel8"),
        engine::Op<static_cast<Plain>(&G::SpawnRegularRaft)>("SpawnRegularRaft"),
        engine::Op<static_cast<Plain>(&G::SpawnMagnetRaft)>("SpawnMagnetRaft"),
        engine::Op<static_cast<Plain>(&G::SpawnFanRaft)>("SpawnFanRaft"),
        engine::Op<static_cast<Plain>(&G::SpawnTowerRaft)>("SpawnTowerRaft"),
        engine::Op<static_cast<Plain>(&G::SpawnTentRaft)>("SpawnTentRaft"),
        engine::Op<static_cast<Plain>(&G::SpawnGreenTurretRaft)>("SpawnGreenTurretRaft"),
        engine::Op<static_cast<Plain>(&G::SpawnRedTurretRaft)>("SpawnRedTurretRaft"),
        engine::Op<static_cast<Plain>(&G::SpawnBlueTurretRaft)>("SpawnBlueTurretRaft"),
        engine::Op<&G::ResetNumberOfSpawnedRafts>("ResetNumberOfSpawnedRafts"),
        engine::Op<&G::CreateRaft>("CreateRaft"),
    };
    return table;
}

void RaftGenerator::Start() {
    delay_ = spawnDelay;
    // Has to come before the first wave, which already removes points from the working list.
    originalSpawnPoints_ = spawnPoints;
    StartCoroutine<&RaftGenerator::CreateRaft>();
}

void RaftGenerator::OnSceneBuilt() {
    // With this capacity in both lists, the copy in Start and later refills of the same size need
    // no new memory.
    ReserveSpawnPoints(spawnPoints.size());
    // Every pooled piece may be afloat under the holder at once: room for all of them now.
    if (!raftActiveParent) return;
    std::size_t room = 0;
    for (int k = 0; k < kKindCount; ++k) room += PoolOf(static_cast<Kind>(k)).size();
    engine::GameObject& holder = raftActiveParent->gameObject();
    // Children already there count too: 3 under the holder and 40 pooled pieces reserve room for
    // 43.
    holder.ReserveChildren(holder.children().size() + room);
}

void RaftGenerator::OnCloned(const engine::CloneMap& map) {
    // Reaches every pool only as long as the kinds are numbered from 0 to kKindCount - 1 without
    // gaps.
    for (int k = 0; k < kKindCount; ++k) map.RemapAll(PoolOf(static_cast<Kind>(k)));
    map.RemapAll(spawnPoints);
    map.RemapAll(originalSpawnPoints_);
    raftActiveParent = map.Remap(raftActiveParent);
}

void RaftGenerator::ReserveSpawnPoints(std::size_t count) {
    spawnPoints.reserve(count);
    originalSpawnPoints_.reserve(count);  // copied when a stage starts
}

// Replaces the working list alone. Points set before Start also become the refill copy; points set
// later last until the next refill.
void RaftGenerator::SetSpawnPoints(const std::vector<engine::GameObject*>& points) {
    spawnPoints = points;
}

// Opens a new budget. The running routine needs no restart, because it reads level_ again on each
// pass.
void RaftGenerator::SetupMaxNumberOfRafts(int max, int raftLevel) {
    maxNumberOfRafts = max;
    numberOfRaftsSpawned_ = 0;
    level_ = raftLevel;
}

// Makes the full budget available again while its size and the level stay as they are.
void RaftGenerator::ResetNumberOfSpawnedRafts() {
    numberOfRaftsSpawned_ = 0;
}

engine::Routine RaftGenerator::CreateRaft() {
    // "SpawnRaftsLevel" and up to eleven characters of a level; formatted in place, so a pass
    // allocates nothing.
    static constexpr std::string_view kPrefix = "SpawnRaftsLevel";
    char name[kPrefix.size() + 12];
    kPrefix.copy(name, kPrefix.size());
    for (;;) {
        const int level = level_;
        // Writes the digits straight after the prefix, so level 3 gives "SpawnRaftsLevel3". No
        // terminator is needed, as the view carries its own length.
        auto [end, ec] = std::to_chars(name + kPrefix.size(), name + sizeof name, level);
        const std::string_view wave(name, static_cast<std::size_t>(end - name));
        if (Operations().Find(wave)) {
            // Clearing the flag lets the same missing level be reported again if it returns after
            // a valid one.
            missingLevelReported_ = false;
            Invoke(wave, 0.0f);
        } else if (!missingLevelReported_ || reportedMissingLevel_ != level) {
            // Said once per level value, not on every pass.
            missingLevelReported_ = true;
            reportedMissingLevel_ = level;
            services().log().Write(
                "RaftGenerator: raft level " + std::to_string(level) +
                " has no spawn table (levels 1 to 8 have one), so its waves place nothing");
        }
        co_await engine::WaitForSeconds(delay_);
    }
}

void RaftGenerator::SpawnWave(int level) {
    if (numberOfRaftsSpawned_ >= maxNumberOfRafts) return;
    // With 5 rolls to make and 4 points left, the whole original list comes back, including points
    // used by earlier waves.
    if (static_cast<int>(spawnPoints.size()) < numberOfRaftsToSpawn) spawnPoints = originalSpawnPoints_;
    for (int roll = 0; roll < numberOfRaftsToSpawn; ++roll) {
        // The budget can run out within a wave: with a maximum of 10 and 8 spent, the first two of
        // five rolls use it up and the other three do nothing.
        if (numberOfRaftsSpawned_ >= maxNumberOfRafts) continue;
        const int range = RollRange(level);
        // Level 1 has a range of 0, so no kind is drawn and r = 0 falls in its regular band.
        const int r = range > 0 ? services().random().Range(0, range) : 0;
        // Every roll costs one unit of the budget, placed or not; only a roll that found no
        // spawn point at all ends the wave uncounted.
        if (PlaceAtRandomPoint(KindOfRoll(level, r)) == Placement::NoPoint) return;
        ++numberOfRaftsSpawned_;
    }
}

std::vector<engine::GameObject*>& RaftGenerator::PoolOf(Kind kind) {
    switch (kind) {
        case Kind::Regular:
            return raftPool;
        case Kind::Magnet:
            return magnetRaftPool;
        case Kind::Fan:
            return fanRaftPool;
        case Kind::Tower:
            return towerRaftPool;
        case Kind::Tent:
            return tentRaftPool;
        case Kind::GreenTurret:
            return greenTurretRaftPool;
        case Kind::RedTurret:
            return redTurretRaftPool;
        case Kind::BlueTurret:
            return blueTurretRaftPool;
    }
    // Reached only by a value with no case above, which then shares the regular pool.
    return raftPool;
}

// The result is dropped, so a piece placed this way does not count against the budget; SpawnWave
// does the counting.
void RaftGenerator::SpawnAtRandomPoint(Kind kind) {
    PlaceAtRandomPoint(kind);
}

RaftGenerator::Placement RaftGenerator::PlaceAtRandomPoint(Kind kind) {
    // The point is drawn before the pool and the cap are looked at.
    const int count = static_cast<int>(spawnPoints.size());
    const int i = services().random().Range(0, count);
    if (count == 0) return Placement::NoPoint;
    const engine::GameObject* point = spawnPoints[static_cast<std::size_t>(i)];
    std::vector<engine::GameObject*>& pool = PoolOf(kind);
    if (pool.empty()) return Placement::Skipped;
    // This cap looks at the pieces under the holder now, not at the budget. A skipped placement
    // leaves the piece in its pool and the point in the list.
    if (!raftActiveParent || raftActiveParent->childCount() >= maxNumberOfActiveRafts)
        return Placement::Skipped;
    engine::GameObject* piece = pool.front();
    // Taken from the front and returned at the back, so the piece that has waited longest goes out
    // first.
    pool.erase(pool.begin());
    // Only the list entry goes; the point still refers to the object whose position is read next.
    spawnPoints.erase(spawnPoints.begin() + i);
    piece->transform().SetPosition(point->transform().position());
    piece->transform().SetParent(raftActiveParent, true);
    // Activated last, so the piece wakes up already in place and under the holder.
    piece->SetActive(true);
    return Placement::Placed;
}

// Places a piece at a chosen x and z. It neither checks the active cap, spends budget, nor uses up
// a spawn point, but it needs at least one point in the list to take the height from.
void RaftGenerator::SpawnAt(Kind kind, const glm::vec3& position) {
    std::vector<engine::GameObject*>& pool = PoolOf(kind);
    if (pool.empty() || spawnPoints.empty() || !raftActiveParent) return;
    // Drops float at the height of the water, which the first spawn point stands for.
    const float y = spawnPoints.front()->transform().position().y;
    engine::GameObject* piece = pool.front();
    pool.erase(pool.begin());
    piece->transform().SetPosition({position.x, y, position.z});
    piece->transform().SetParent(raftActiveParent, true);
    piece->SetActive(true);
}

// Does not look for duplicates, so a piece must be handed over once per trip; FloatingRaft ensures
// this by ignoring inactive pieces.
void RaftGenerator::AddBackToPool(Kind kind, engine::GameObject& piece) {
    PoolOf(kind).push_back(&piece);
}

// Zero tells the caller not to draw, which holds for level 1 and for levels without a table.
int RaftGenerator::RollRange(int level) {
    return HasTable(level) ? kTables[level - 1].range : 0;
}

RaftGenerator::Kind RaftGenerator::KindOfRoll(int level, int r) {
    if (!HasTable(level)) return Kind::Regular;
    const SpawnTable& table = kTables[level - 1];
    // The first match wins, so bands must stay in falling order. At level 4 a roll of 6 misses the
    // band from 7 and meets the one from 5, giving a fan; 3 and 4 give a green turret, 0 to 2 a
    // regular piece.
    for (int b = 0; b < table.bandCount; ++b)
        if (r >= table.bands[b].from) return table.bands[b].kind;
    // Only a negative roll gets here, since each table ends with a band from 0.
    return Kind::Regular;
}
