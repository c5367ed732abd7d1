#pragma once
#include <string>

namespace engine {
class Scene;
}

namespace scenes {

/// The level scene, "Level", which plays every level of the campaign from the data files: the
/// level table, the maps (the one of the saved level's first stage shown, its navigation mesh
/// built), the player's raft, the enemy pool and the boss, the floating supply and barrels, the
/// weapons' pools, the level controller and the in-level UI.
///
/// Object names the game and its players rely on: "Player Raft", "Enemy Raft 1" to "Enemy Raft 5",
/// "Boss Raft", "Game Controller", "Map 1" to "Map 3", "Canvas" (see `SceneScreen` and `LevelUi`).
class LevelScene {
public:
    static constexpr const char* kName = "Level";
    /// Builds from the data in `dataDir`; a mistake in the data is logged as one line and leaves
    /// the scene empty.
    static void Build(engine::Scene& scene, const std::string& dataDir);
    /// Reads every data file the scene is built from (tuning, chests, maps, levels); false with
    /// the first mistake's file:line message in `error`.
    static bool DataReads(const std::string& dataDir, std::string& error);
};

}  // namespace scenes
