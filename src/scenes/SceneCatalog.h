#pragma once
#include <string>

namespace engine {
class Runtime;
}

namespace scenes {

/// Registers the builder of every scene of the game with the runtime.
void RegisterAllScenes(engine::Runtime& runtime);
/// The scene a run starts in.
std::string StartSceneName();
/// The registered scene names, comma-separated, for messages.
std::string SceneNames();

}  // namespace scenes
