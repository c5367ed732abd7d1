#pragma once
#include <optional>
#include <string>
#include <vector>

#include "progress/GameController.h"

namespace scenes {

/// The level table of the level scene (data/levels.xml): one <level> per level in playing order,
/// one <stage> per stage with every value of `GameController::Stage` as an attribute of the same
/// name. The table is checked against what the game relies on: at least 16 levels of three or five
/// stages, closed ranges with min no greater than max, at least one enemy a stage, raft levels the
/// spawner and the enemy set-up know, map numbers that index the maps, and rafts that fit the
/// enemy templates.
class LevelData {
public:
    static constexpr const char* kFile = "levels.xml";
    static constexpr int kLeastLevels = 16;

    /// What the table is checked against.
    struct Limits {
        int mapCount = 1;
        /// Cells of an ordinary enemy raft's template and of the boss raft's.
        int enemyCells = 1;
        int bossCells = 1;
    };

    /// The table in `path`, or nothing with `error` naming the first mistake.
    static std::optional<std::vector<GameController::Level>> Read(const std::string& path,
                                                                  const Limits& limits, std::string& error);
};

}  // namespace scenes
