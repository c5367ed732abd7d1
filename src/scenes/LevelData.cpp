/*
 * Turns the level table's XML into the controller's levels and rejects a table that breaks the
 * limits passed in. Read walks the levels, ReadStage fills one stage, and Range checks a pair of
 * bounds. The helpers do not return errors: they record a failure in the shared DataReader, and
 * the code tests its ok() before going further or adding a complaint.
 */
#include "scenes/LevelData.h"

#include "scenes/DataReader.h"
#include "spawning/RaftGenerator.h"

namespace scenes {
namespace {

using Stage = GameController::Stage;

// Reads a pair of bounds and records at most one range mistake. Both outputs are written before
// the checks, so they are set even on failure. With least 1 and most 9, the pair 3 and 9 passes, 3
// and 2 fails as max below min, and 3 and 12 fails as too many.
void Range(DataReader& r, engine::XmlNode n, const char* minName, const char* maxName, int least, int most,
           int& lo, int& hi) {
    lo = r.Int(n, minName);
    hi = r.Int(n, maxName);
    if (!r.ok()) return;
    if (lo < least)
        r.Fail(n, std::string(minName) + " is " + std::to_string(lo) + "; it must be " +
                      std::to_string(least) + " or more");
    else if (hi < lo)
        r.Fail(n, std::string(maxName) + " (" + std::to_string(hi) + ") is below " + minName + " (" +
                      std::to_string(lo) + ")");
    else if (hi > most)
        r.Fail(n, std::string(maxName) + " is " + std::to_string(hi) + ", more than the " +
                      std::to_string(most) + " the template holds");
}

Stage ReadStage(DataReader& r, engine::XmlNode n, const LevelData::Limits& limits) {
    // Range needs an upper bound, but the limits hold none for crew, so 1048576 stands for
    // practically unlimited.
    constexpr int kMany = 1 << 20;
    Stage s;
    Range(r, n, "minNumberOfRafts", "maxNumberOfRafts", 1, limits.enemyCells, s.minNumberOfRafts,
          s.maxNumberOfRafts);
    Range(r, n, "minNumberOfUnits", "maxNumberOfUnits", 1, kMany, s.minNumberOfUnits, s.maxNumberOfUnits);
    s.numberOfEnemies = r.Int(n, "numberOfEnemies");
    // Testing ok() first keeps a failed read from drawing a second complaint about a value that
    // was never read.
    if (r.ok() && s.numberOfEnemies < 1)
        r.Fail(n, "numberOfEnemies must be 1 or more: only a destroyed enemy brings the boss");
    Range(r, n, "minNumberOfBossRafts", "maxNumberOfBossRafts", 1, limits.bossCells, s.minNumberOfBossRafts,
          s.maxNumberOfBossRafts);
    Range(r, n, "minNumberOfBossUnits", "maxNumberOfBossUnits", 1, kMany, s.minNumberOfBossUnits,
          s.maxNumberOfBossUnits);
    s.maxNumberOfUnitsToSpawn = r.Int(n, "maxNumberOfUnitsToSpawn");
    s.maxNumberOfRaftsToSpawn = r.Int(n, "maxNumberOfRaftsToSpawn");
    // Zero is allowed for both budgets.
    if (r.ok() && (s.maxNumberOfUnitsToSpawn < 0 || s.maxNumberOfRaftsToSpawn < 0))
        r.Fail(n, "the budgets maxNumberOfUnitsToSpawn and maxNumberOfRaftsToSpawn must not be negative");
    s.raftLevel = r.Int(n, "raftLevel");
    if (r.ok() && (s.raftLevel < RaftGenerator::kFirstLevel || s.raftLevel > RaftGenerator::kLastLevel))
        r.Fail(n, "raftLevel is " + std::to_string(s.raftLevel) + "; the spawn tables run from " +
                      std::to_string(RaftGenerator::kFirstLevel) + " to " +
                      std::to_string(RaftGenerator::kLastLevel));
    s.mapNumber = r.Int(n, "mapNumber");
    // Map numbers count from 0, so with 4 maps the valid ones are 0 to 3.
    if (r.ok() && (s.mapNumber < 0 || s.mapNumber >= limits.mapCount))
        r.Fail(n, "mapNumber is " + std::to_string(s.mapNumber) + ", but the maps are numbered 0 to " +
                      std::to_string(limits.mapCount - 1));
    return s;
}

}  // namespace

std::optional<std::vector<GameController::Level>> LevelData::Read(const std::string& path,
                                                                  const Limits& limits, std::string& error) {
    DataReader r(path);
    engine::XmlNode root = r.Root("levels");
    std::vector<GameController::Level> levels;
    for (engine::XmlNode l : root.Children("level")) {
        if (!r.ok()) break;
        // Counts from 1 and follows the levels stored so far: with four stored, the next is level
        // 5.
        const int position = static_cast<int>(levels.size()) + 1;
        // The number attribute may be left out, as its default is the expected position. If given,
        // it must match, so gaps, duplicates and swapped levels are caught.
        if (r.Int(l, "number", position) != position) {
            r.Fail(l, "number is " + std::string(l.AttributeOr("number", "")) + ", but this is level " +
                          std::to_string(position) + " of the table");
            break;
        }
        GameController::Level level;
        for (engine::XmlNode s : l.Children("stage")) {
            if (!r.ok()) break;
            level.stages.push_back(ReadStage(r, s, limits));
        }
        const std::size_t n = level.stages.size();
        if (r.ok() && n != 3 && n != 5)
            r.Fail(l, "level " + std::to_string(position) + " has " + std::to_string(n) +
                          " stages; the result panels show three or five");
        // A level that failed is stored too, but the list is dropped below when the reader is not
        // ok.
        levels.push_back(std::move(level));
    }
    // Checked only for a table that has read well so far; after a failure the loop stops early and
    // the count would mean nothing.
    if (r.ok() && static_cast<int>(levels.size()) < kLeastLevels)
        r.Fail(root, "holds " + std::to_string(levels.size()) +
                         " levels; the saved level counter runs through " + std::to_string(kLeastLevels));
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return levels;
}

}  // namespace scenes
