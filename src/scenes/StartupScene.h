#pragma once

namespace engine {
class Scene;
}

namespace scenes {

/// The start-up scene: the progress owner, kept across every load with the analytics services
/// started beside it, and the router that sends a new player to the training and everyone else
/// to the level scene.
class StartupScene {
public:
    static constexpr const char* kName = "Startup";
    static void Build(engine::Scene& scene);
    /// The progress owner ("Save Manager", kept across loads) with the attribution and social
    /// services' starters and the play-time `Timer`, unless this runtime has one already: a playable scene started on its
    /// own (a test, `--scene`) makes its own.
    static void EnsureSaveManager(engine::Scene& scene);
};

}  // namespace scenes
