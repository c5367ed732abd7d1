// A writer of progress records for the tests that kill a saving process or run two at once:
//   skiff_save_writer DIR FIRST COUNT [--pause]
// saves records whose coins count FIRST, FIRST + 1, ... into DIR's store, COUNT of them (0: until
// killed), printing "saved N" or "failed N: why" after each. With --pause it stops before the
// rename of its one write, prints "paused" and goes on when a line arrives on its input.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "progress/SaveManager.h"
#include "progress/SaveState.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: skiff_save_writer DIR FIRST COUNT [--pause]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const long first = std::atol(argv[2]);
    const long count = std::atol(argv[3]);
    const bool pause = argc > 4 && std::string(argv[4]) == "--pause";
    engine::PreferenceStore store(dir / "preferences.xml");
    if (pause)
        store.SetBeforeRenameHook([] {
            std::printf("paused\n");
            std::fflush(stdout);
            std::string line;
            std::getline(std::cin, line);
            return true;
        });
    const engine::ManualClock clock;
    SaveState record(clock);
    for (long i = first; count == 0 || i < first + count; ++i) {
        record.numberOfCoins = static_cast<int>(i);
        if (SaveManager::SaveTo(store, record))
            std::printf("saved %ld\n", i);
        else
            std::printf("failed %ld: %s\n", i, store.lastError().c_str());
        std::fflush(stdout);
    }
    return 0;
}
