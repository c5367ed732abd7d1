#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/CommandLine.h"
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

}  // namespace app
