#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"

namespace engine {
class Runtime;
}  // namespace engine

namespace app {

/// `--balance`: every level of the campaign played by the autopilot from a record whose level
/// counter points at it (training done, the kinds of the levels before it unlocked), with `runs`
/// seeds each, and a table of what happened per stage: how many runs cleared it, how many cleared
/// it without losing the raft, the deaths, and the median game time of a cleared stage.
class BalanceRun {
public:
    /// One stage of one played level.
    struct Stage {
        bool reached = false;
        bool cleared = false;
        int deaths = 0;
        /// Game seconds from the stage's start to its clear (the attempt that cleared it).
        double seconds = 0.0;
    };
    /// One played level.
    struct Level {
        bool won = false;
        double seconds = 0.0;
        std::vector<Stage> stages;
    };

    explicit BalanceRun(const Options& options) : options_(options) {}
    int Run(std::ostream& out, std::ostream& err);

    /// Called after every frame of a played level; false ends the play there.
    using FrameWatch = std::function<bool(engine::Runtime&)>;
    /// Called with every line of the event feed of a played level.
    using EventWatch = std::function<void(std::string_view)>;

    /// Plays level index `level` (0 to 15) with `seed` until it is won, `capSeconds` of game time
    /// have passed or `watch` says stop; in memory only, nothing is written to the data folder.
    static Level PlayLevel(int level, std::uint64_t seed, const Options& options, double capSeconds,
                           const FrameWatch& watch = {}, const EventWatch& events = {});

    /// Reads one line of the event feed, seen at game time `time`, into `level`; `started` keeps
    /// the game time at which the running stage started.
    static void Note(std::string_view line, double time, Level& level, double& started);

    /// Game seconds a level may take before the run counts as lost.
    static constexpr double kCapSeconds = 1800.0;

private:
    /// `--campaign`: one fresh record per seed through all sixteen levels.
    int RunCampaign(std::ostream& out, std::ostream& err);

    Options options_;
};

}  // namespace app
