#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <optional>

#include "app/CommandLine.h"
#include "engine/FolderLock.h"
#include "engine/Runtime.h"

namespace app {

/// The runtime a run of the game gets from the command line, the same for every front end, so
/// that a seeded run in the window and one without it do the same: the physics step, the data
/// folder, the seed (the clock's when none is given) and, with a seed, the simulated clock.
engine::RuntimeOptions RuntimeOptionsFor(const Options& options);

/// Sends the runtime's event lines to `out` unless `quiet`, each stamped with its game time.
void ConnectOutput(engine::Runtime& runtime, std::ostream& out, std::ostream& err, bool quiet);

/// The log of this run: the data folder's log.txt (begun afresh), and with `echo` standard error
/// too, each line there after "log: " so that it never reads as one of the run's events. Lines
/// written before (while the services set up) come first. Without a data folder, or where the
/// file cannot be written, the lines go to `err` alone.
void ConnectLog(engine::Runtime& runtime, std::ostream& err, bool echo);

/// The log file of a run in the data folder `dataDir`.
std::filesystem::path LogFile(const std::filesystem::path& dataDir);

/// Fills in `options.gameData` with the data beside the program when none was given, and
/// checks that the folder holds the levels; false with one line in `error` when it does not.
bool ResolveGameData(Options& options, std::string& error);
/// The lock on the run's data folder, taken before the runtime reads it: a second copy of the
/// game on the same folder says so on `err` and gets nothing. A folder that takes no lock (read
/// only, not a folder) gives an unheld lock and the reason in `warning`, for the log.
std::optional<engine::FolderLock> LockDataFolder(const engine::RuntimeOptions& options, std::ostream& err,
                                                 std::string& warning);

/// At the end of a run: 0 when everything the run changed is in its data folder, else 1 with one
/// line on `err` (the last try to write it failed too), so that a script sees that the progress
/// was not kept.
int ProgressKeptStatus(engine::Runtime& runtime, std::ostream& err);

}  // namespace app
