#include "scenes/TrainingData.h"

#include "scenes/DataReader.h"

namespace scenes {
namespace {

bool Open(DataReader& r, engine::XmlNode n, const MapData& water, const glm::vec3& p, float margin) {
    if (!r.ok()) return false;
    if (!water.IsOpenWater(p, margin)) {
        r.Fail(n, "lies on land or too near the edge: keep it on open water");
        return false;
    }
    return true;
}

std::vector<glm::vec3> Points(DataReader& r, engine::XmlNode parent, const MapData& water, float margin,
                              std::size_t least) {
    std::vector<glm::vec3> out;
    for (engine::XmlNode p : parent.Children("point")) {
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
    engine::XmlNode root = r.Root("training");
    t.water.ReadWater(r, root, margin);
    engine::XmlNode player = r.Child(root, "player");
    t.water.playerStart = r.Point(player);
    Open(r, player, t.water, t.water.playerStart, margin);
    t.pieces = Points(r, r.Child(root, "pieces"), t.water, margin, 1);
    t.units = Points(r, r.Child(root, "units"), t.water, margin, 1);
    engine::XmlNode enemy = r.Child(root, "enemy");
    t.enemyStart = r.Point(enemy);
    Open(r, enemy, t.water, t.enemyStart, margin);
    engine::XmlNode boss = r.Child(root, "boss");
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
