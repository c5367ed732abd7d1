#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/AdvertService.h"
#include "engine/AnalyticsJournal.h"
#include "engine/AttributionService.h"
#include "engine/Clock.h"
#include "engine/Haptics.h"
#include "engine/InstallAttributionService.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/PurchaseStore.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/SocialService.h"

namespace engine {

struct ServicesOptions {
    /// Per-user data folder; empty keeps preferences in memory only (tests).
    std::filesystem::path dataDir;
    std::uint64_t seed = 1;
    /// A simulated clock that the runtime advances with game time (reproducible runs).
    bool simulatedClock = false;
    DateTime simulatedStart = DateTime::FromCivil({2026, 1, 1, 12, 0, 0, 0}, 0);
};

/// The platform facilities other than the scene: log, random source, device clock,
/// preference store and haptics. Owned by the runtime; passed, never global.
class Services {
public:
    explicit Services(const ServicesOptions& options = {});

    Log& log() { return log_; }
    Random& random() { return random_; }
    const Clock& clock() const { return *clock_; }
    /// The simulated clock, or null when the real clock is used.
    ManualClock* manualClock() { return manual_; }
    /// Replaces the clock (tests); the services keep it.
    void SetClock(std::unique_ptr<Clock> clock);
    PreferenceStore& preferences() { return *preferences_; }
    Haptics& haptics() { return haptics_; }
    /// The data folder's settings.xml (keys and identifiers of the platform services).
    Settings& settings() { return settings_; }
    /// Every analytics event sent, as the data folder's analytics.jsonl holds it.
    AnalyticsJournal& analytics() { return analytics_; }
    AttributionService& attribution() { return attribution_; }
    InstallAttributionService& installAttribution() { return installAttribution_; }
    SocialService& social() { return social_; }
    /// The rewarded-advert service (a stand-in that plays adverts in game time).
    AdvertService& adverts() { return adverts_; }
    /// The in-app purchase store (the test store: nothing is charged).
    PurchaseStore& store() { return *store_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    /// $XDG_DATA_HOME/skiffmelee, or ~/.local/share/skiffmelee.
    static std::filesystem::path DefaultDataDir();
    /// The folder that holds the running program; empty where the system does not say (then
    /// paths beside the program are taken from the current folder).
    static std::filesystem::path ProgramDirectory();

private:
    std::filesystem::path dataDir_;
    Log log_;
    Random random_;
    std::unique_ptr<Clock> clock_;
    ManualClock* manual_ = nullptr;
    std::unique_ptr<PreferenceStore> preferences_;
    Haptics haptics_;
    Settings settings_;
    AnalyticsJournal analytics_;
    AttributionService attribution_;
    InstallAttributionService installAttribution_;
    SocialService social_;
    AdvertService adverts_;
    std::unique_ptr<PurchaseStore> store_;
};

}  // namespace engine
