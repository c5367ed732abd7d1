/*
 * Reads the tuning XML section by section and checks the ranges next to the values they concern.
 * One DataReader carries the failure state through all the helpers, and the checks ask r.ok()
 * first, so that values left over from a failed read are not judged. Order matters where sections
 * depend on each other: the navigation's agent limit is compared with the enemy pool, which must
 * have been read by then. The filled structure is returned only if the reader is still ok at the
 * end.
 */
#include "scenes/TuningData.h"

#include <string_view>

#include "scenes/DataReader.h"

namespace scenes {
namespace {

// Armour alone may be left out and then counts as 0; the other three are read without a fallback.
Stats ReadStats(DataReader& r, engine::XmlNode n) {
    Stats s;
    s.health = r.Int(n, "health");
    s.armour = r.Int(n, "armour", 0);
    s.damage = r.Int(n, "damage");
    s.rateOfFire = r.Float(n, "rateOfFire");
    // Written as a negated >= so that a NaN, which compares false with everything, is rejected
    // too; a plain < 0.05f would let it through.
    if (r.ok() && !(s.rateOfFire >= 0.05f))
        r.Fail(n, "rateOfFire must be 0.05 or more: the fight paces its ticks by it");
    if (r.ok() && s.health < 0) r.Fail(n, "health must not be negative");
    return s;
}

// Matches GridCells: one row or one column gives 0 cells there, while 2 by 2 gives 2 * 1 * (2 * 1
// - 1) = 2.
void RequireGrid(DataReader& r, engine::XmlNode n, int rows, int columns) {
    if (r.ok() && (rows < 2 || columns < 2))
        r.Fail(n, "rows and columns must be 2 or more, so that the grid holds its starting cell");
}

// The negated comparison turns away NaN as well as zero and negative values.
void RequirePositive(DataReader& r, engine::XmlNode n, const char* what, float value) {
    if (r.ok() && !(value > 0.0f)) r.Fail(n, std::string(what) + " must be above 0");
}

// With pooled false the pool attribute is not read at all and the count is fixed at 1, which also
// satisfies the check below. The boss is read this way.
TuningData::Enemy ReadEnemy(DataReader& r, engine::XmlNode n, bool pooled) {
    TuningData::Enemy e;
    e.stats = ReadStats(r, n);
    e.healthFactor = r.Int(n, "healthFactor");
    e.damageFactor = r.Int(n, "damageFactor");
    e.checkMovementFrequency = r.Float(n, "checkMovementFrequency");
    e.acceleration = r.Float(n, "acceleration");
    e.rows = r.Int(n, "rows");
    e.columns = r.Int(n, "columns");
    e.pool = pooled ? r.Int(n, "pool") : 1;
    RequireGrid(r, n, e.rows, e.columns);
    RequirePositive(r, n, "checkMovementFrequency", e.checkMovementFrequency);
    RequirePositive(r, n, "acceleration", e.acceleration);
    if (r.ok() && e.pool < 1) r.Fail(n, "pool must hold at least one raft");
    return e;
}

// The attribute holding the pool size differs between supplies, so the caller names it and the
// message repeats that name.
TuningData::Supply ReadSupply(DataReader& r, engine::XmlNode n, const char* poolAttribute) {
    TuningData::Supply s;
    s.spawnDelay = r.Float(n, "spawnDelay");
    s.perWave = r.Int(n, "perWave");
    s.maxActive = r.Int(n, "maxActive");
    s.pool = r.Int(n, poolAttribute);
    RequirePositive(r, n, "spawnDelay", s.spawnDelay);
    if (r.ok() && (s.perWave < 1 || s.maxActive < 1)) r.Fail(n, "perWave and maxActive must be 1 or more");
    // Since maxActive is at least 1 by now, this also rules out an empty pool. With maxActive 20,
    // a pool of 20 passes and one of 19 fails.
    if (r.ok() && s.pool < s.maxActive)
        r.Fail(n, std::string(poolAttribute) + " is " + std::to_string(s.pool) + ", fewer than maxActive (" +
                      std::to_string(s.maxActive) + "): the pool must hold as many as may float at once");
    return s;
}

TuningData::Projectiles ReadProjectiles(DataReader& r, engine::XmlNode parent, const char* name) {
    engine::XmlNode n = r.Child(parent, name);
    TuningData::Projectiles p;
    p.pool = r.Int(n, "pool");
    p.speed = r.Float(n, "speed");
    p.accuracy = r.Float(n, "accuracy");
    p.maxFlightTime = r.Float(n, "maxFlightTime");
    if (r.ok() && p.pool < 1) r.Fail(n, "pool must hold at least one projectile");
    RequirePositive(r, n, "speed", p.speed);
    // Both ends are allowed: 0 and 100 pass.
    if (r.ok() && (p.accuracy < 0.0f || p.accuracy > 100.0f)) r.Fail(n, "accuracy runs from 0 to 100");
    RequirePositive(r, n, "maxFlightTime", p.maxFlightTime);
    return p;
}

TuningData::View ReadView(DataReader& r, engine::XmlNode n) {
    TuningData::View v;
    // A braced list is evaluated left to right, so x, y and z are read in that order.
    v.offset = {r.Float(n, "x"), r.Float(n, "y"), r.Float(n, "z")};
    v.fieldOfView = r.Float(n, "fieldOfView");
    // The structure's own default serves as the fallback, so the number is kept in one place.
    v.ahead = r.Float(n, "ahead", v.ahead);
    // Both limits are excluded, and a NaN fails as well.
    if (r.ok() && !(v.fieldOfView > 1.0f && v.fieldOfView < 170.0f))
        r.Fail(n, "fieldOfView is in degrees, between 1 and 170");
    return v;
}

// One view of each level 1 to 5, as elements named `tag` under `camera`.
void ReadViews(DataReader& r, engine::XmlNode camera, const char* tag, std::array<TuningData::View, 5>& views) {
    // Slot level - 1 stands for a level, here and in views, so the elements may come in any order.
    std::array<bool, 5> seen{};
    for (engine::XmlNode v : camera.Children(tag)) {
        const int level = r.Int(v, "level");
        if (r.ok() && (level < 1 || level > 5)) r.Fail(v, "level runs from 1 to 5");
        // Must come before the indexing below: level 6 would reach past the five slots, and level
        // 0 would become a huge index once cast to size_t.
        if (!r.ok()) break;
        // The repeated view still overwrites the earlier one, which does no harm because the
        // failed reader discards the whole result.
        if (seen[static_cast<std::size_t>(level - 1)])
            r.Fail(v, "level " + std::to_string(level) + " is given twice");
        seen[static_cast<std::size_t>(level - 1)] = true;
        views[static_cast<std::size_t>(level - 1)] = ReadView(r, v);
    }
    // Range and repeats are settled by now, so a gap is the one mistake left. The loop ends at the
    // first missing level.
    for (int level = 1; level <= 5 && r.ok(); ++level)
        if (!seen[static_cast<std::size_t>(level - 1)])
            r.Fail(camera, "needs a <" + std::string(tag) + "> of level " + std::to_string(level));
}

}  // namespace

// Integer halves round odd sizes down to even, and the columns then lose one: 6 rows by 8 columns
// give 6 * 7 = 42 cells, and so do 7 by 9. The guard keeps the result from going negative, as 0
// columns would make the second factor -1.
int TuningData::GridCells(int rows, int columns) {
    if (columns < 2 || rows < 0) return 0;
    return 2 * (rows / 2) * (2 * (columns / 2) - 1);
}

std::optional<TuningData> TuningData::Read(const std::string& path, std::string& error) {
    DataReader r(path);
    TuningData t;
    engine::XmlNode root = r.Root("tuning");

    engine::XmlNode p = r.Child(root, "player");
    t.player.stats = ReadStats(r, p);
    t.player.capacity = r.Int(p, "capacity");
    t.player.healthFactor = r.Int(p, "healthFactor");
    t.player.damageFactor = r.Int(p, "damageFactor");
    t.player.speed = r.Float(p, "speed");
    t.player.fanFactor = r.Float(p, "fanFactor");
    t.player.rows = r.Int(p, "rows");
    t.player.columns = r.Int(p, "columns");
    RequireGrid(r, p, t.player.rows, t.player.columns);
    RequirePositive(r, p, "speed", t.player.speed);
    if (r.ok() && (t.player.capacity < 1 || t.player.capacity > 4))
        r.Fail(p, "capacity is the crew on the starting cell: 1 to 4");

    engine::XmlNode c = r.Child(root, "camera");
    t.camera.blend = r.Float(c, "blend");
    // Zero is allowed here, unlike the durations checked with RequirePositive.
    if (r.ok() && t.camera.blend < 0.0f) r.Fail(c, "blend must not be negative");
    ReadViews(r, c, "view", t.camera.levels);
    ReadViews(r, c, "battle", t.camera.battle);
    engine::XmlNode rings = r.Child(c, "rings");
    // Entry i names the ring for level i + 2, in the same order as camera.rings.
    const char* ringNames[] = {"level2", "level3", "level4", "level5"};
    for (std::size_t i = 0; i < 4; ++i) t.camera.rings[i] = r.Int(rings, ringNames[i]);
    // Growth is strict: 2, 3, 5, 7 passes, while 2, 3, 3, 7 fails at i = 2. The i > 0 test keeps
    // the first ring from looking at an entry before the array.
    for (std::size_t i = 0; i < 4 && r.ok(); ++i)
        if (t.camera.rings[i] < 1 || (i > 0 && t.camera.rings[i] <= t.camera.rings[i - 1]))
            r.Fail(rings, "the rings must be 1 or more and grow from level2 to level5");

    t.enemy = ReadEnemy(r, r.Child(root, "enemy"), true);
    t.boss = ReadEnemy(r, r.Child(root, "boss"), false);

    engine::XmlNode crew = r.Child(root, "crew");
    t.crew.idle = r.Float(crew, "idle");
    t.crew.walk = r.Float(crew, "walk");
    t.crew.fire = r.Float(crew, "fire");
    t.crew.shotAt = r.Float(crew, "shotAt");
    t.crew.death = r.Float(crew, "death");
    // shotAt is left out because it is a moment within the firing clip, not a length, and may be
    // 0.
    for (float clip : {t.crew.idle, t.crew.walk, t.crew.fire, t.crew.death})
        RequirePositive(r, crew, "every clip", clip);
    // With a firing clip of 0.5, a shotAt of 0.25 or 0.5 passes and 0.6 fails.
    if (r.ok() && (t.crew.shotAt < 0.0f || t.crew.shotAt > t.crew.fire))
        r.Fail(crew, "shotAt must lie within the firing clip (0 to fire)");

    // The pieces' pool is counted per kind, hence the different attribute; the check against
    // maxActive therefore applies to each kind's pool alone.
    t.pieces = ReadSupply(r, r.Child(root, "pieces"), "poolPerKind");
    t.units = ReadSupply(r, r.Child(root, "units"), "pool");
    t.barrels = ReadSupply(r, r.Child(root, "barrels"), "pool");

    engine::XmlNode shots = r.Child(root, "projectiles");
    t.crewProjectiles = ReadProjectiles(r, shots, "crew");
    t.greenProjectiles = ReadProjectiles(r, shots, "green");
    t.blueProjectiles = ReadProjectiles(r, shots, "blue");
    t.redProjectiles = ReadProjectiles(r, shots, "red");
    engine::XmlNode m = r.Child(shots, "muzzle");
    t.muzzle.pool = r.Int(m, "pool");
    t.muzzle.duration = r.Float(m, "duration");
    if (r.ok() && t.muzzle.pool < 1) r.Fail(m, "pool must hold at least one flash");
    RequirePositive(r, m, "duration", t.muzzle.duration);

    engine::XmlNode nav = r.Child(root, "navigation");
    t.navigation.agentRadius = r.Float(nav, "agentRadius");
    t.navigation.cellSize = r.Float(nav, "cellSize");
    t.navigation.maxAgents = r.Int(nav, "maxAgents");
    t.navigation.placementDistance = r.Float(nav, "placementDistance");
    RequirePositive(r, nav, "agentRadius", t.navigation.agentRadius);
    RequirePositive(r, nav, "cellSize", t.navigation.cellSize);
    RequirePositive(r, nav, "placementDistance", t.navigation.placementDistance);
    // The extra one is the boss, which is outside the pool: a pool of 5 needs maxAgents of 6 or
    // more.
    if (r.ok() && t.navigation.maxAgents < t.enemy.pool + 1)
        r.Fail(nav, "maxAgents is " + std::to_string(t.navigation.maxAgents) + ", fewer than the " +
                        std::to_string(t.enemy.pool + 1) + " enemy rafts (the pool and the boss)");

    // error is written only on this path, so a caller should go by the empty result and not by the
    // string.
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return t;
}

}  // namespace scenes
