#include "app/RunSetup.h"

#include <chrono>
#include <cstdio>
#include <ostream>

namespace app {

engine::RuntimeOptions RuntimeOptionsFor(const Options& options) {
    engine::RuntimeOptions ro;
    ro.fixedStepSeconds = options.physicsStep;
    ro.services.dataDir = options.dataDir.empty() ? engine::Services::DefaultDataDir() : options.dataDir;
    ro.services.seed = options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    ro.services.simulatedClock = options.seed.has_value();
    return ro;
}

void ConnectOutput(engine::Runtime& runtime, std::ostream& out, std::ostream& err, bool quiet) {
    runtime.services().log().SetSink([&err](std::string_view line) { err << line << '\n'; });
    runtime.events().SetListener([&runtime, &out, quiet](std::string_view line) {
        if (quiet) return;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "[%9.3f] ", runtime.time().time());
        out << stamp << line << '\n';
    });
}

}  // namespace app
