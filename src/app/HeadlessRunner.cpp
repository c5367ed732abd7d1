#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "app/RunSetup.h"
#include "engine/Runtime.h"
#include "scenes/SceneCatalog.h"

namespace app {

int HeadlessRunner::Run(std::ostream& out, std::ostream& err) {
    engine::Runtime runtime(RuntimeOptionsFor(options_));
    ConnectOutput(runtime, out, err, options_.quiet);

    scenes::RegisterAllScenes(runtime);
    const std::string start = options_.scene.empty() ? scenes::StartSceneName() : options_.scene;
    if (!runtime.HasScene(start)) {
        err << "skiffmelee: no scene named \"" << start << "\"; scenes are: " << scenes::SceneNames() << '\n';
        return 2;
    }
    runtime.LoadSceneNow(start);

    const double dt = 1.0 / options_.fps;
    std::uint64_t maxFrames = options_.frames.value_or(0);
    if (options_.seconds) {
        auto n = static_cast<std::uint64_t>(*options_.seconds * options_.fps + 0.5);
        maxFrames = maxFrames ? std::min(maxFrames, n) : n;
    }
    if (maxFrames == 0) maxFrames = static_cast<std::uint64_t>(60.0 * options_.fps);  // one minute by default

    auto wallStart = std::chrono::steady_clock::now();
    for (std::uint64_t i = 0; i < maxFrames; ++i) runtime.Frame(dt);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    char line[160];
    std::snprintf(line, sizeof line, "summary: %llu frames, %.3f s of game time, %zu events, scene \"%s\"",
                  static_cast<unsigned long long>(maxFrames), runtime.time().unscaledTime(),
                  runtime.events().count(), runtime.activeSceneName().c_str());
    out << line << '\n';
    std::snprintf(line, sizeof line, "speed: %.1f game seconds per wall-clock second (%.3f s of wall time)",
                  wall > 0 ? runtime.time().unscaledTime() / wall : 0.0, wall);
    err << line << '\n';
    return 0;
}

}  // namespace app
