#pragma once
#include <string>

namespace engine {
class Runtime;
}

namespace scenes {

/// Where the scene data files live (levels, maps, tuning): the source tree's data/ folder.
std::string DataDirectory();
/// Registers the builder of every scene of the game with the runtime; the builders read their
/// data from `dataDir` each time they build.
void RegisterAllScenes(engine::Runtime& runtime, const std::string& dataDir = DataDirectory());
/// The scene a run starts in.
std::string StartSceneName();
/// The registered scene names, comma-separated, for messages.
std::string SceneNames();

}  // namespace scenes
