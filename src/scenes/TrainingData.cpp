/*
 * Reads a tutorial bay's XML into a TrainingData and checks each position against the bay's water.
 * The water is read first, because the player, piece, crew, spawn, enemy, boss and patrol points
 * are then tested against it. The helpers record mistakes in one shared DataReader and still
 * return some value, so Read runs straight through and asks the reader for its verdict once, at
 * the end.
 */
#include "scenes/TrainingData.h"

#include <array>
#include <string_view>
#include <utility>

#include "scenes/DataReader.h"

namespace scenes {
namespace {

// A new kind needs a row here, a larger array size, and its name in the message that KindOf
// writes.
constexpr std::array<std::pair<std::string_view, RaftGenerator::Kind>, 8> kKinds{{
    {"plain", RaftGenerator::Kind::Regular},
    {"magnet", RaftGenerator::Kind::Magnet},
    {"fan", RaftGenerator::Kind::Fan},
    {"tower", RaftGenerator::Kind::Tower},
    {"tent", RaftGenerator::Kind::Tent},
    {"green", RaftGenerator::Kind::GreenTurret},
    {"blue", RaftGenerator::Kind::BlueTurret},
    {"red", RaftGenerator::Kind::RedTurret},
}};

// False also means that the reader had failed before, in which case p may be no real position and
// is not tested.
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
    // Judged only while the reader is ok: a loop cut short by a bad point would otherwise be
    // reported as too few points too.
    if (r.ok() && out.size() < least)
        r.Fail(parent, "needs at least " + std::to_string(least) + " <point> elements");
    return out;
}

// A missing kind is valid and means Regular; after an unknown one, Regular only fills the return
// value, as the reader has failed.
RaftGenerator::Kind KindOf(DataReader& r, engine::XmlNode p) {
    const std::string* a = p.Attribute("kind");
    if (!a) return RaftGenerator::Kind::Regular;
    for (const auto& [name, kind] : kKinds)
        if (name == *a) return kind;
    r.Fail(p, "kind \"" + *a +
                  "\" is none of plain, magnet, fan, tower, tent, green, blue and red");
    return RaftGenerator::Kind::Regular;
}

// The fallback passes through the same check, so callers give one that is not below least.
int AtLeast(DataReader& r, engine::XmlNode n, const char* attribute, int fallback, int least) {
    const int v = r.Int(n, attribute, fallback);
    if (r.ok() && v < least)
        r.Fail(n, std::string(attribute) + " is " + std::to_string(v) + ", but must be at least " +
                      std::to_string(least));
    return v;
}

}  // namespace

const TrainingData::Piece* TrainingData::FirstOf(RaftGenerator::Kind kind) const {
    for (const Piece& p : pieces)
        if (p.kind == kind) return &p;
    return nullptr;
}

std::optional<TrainingData> TrainingData::Read(const std::string& path, float margin, std::string& error,
                                               bool needsBoss) {
    DataReader r(path);
    TrainingData t;
    t.water.file = path;
    t.water.name = "Training";
    engine::XmlNode root = r.Root("training");
    t.weapon = std::string(root.AttributeOr("weapon", ""));
    t.water.ReadWater(r, root, margin);
    engine::XmlNode player = r.Child(root, "player");
    t.water.playerStart = r.Point(player);
    Open(r, player, t.water, t.water.playerStart, margin);
    engine::XmlNode pieces = r.Child(root, "pieces");
    for (const glm::vec3& at : Points(r, pieces, t.water, margin, 1)) t.pieces.push_back({at});
    // The kinds come from a second pass over the same elements. Points keeps document order, so
    // element i belongs to piece i. If it stopped early there are fewer pieces than elements: with
    // the second of three points on land, one piece exists, and the bound on i skips the other
    // two.
    std::size_t i = 0;
    for (engine::XmlNode p : pieces.Children("point"))
        if (i < t.pieces.size()) t.pieces[i++].kind = KindOf(r, p);
    engine::XmlNode units = r.Child(root, "units");
    t.units = Points(r, units, t.water, margin, 1);
    t.unitBudget = AtLeast(r, units, "budget", 0, 0);
    t.unitsPerWave = AtLeast(r, units, "perWave", 0, 0);
    for (engine::XmlNode p : units.Children("spawn")) {
        const glm::vec3 at = r.Point(p);
        if (!Open(r, p, t.water, at, margin)) break;
        t.unitSpawns.push_back(at);
    }
    engine::XmlNode enemy = r.Child(root, "enemy");
    t.enemyStart = r.Point(enemy);
    Open(r, enemy, t.water, t.enemyStart, margin);
    t.enemyCells = AtLeast(r, enemy, "cells", 1, 1);
    t.enemyCrew = AtLeast(r, enemy, "crew", 1, 1);
    // Without needsBoss an absent element is fine and bossStart stays empty; otherwise it is set
    // here, so a caller that asked for the boss may dereference it after a successful read.
    if (engine::XmlNode boss = root.Child("boss"); boss || needsBoss) {
        boss = r.Child(root, "boss");
        t.bossStart = r.Point(boss);
        Open(r, boss, t.water, *t.bossStart, margin);
    }
    t.patrol = Points(r, r.Child(root, "patrol"), t.water, margin, 2);
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return t;
}

}  // namespace scenes
