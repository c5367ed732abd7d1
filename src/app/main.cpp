/*
 * Turns the command line into one run and its outcome into the exit code. Help, version and save
 * commands are answered first; after them the game data is resolved and read, and the game runs
 * headless or on the desktop. Messages about a refused start go to stderr, with 2 for bad
 * arguments or unresolved data and 1 for data that does not read.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/RunSetup.h"
#include "app/SaveCommand.h"
#include "app/desktop/DesktopApp.h"
#include "scenes/SceneCatalog.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseCommandLine(args, error);
    if (!options) {
        std::cerr << "skiffmelee: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << app::HelpText();
        return 0;
    }
    if (options->version) {
        std::cout << "skiffmelee " << SKIFF_VERSION << '\n';
        return 0;
    }
    // Handled before ResolveGameData, so a save command needs no game data.
    if (!options->command.empty() && options->command[0] == "save") {
        const std::vector<std::string> rest(options->command.begin() + 1, options->command.end());
        return app::RunSaveCommand(rest, options->dataDir, std::cout, std::cerr);
    }
    if (!app::ResolveGameData(*options, error)) {
        std::cerr << "skiffmelee: " << error << '\n';
        return 2;
    }
    // A data file that is refused stops the run here, rather than leaving its scene empty.
    if (!scenes::GameDataReads(options->gameData.string(), error)) {
        std::cerr << "skiffmelee: " << error << '\n';
        return 1;
    }
    if (options->headless) return app::HeadlessRunner(*options).Run(std::cout, std::cerr);
    return app::DesktopApp(*options).Run(std::cout, std::cerr);
}
