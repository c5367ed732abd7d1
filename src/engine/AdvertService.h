#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ServiceRegistration.h"
#include "engine/Time.h"

namespace engine {

class Log;
class Settings;

/// How a shown advert ended, as the service reports it.
enum class AdvertResult { Failed = 0, Skipped = 1, Finished = 2 };

std::string_view AdvertResultName(AdvertResult result);

/// Receives the rewarded-advert service's callbacks, on the main thread, during a frame.
class AdvertListener {
public:
    virtual ~AdvertListener() = default;
    /// An advert of `placement` is loaded and can be shown.
    virtual void OnAdvertReady(std::string_view placement) = 0;
    virtual void OnAdvertError(std::string_view message) = 0;
    virtual void OnAdvertStarted(std::string_view placement) = 0;
    virtual void OnAdvertFinished(std::string_view placement, AdvertResult result) = 0;
};

/// The rewarded-advert service. This stand-in plays no video: a shown advert starts at the next
/// frame and ends after `advertSeconds` of unscaled game time with the configured result, so a
/// headless run watches its adverts as fast as it runs and a seeded run repeats. After each
/// advert the next one of the same placement is reported ready.
///
/// Settings (settings.xml, read at `Initialize`): `adverts.seconds` (the length, 5 by default) and
/// `adverts.result` ("finished", "skipped" or "failed"; "finished" by default).
class AdvertService {
public:
    static constexpr double kDefaultAdvertSeconds = 5.0;

    /// Keeps a listener registered while it lives (see ServiceRegistration).
    using Registration = ServiceRegistration<AdvertService, AdvertListener>;

    AdvertService(Log& log, const Settings& settings) : log_(log), settings_(settings) {}
    AdvertService(const AdvertService&) = delete;
    AdvertService& operator=(const AdvertService&) = delete;

    /// Registers `listener` for every callback until the returned registration ends.
    [[nodiscard]] Registration AddListener(AdvertListener& listener);
    /// Starts the service with the game's identifier. A second start only logs.
    void Initialize(std::string_view gameId, bool testMode);
    /// Shows the advert of `placement`. Before `Initialize`, or while an advert shows, the
    /// listeners hear an error (and, before `Initialize`, a failed advert) at the next frame.
    void Show(std::string_view placement);

    /// Advances the service's own clock by unscaled game time and delivers what fell due, in
    /// order; the runtime calls it at the start of every frame.
    void Advance(Ticks unscaled);

    bool initialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    const std::string& gameId() const { return gameId_; }
    /// An advert was asked for and has not ended yet.
    bool isShowing() const { return showing_; }
    /// The placement of the advert that shows, or empty.
    const std::string& showingPlacement() const { return showingPlacement_; }
    /// Unscaled seconds until the advert that shows ends by itself; 0 when none shows.
    double secondsLeft() const;
    /// The close control of the advert screen: the advert that shows ends at the next frame,
    /// skipped. Nothing happens when none shows.
    void Close();
    /// Placements of the adverts shown so far, in order.
    const std::vector<std::string>& shown() const { return shown_; }

    // The stand-in's behaviour, for tests and the settings.
    double advertSeconds() const { return TicksToSeconds(advertTicks_); }
    void SetAdvertSeconds(double seconds);
    AdvertResult result() const { return result_; }
    void SetResult(AdvertResult result) { result_ = result; }

private:
    friend Registration;
    enum class Kind { Ready, Error, Started, Finished };
    struct Pending {
        Ticks due;
        Kind kind;
        std::string text;  // the placement, or the error message
        AdvertResult result;
    };

    void Remove(AdvertListener& listener);
    void Queue(Ticks due, Kind kind, std::string_view text, AdvertResult result = AdvertResult::Failed);
    void Deliver(const Pending& p);

    Log& log_;
    const Settings& settings_;
    std::vector<AdvertListener*> listeners_;
    bool delivering_ = false;
    std::vector<Pending> pending_;
    Ticks now_ = 0;
    Ticks advertTicks_ = SecondsToTicks(kDefaultAdvertSeconds);
    AdvertResult result_ = AdvertResult::Finished;
    bool initialized_ = false;
    bool testMode_ = false;
    bool showing_ = false;
    std::string gameId_;
    std::string showingPlacement_;
    std::vector<std::string> shown_;
};

}  // namespace engine
