#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

/// Runs the game without a window at a fixed step, as fast as the machine allows, printing one
/// line per game event with its game time, then a summary. With the autopilot it plays the game
/// through the stick and the buttons; with the balance it measures every level instead.
class HeadlessRunner {
public:
    explicit HeadlessRunner(const Options& options) : options_(options) {}
    /// Returns the process exit status: with the autopilot and no time limit, 1 when it did not
    /// win its levels.
    int Run(std::ostream& out, std::ostream& err);

    /// Game seconds an autopilot run without a limit may take per level (the training counts as one).
    static constexpr double kAutopilotSecondsPerLevel = 1800.0;

private:
    Options options_;
};

}  // namespace app
