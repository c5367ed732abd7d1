/*
 * Builds the platform services around one data folder and picks the clock. With an empty folder,
 * settings stay at their defaults and preferences live in memory; otherwise settings, analytics
 * and preferences each get their own file in it. The static functions find folders from the
 * environment and from /proc, and need no instance.
 */
#include "engine/Services.h"

#include <cstdlib>

namespace engine {

Services::Services(const ServicesOptions& options)
    : dataDir_(options.dataDir),
      random_(options.seed),
      settings_(dataDir_.empty() ? Settings() : Settings(dataDir_ / "settings.xml", &log_)),
      analytics_(dataDir_.empty() ? std::filesystem::path() : dataDir_ / "analytics.jsonl", &log_),
      attribution_(analytics_, log_),
      installAttribution_(analytics_),
      social_(analytics_, log_),
      adverts_(log_, settings_) {
    if (options.simulatedClock) {
        auto manual = std::make_unique<ManualClock>(options.simulatedStart);
        manual_ = manual.get();
        clock_ = std::move(manual);
    } else {
        clock_ = std::make_unique<SystemClock>();
    }
    if (dataDir_.empty())
        preferences_ = std::make_unique<PreferenceStore>();
    else
        preferences_ = std::make_unique<PreferenceStore>(dataDir_ / "preferences.xml", &log_);
    // The store takes the preferences by reference, so it is built after both branches above have
    // filled the pointer.
    store_ = std::make_unique<PurchaseStore>(log_, settings_, *preferences_, options.seed);
}

void Services::SetClock(std::unique_ptr<Clock> clock) {
    // Taken before the move empties `clock`; null when the new clock is not a ManualClock.
    manual_ = dynamic_cast<ManualClock*>(clock.get());
    clock_ = std::move(clock);
}

std::filesystem::path Services::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "skiffmelee";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "skiffmelee";
    return std::filesystem::current_path() / "skiffmelee-data";
}

std::filesystem::path Services::ProgramDirectory() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A failed link read gives an empty path, not an exception.
    return ec ? std::filesystem::path() : self.parent_path();
}

}  // namespace engine
