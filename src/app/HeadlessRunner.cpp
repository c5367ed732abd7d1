#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <ostream>

#include "app/Autopilot.h"
#include "app/BalanceRun.h"
#include "app/LevelWins.h"
#include "app/RunSetup.h"
#include "app/TapScript.h"
#include "engine/GameObject.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshSystem.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "scenes/SceneCatalog.h"

namespace app {

namespace {

// One line per agent on the mesh: where it is, to the centimetre.
void TraceNavigation(const engine::Runtime& runtime, std::ostream& out) {
    char line[160];
    int i = 0;
    for (const engine::NavMeshAgent* a : runtime.navigation().agents()) {
        if (!a->isOnNavMesh()) continue;
        const glm::vec3 p = a->transform().position();
        std::snprintf(line, sizeof line, "navigation: %.3f #%d %s %.2f %.2f", runtime.time().unscaledTime(), i++,
                      a->gameObject().name().c_str(), p.x, p.z);
        out << line << '\n';
    }
}

}  // namespace

int HeadlessRunner::Run(std::ostream& out, std::ostream& err) {
    if (options_.balance) return BalanceRun(options_).Run(out, err);
    const engine::RuntimeOptions runtimeOptions = RuntimeOptionsFor(options_);
    std::string lockWarning;
    const auto lock = LockDataFolder(runtimeOptions, err, lockWarning);
    if (!lock) return 1;
    engine::Runtime runtime(runtimeOptions);
    ConnectOutput(runtime, out, err, options_.quiet);
    ConnectLog(runtime, err, options_.log);
    if (!lockWarning.empty()) runtime.services().log().Write("save: " + lockWarning);

    scenes::RegisterAllScenes(runtime, options_.gameData.string());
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
    const bool limited = maxFrames != 0;
    std::optional<Autopilot> pilot;
    const std::uint64_t wantedWins = options_.levels.value_or(1);
    if (options_.autopilot) {
        AutopilotSettings settings;
        settings.seed = runtimeOptions.services.seed;  // the autopilot's own draws follow the run's seed
        pilot.emplace(runtime, settings);
        // Without a limit the autopilot plays until it has won its levels; a run that gets
        // nowhere still ends, after half an hour of game time per level and one for the training.
        if (!limited)
            maxFrames =
                static_cast<std::uint64_t>((wantedWins + 1) * kAutopilotSecondsPerLevel * options_.fps);
    }
    if (maxFrames == 0) maxFrames = static_cast<std::uint64_t>(60.0 * options_.fps);  // one minute by default

    TapScript taps(options_.taps);
    LevelWins wins;
    std::uint64_t frames = 0;
    auto wallStart = std::chrono::steady_clock::now();
    // What the player must be told (a record kept aside, progress not kept) goes beside the summary,
    // whether or not the log is printed.
    auto tellAlerts = [&] {
        for (const std::string& alert : runtime.services().log().TakeAlerts()) err << "skiffmelee: " << alert << '\n';
    };
    for (; frames < maxFrames; ++frames) {
        tellAlerts();
        if (pilot) pilot->Step();
        taps.Step(runtime);
        runtime.Frame(dt);
        if (options_.traceNavigation && (frames + 1) % static_cast<std::uint64_t>(options_.fps + 0.5) == 0)
            TraceNavigation(runtime, out);
        if (pilot && wins.Update(runtime) >= wantedWins) {
            // Done once the won level has been left through its panel, as a player leaves it.
            if (wins.leftSinceLastWin(runtime) || runtime.time().unscaledTime() - wins.lastWinAt() > 30.0) {
                ++frames;
                break;
            }
        }
    }
    tellAlerts();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    char line[200];
    std::snprintf(line, sizeof line, "summary: %llu frames, %.3f s of game time, %zu events, scene \"%s\"",
                  static_cast<unsigned long long>(frames), runtime.time().unscaledTime(),
                  runtime.events().count(), runtime.activeSceneName().c_str());
    out << line << '\n';
    int status = 0;
    if (pilot) {
        const Autopilot::Tally& t = pilot->tally();
        std::snprintf(
            line, sizeof line,
            "autopilot: %llu of %llu levels won, %d taps, %d adverts watched, %d restarts, %d fights picked, "
            "%d free chests, %d upgrades, %d chests bought",
            static_cast<unsigned long long>(wins.count()), static_cast<unsigned long long>(wantedWins),
            t.taps, t.advertsWatched, t.restarts, t.fightsPicked, t.freeChests, t.upgrades, t.chestsBought);
        out << line << '\n';
        if (wins.count() < wantedWins && !limited) {
            err << "skiffmelee: the autopilot did not win its levels in " << runtime.time().unscaledTime()
                << " s of game time\n";
            status = 1;
        }
    }
    std::snprintf(line, sizeof line, "speed: %.1f game seconds per wall-clock second (%.3f s of wall time)",
                  wall > 0 ? runtime.time().unscaledTime() / wall : 0.0, wall);
    err << line << '\n';
    return ProgressKeptStatus(runtime, err) != 0 ? 1 : status;
}

}  // namespace app
