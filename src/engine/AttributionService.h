#pragma once
#include <string>
#include <string_view>

#include "engine/AttributionConfig.h"
#include "engine/AttributionEvent.h"

namespace engine {

class AnalyticsJournal;
class Log;

/// The attribution service: started once with a configuration, then tracks events by token.
/// This stand-in delivers nothing over the network; every tracked event goes to the analytics
/// journal (events file and log), and the service's own messages go to the configured log
/// callback. The application token is never written out in full.
class AttributionService {
public:
    AttributionService(AnalyticsJournal& journal, Log& log) : journal_(journal), log_(log) {}

    /// Starts the service; a second start, or a token that is not twelve lowercase letters and
    /// digits, is refused with an error message and changes nothing.
    void Start(const AttributionConfig& config);
    /// Records the event. Tokens are six lowercase letters and digits; others are refused with an
    /// error message. Events tracked before Start are recorded too, with a warning.
    void TrackEvent(const AttributionEvent& event);

    bool started() const { return started_; }
    AttributionEnvironment environment() const { return environment_; }

    /// The token with all but its first four characters hidden, for messages.
    static std::string MaskedToken(std::string_view token);
    static bool IsWellFormedToken(std::string_view token, std::size_t length);

private:
    void Say(AttributionLogLevel level, const std::string& message) const;

    AnalyticsJournal& journal_;
    Log& log_;
    bool started_ = false;
    AttributionEnvironment environment_ = AttributionEnvironment::Sandbox;
    AttributionLogLevel logLevel_ = AttributionLogLevel::Info;
    AttributionConfig::LogCallback logCallback_;
};

}  // namespace engine
