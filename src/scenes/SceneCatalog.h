#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace scenes {

/// The folders where the scene data files (levels, maps, tuning) are looked for, in order: a
/// data/ folder beside the program, then the share folder of an installed copy.
std::vector<std::filesystem::path> DataDirectoryCandidates();
/// The first candidate that holds the level table (levels.xml); empty when none does.
std::string DataDirectory();
/// Whether `dir` holds the level table, so scenes can be built from it.
bool IsDataDirectory(const std::filesystem::path& dir);
/// Registers the builder of every scene of the game with the runtime; the builders read their
/// data from `dataDir` (empty: DataDirectory()) each time they build.
void RegisterAllScenes(engine::Runtime& runtime, const std::string& dataDir = {});
/// Reads every data file of every scene in `dataDir` as the scenes will; false with the first
/// mistake (file:line and what is wrong) in `error`. A run checks this before it starts, so a
/// refused file stops it instead of leaving a scene empty.
bool GameDataReads(const std::string& dataDir, std::string& error);
/// The scene a run starts in.
std::string StartSceneName();
/// The registered scene names, comma-separated, for messages.
std::string SceneNames();

}  // namespace scenes
