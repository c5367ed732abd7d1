#pragma once
#include <iosfwd>

#include "app/CommandLine.h"
#include "engine/Runtime.h"

namespace app {

/// The runtime a run of the game gets from the command line, the same for every front end, so
/// that a seeded run in the window and one without it do the same: the physics step, the data
/// folder, the seed (the clock's when none is given) and, with a seed, the simulated clock.
engine::RuntimeOptions RuntimeOptionsFor(const Options& options);

/// Sends the runtime's log lines to `err` and, unless `quiet`, its event lines to `out`, each
/// stamped with its game time.
void ConnectOutput(engine::Runtime& runtime, std::ostream& out, std::ostream& err, bool quiet);

}  // namespace app
