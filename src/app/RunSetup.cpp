/*
 * Prepares what a run needs around the runtime and judges at the end whether its progress was
 * stored. The options come first, since the folder lock is taken on the data folder they name,
 * before a runtime reads it; the two Connect functions and the final status work on the built
 * runtime. The event listener and the log sink keep references to the streams they are given, so
 * those streams must outlive them.
 */
#include "app/RunSetup.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>

#include "scenes/SceneCatalog.h"

namespace app {

engine::RuntimeOptions RuntimeOptionsFor(const Options& options) {
    engine::RuntimeOptions ro;
    ro.fixedStepSeconds = options.physicsStep;
    ro.services.dataDir = options.dataDir.empty() ? engine::Services::DefaultDataDir() : options.dataDir;
    ro.services.seed = options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // The choice hangs on whether a seed was given, not on its value, so a seed of 0 also brings
    // the simulated clock.
    ro.services.simulatedClock = options.seed.has_value();
    return ro;
}

std::optional<engine::FolderLock> LockDataFolder(const engine::RuntimeOptions& options, std::ostream& err,
                                                 std::string& warning) {
    warning.clear();
    if (options.services.dataDir.empty()) return engine::FolderLock::Unheld();
    std::string error;
    // A wait of zero refuses at once if the folder is taken. The one string serves both outcomes:
    // the refusal printed here, or the warning handed back with the lock.
    auto lock = engine::FolderLock::Acquire(options.services.dataDir, std::chrono::milliseconds(0), error);
    if (!lock)
        err << "skiffmelee: " << error << '\n';
    else
        warning = error;
    return lock;
}

int ProgressKeptStatus(engine::Runtime& runtime, std::ostream& err) {
    engine::PreferenceStore& store = runtime.services().preferences();
    // Nothing unwritten counts as kept without touching the disk; otherwise one last Flush
    // decides.
    if (!store.unwritten() || store.Flush()) return 0;
    err << "skiffmelee: the progress of this run could not be kept in " << store.file().string() << " ("
        << store.lastError() << ")\n";
    return 1;
}

void ConnectOutput(engine::Runtime& runtime, std::ostream& out, std::ostream&, bool quiet) {
    runtime.events().SetListener([&runtime, &out, quiet](std::string_view line) {
        if (quiet) return;
        char stamp[32];
        // The time is padded to nine characters, so 12.5 prints as "[   12.500] " and the lines
        // stay aligned.
        std::snprintf(stamp, sizeof stamp, "[%9.3f] ", runtime.time().time());
        // Each line reaches a pipe as it happens, so whoever watches the run sees it live.
        out << stamp << line << '\n' << std::flush;
    });
}

std::filesystem::path LogFile(const std::filesystem::path& dataDir) {
    return dataDir / "log.txt";
}

void ConnectLog(engine::Runtime& runtime, std::ostream& err, bool echo) {
    engine::Log& log = runtime.services().log();
    // Shared because the sink copies the pointer and so keeps the stream open after this function
    // returns.
    auto file = std::make_shared<std::ofstream>();
    const std::filesystem::path& dataDir = runtime.services().dataDir();
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        file->open(LogFile(dataDir), std::ios::trunc);
        if (!*file)
            err << "skiffmelee: cannot write the log to " << LogFile(dataDir).string()
                << "; printing it here\n";
    }
    // Must be settled before the sink below copies the flag, or lines without a file would go
    // nowhere.
    if (!file->is_open()) echo = true;
    // A line is flushed as it is written, so the file holds everything up to a crash.
    log.SetSink([file, echo, &err](std::string_view line) {
        if (file->is_open()) *file << line << std::endl;
        if (echo) err << "log: " << line << '\n';
    });
    for (const std::string& line : log.lines()) {
        if (file->is_open()) *file << line << '\n';
        if (echo) err << "log: " << line << '\n';
    }
    if (file->is_open()) file->flush();
}

bool ResolveGameData(Options& options, std::string& error) {
    if (options.gameData.empty()) {
        options.gameData = scenes::DataDirectory();
        if (options.gameData.empty()) {
            error = "the game's data (levels.xml) is not beside the program (looked in";
            for (const std::filesystem::path& dir : scenes::DataDirectoryCandidates())
                error += " " + dir.string();
            error += "); point at it with --game-data DIR";
            return false;
        }
    } else if (!scenes::IsDataDirectory(options.gameData)) {
        error = "--game-data " + options.gameData.string() + " holds no levels.xml";
        return false;
    }
    return true;
}

}  // namespace app
