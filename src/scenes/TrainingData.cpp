#include "scenes/TrainingData.h"

#include "scenes/DataReader.h"

namespace scenes {
namespace {

bool Open(DataReader& r, pugi::xml_node n, const MapData& water, const glm::vec3& p, float margin) {
    if (!r.ok()) return false;
    if (!water.IsOpenWater(p, margin)) {
        r.Fail(n, "lies on land or too near the edge: keep it on open water");
        return false;
    }
    return true;
}

std::vector<glm::vec3> Points(DataReader& r, pugi::xml_node parent, const MapData& water, float margin,
                              std::size_t least) {
    std::vector<glm::vec3> out;
    for (pugi::xml_node p : parent.children("point")) {
        const glm::vec3 at = r.Point(p);
        if (!Open(r, p, water, at, margin)) break;
        out.push_back(at);
    }
    if (r.ok() && out.size() < least)
        r.Fail(parent, "needs at least " + std::to_string(least) + " <point> elements");
    return out;
}

}  // namespace

std::optional<TrainingData> TrainingData::Read(const std::string& path, float margin, std::string& error) {
    DataReader r(path);
    TrainingData t;
    t.water.file = path;
    t.water.name = "Training";
    pugi::xml_node root = r.Root("training");
    pugi::xml_node water = r.Child(root, "water");
    t.water.waterMin = {r.Float(water, "minX"), r.Float(water, "minZ")};
    t.water.waterMax = {r.Float(water, "maxX"), r.Float(water, "maxZ")};
    if (r.ok() && (t.water.waterMax.x <= t.water.waterMin.x + 4.0f * margin ||
                   t.water.waterMax.y <= t.water.waterMin.y + 4.0f * margin))
        r.Fail(water,
               "needs maxX above minX and maxZ above minZ, with room to keep the margins from the edges");
    for (pugi::xml_node i : r.Child(root, "islands").children("island")) {
        const std::string shape = r.String(i, "shape");
        const glm::vec2 centre(r.Float(i, "x"), r.Float(i, "z"));
        if (!r.ok()) break;
        if (shape == "circle") {
            t.water.islands.push_back(engine::NavObstacle::Circle(centre, r.Float(i, "radius")));
        } else if (shape == "box") {
            t.water.islands.push_back(
                engine::NavObstacle::Box(centre, {r.Float(i, "halfX"), r.Float(i, "halfZ")}));
        } else {
            r.Fail(i, "shape is \"" + shape + "\"; an island is a \"circle\" or a \"box\"");
        }
    }
    pugi::xml_node player = r.Child(root, "player");
    t.water.playerStart = r.Point(player);
    Open(r, player, t.water, t.water.playerStart, margin);
    t.pieces = Points(r, r.Child(root, "pieces"), t.water, margin, 1);
    t.units = Points(r, r.Child(root, "units"), t.water, margin, 1);
    pugi::xml_node enemy = r.Child(root, "enemy");
    t.enemyStart = r.Point(enemy);
    Open(r, enemy, t.water, t.enemyStart, margin);
    pugi::xml_node boss = r.Child(root, "boss");
    t.bossStart = r.Point(boss);
    Open(r, boss, t.water, t.bossStart, margin);
    t.patrol = Points(r, r.Child(root, "patrol"), t.water, margin, 2);
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return t;
}

}  // namespace scenes
