#include <emscripten.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/web/WebApp.h"

// In a page the module is the game; under node (the tests) the headless program. A page asked
// for --headless runs that too, for the benchmark of the simulation in a browser.
EM_JS(int, skiff_in_page, (), { return typeof window !== "undefined" && typeof document !== "undefined"; });
EM_JS(void, skiff_headless_done, (), { globalThis.skiffHeadlessDone = true; });

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool page = skiff_in_page();
    if (!page) args.insert(args.begin(), "--headless");
    std::string error;
    auto options = app::ParseCommandLine(args, error);
    if (!options) {
        std::cerr << "skiffmelee: " << error << std::endl;
        return 2;
    }
    if (page && !options->headless) return app::WebApp::Start(*options);
    const int status = app::HeadlessRunner(*options).Run(std::cout, std::cerr);
    // The runtime stays up after main (a page's loop needs it), so nothing flushes at exit.
    std::cout.flush();
    std::cerr.flush();
    skiff_headless_done();
    return status;
}
