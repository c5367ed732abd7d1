#pragma once
#include <iosfwd>

#include "app/CommandLine.h"

namespace app {

/// Runs the game without a window at a fixed step, as fast as the machine allows, printing one
/// line per game event with its game time, then a summary.
class HeadlessRunner {
public:
    explicit HeadlessRunner(const Options& options) : options_(options) {}
    /// Returns the process exit status.
    int Run(std::ostream& out, std::ostream& err);

private:
    Options options_;
};

}  // namespace app
