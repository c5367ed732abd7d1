#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Under node (the tests, the benchmark) the module is the headless program.
    args.insert(args.begin(), "--headless");
    std::string error;
    auto options = app::ParseCommandLine(args, error);
    if (!options) {
        std::cerr << "skiffmelee: " << error << std::endl;
        return 2;
    }
    const int status = app::HeadlessRunner(*options).Run(std::cout, std::cerr);
    // The runtime stays up after main (the page's loop needs it), so nothing flushes at exit.
    std::cout.flush();
    std::cerr.flush();
    return status;
}
