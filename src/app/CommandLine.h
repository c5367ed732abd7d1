#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asked for.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<double> seconds;        // game seconds to run
    std::optional<std::uint64_t> frames;  // frames to run
    std::optional<std::uint64_t> seed;    // a fixed seed: reproducible run with a simulated clock
    std::filesystem::path dataDir;        // empty: the per-user data folder
    /// Where the levels, maps and tuning are read from; empty: the data beside the program.
    std::filesystem::path gameData;
    /// Print the engine's log on standard error too, besides its file in the data folder.
    bool log = false;
    double fps = 60.0;
    double physicsStep = 0.02;
    std::string scene;  // start here instead of the start-up scene
    /// Buttons to press, by scene path, in order, each once it is shown and usable.
    std::vector<std::string> taps;
    /// Window runs: write the picture of the last frame here, then exit (after --frames N, 60 by default).
    std::filesystem::path screenshot;
    bool quiet = false;
    /// The program plays by itself, through the joystick and the buttons a person uses.
    bool autopilot = false;
    /// With the autopilot: stop after this many won levels (the training does not count).
    std::optional<std::uint64_t> levels;
    /// Measure the balance: every level, played by the autopilot from a record that points at
    /// it, `runs` seeds each; prints a table instead of a run's events. Headless only.
    bool balance = false;
    /// With `balance`: one campaign per seed, from a fresh record through all sixteen levels with
    /// everything earned and spent on the way, one row per level.
    bool campaign = false;
    std::uint64_t runs = 5;
    /// Headless: once a game second, print the position of every navigation agent on the mesh.
    bool traceNavigation = false;
    /// A subcommand and its arguments ("save show", ...); empty for a run of the game.
    std::vector<std::string> command;
};

/// Parses argv. On a bad flag or value returns nothing and sets `error` to one line.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The text of --help.
std::string HelpText();

}  // namespace app
