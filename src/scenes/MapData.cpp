/*
 * Reads a map's water, islands and points from its data file through a `DataReader`, and refuses a
 * map whose points lie on land or too near it. `ReadAll` walks the list file and calls `Read` for
 * each entry. `Read` fills the water and islands first, because the points that follow are tested
 * against them with `IsOpenWater`. A failure is recorded in the reader, and at the end it becomes
 * an empty optional with an error text.
 */
#include "scenes/MapData.h"

#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <set>

#include "scenes/DataReader.h"

namespace scenes {
namespace {

// Stops at the first point that can't be read or is too near land and returns what it has so far.
// The failure is kept in the reader, so callers go by `r.ok()`, not by the size of the list.
std::vector<glm::vec3> ReadPoints(DataReader& r, engine::XmlNode parent, const MapData& map, float margin,
                                  std::size_t least) {
    std::vector<glm::vec3> points;
    for (engine::XmlNode p : parent.Children("point")) {
        const glm::vec3 at = r.Point(p);
        if (!r.ok()) break;
        if (!map.IsOpenWater(at, margin)) {
            char where[64];
            std::snprintf(where, sizeof where, "(%g, %g)", at.x, at.z);
            // The margin is rounded up for the message: a margin of 2.5 asks for 3, a whole number
            // that still satisfies the test.
            r.Fail(p, std::string("the point ") + where + " is not open water: keep it " +
                          std::to_string(static_cast<int>(std::ceil(margin))) +
                          " from the edges and from every island");
            break;
        }
        points.push_back(at);
    }
    if (r.ok() && points.size() < least)
        r.Fail(parent,
               "needs at least " + std::to_string(least) + " <point> element" + (least == 1 ? "" : "s"));
    return points;
}

}  // namespace

// The rectangle's corners are two-component vectors, so their `y` is the map's z; the point's
// height is ignored. A point exactly at the limit passes: for a circle of radius 5 and a margin of
// 2, a point 6.5 from the centre is refused and one 7 away is accepted.
bool MapData::IsOpenWater(const glm::vec3& p, float margin) const {
    if (p.x < waterMin.x + margin || p.x > waterMax.x - margin || p.z < waterMin.y + margin ||
        p.z > waterMax.y - margin)
        return false;
    const glm::vec2 q(p.x, p.z);
    for (const engine::NavObstacle& island : islands) {
        switch (island.shape) {
            case engine::NavObstacle::Shape::Circle:
                if (glm::length(q - island.center) < island.radius + margin) return false;
                break;
            case engine::NavObstacle::Shape::Box: {
                const glm::vec2 d = glm::abs(q - island.center);
                // Both axes must overlap. Half extents of 3 by 2 with a margin of 1 refuse (3.5,
                // 2.5) but let (3.5, 3) pass. The grown box keeps square corners, so a point
                // diagonally off a corner must stay up to about 1.4 margins away.
                if (d.x < island.halfExtents.x + margin && d.y < island.halfExtents.y + margin) return false;
                break;
            }
            case engine::NavObstacle::Shape::Polygon:
                if (island.Contains(q)) return false;
                break;
        }
    }
    return true;
}

void MapData::ReadWater(DataReader& r, const engine::XmlNode& root, float margin) {
    engine::XmlNode water = r.Child(root, "water");
    waterMin = {r.Float(water, "minX"), r.Float(water, "minZ")};
    waterMax = {r.Float(water, "maxX"), r.Float(water, "maxZ")};
    // Keeping off both edges uses up two margins, so asking for four leaves at least two of open
    // width: with a margin of 2, each side must be 8 or longer. Swapped bounds are caught too, as
    // their difference is negative.
    if (r.ok() && (waterMax.x - waterMin.x < 4.0f * margin || waterMax.y - waterMin.y < 4.0f * margin))
        r.Fail(water,
               "needs maxX above minX and maxZ above minZ, with room to keep the margins from the edges");

    for (engine::XmlNode i : r.Child(root, "islands").Children("island")) {
        // Every island is a shore that each raft's contacts and paths look at, every step.
        if (r.ok() && islands.size() == kMostIslands) {
            r.Fail(i, "a map holds at most " + std::to_string(kMostIslands) + " islands");
            break;
        }
        const std::string shape = r.String(i, "shape");
        const glm::vec2 centre(r.Float(i, "x"), r.Float(i, "z"));
        if (!r.ok()) break;
        if (shape == "circle") {
            const float radius = r.Float(i, "radius");
            // The negated comparison refuses a NaN along with zero and negative sizes.
            if (r.ok() && !(radius > 0.0f)) r.Fail(i, "radius must be above 0");
            islands.push_back(engine::NavObstacle::Circle(centre, radius));
        } else if (shape == "box") {
            const glm::vec2 half(r.Float(i, "halfX"), r.Float(i, "halfZ"));
            if (r.ok() && !(half.x > 0.0f && half.y > 0.0f)) r.Fail(i, "halfX and halfZ must be above 0");
            islands.push_back(engine::NavObstacle::Box(centre, half));
        } else {
            r.Fail(i, "shape is \"" + shape + "\"; an island is a \"circle\" or a \"box\"");
        }
    }
}

std::optional<MapData> MapData::Read(const std::string& path, float margin, std::string& error) {
    DataReader r(path);
    MapData m;
    m.file = path;
    engine::XmlNode root = r.Root("map");
    m.name = r.String(root, "name");

    m.ReadWater(r, root, margin);

    m.playerStart = r.Point(r.Child(root, "player"));
    if (r.ok() && !m.IsOpenWater(m.playerStart, margin))
        r.Fail(root.Child("player"), "the player's raft must start on open water");

    std::set<std::string> names;
    std::size_t areaCount = 0;
    for (engine::XmlNode a : root.Children("patrol")) {
        if (!r.ok()) break;
        if (areaCount == m.areas.size()) {
            r.Fail(a, "a map has exactly four patrol areas");
            break;
        }
        Area& area = m.areas[areaCount++];
        area.name = r.String(a, "name");
        area.regionMin = {r.Float(a, "minX"), r.Float(a, "minZ")};
        area.regionMax = {r.Float(a, "maxX"), r.Float(a, "maxZ")};
        // `insert` gives false in `second` when an earlier area already has the name.
        if (r.ok() && !names.insert(area.name).second)
            r.Fail(a, "the name \"" + area.name + "\" is taken: rafts tell their areas apart by name");
        if (r.ok() && (area.regionMax.x <= area.regionMin.x || area.regionMax.y <= area.regionMin.y))
            r.Fail(a, "the region needs maxX above minX and maxZ above minZ");
        area.points = ReadPoints(r, a, m, margin, 1);
        for (const glm::vec3& p : area.points)
            if (r.ok() && (p.x < area.regionMin.x || p.x > area.regionMax.x || p.z < area.regionMin.y ||
                           p.z > area.regionMax.y))
                r.Fail(a, "every point of a patrol area lies in its region");
    }
    // A fifth area has failed inside the loop, so only too few areas can be caught here.
    if (r.ok() && areaCount != m.areas.size())
        r.Fail(root, "needs four <patrol> areas, has " + std::to_string(areaCount));

    // The boss's region isn't read from the file: it is the whole water rectangle.
    m.boss.name = "Boss Area";
    m.boss.regionMin = m.waterMin;
    m.boss.regionMax = m.waterMax;
    m.boss.points = ReadPoints(r, r.Child(root, "boss"), m, margin, 1);
    m.spawnPoints = ReadPoints(r, r.Child(root, "spawnPoints"), m, margin, 1);
    m.barrelPositions = ReadPoints(r, r.Child(root, "barrelPositions"), m, margin, 1);
    m.unitPositions = ReadPoints(r, r.Child(root, "unitPositions"), m, margin, 1);
    m.raftPositions = ReadPoints(r, r.Child(root, "raftPositions"), m, margin, 1);

    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return m;
}

std::optional<std::vector<MapData>> MapData::ReadAll(const std::string& dataDir, float margin,
                                                     std::string& error) {
    DataReader r(dataDir + "/" + kListFile);
    engine::XmlNode root = r.Root("maps");
    std::vector<MapData> maps;
    for (engine::XmlNode entry : root.Children("map")) {
        const std::string file = r.String(entry, "file");
        if (!r.ok()) break;
        // `Read` has already put its own message in `error`, so the function returns at once; the
        // check after the loop reports the list file's failures. One bad map fails the whole list.
        std::optional<MapData> map = Read(dataDir + "/" + file, margin, error);
        if (!map) return std::nullopt;
        maps.push_back(std::move(*map));
    }
    if (r.ok() && maps.empty()) r.Fail(root, "lists no <map>; the level scene needs at least one");
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return maps;
}

}  // namespace scenes
