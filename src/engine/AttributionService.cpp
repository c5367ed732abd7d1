/*
 * Checks tokens, words the service's messages and passes accepted events on to the analytics
 * journal. Start stores the log settings and environment, which Say and later calls use.
 * TrackEvent validates the event's token and records it whether or not Start has succeeded; the
 * started flag only decides about a warning.
 */
#include "engine/AttributionService.h"

#include "engine/AnalyticsJournal.h"
#include "engine/Log.h"

namespace engine {

std::string_view AttributionEnvironmentName(AttributionEnvironment e) {
    return e == AttributionEnvironment::Production ? "production" : "sandbox";
}

std::string_view AttributionLogLevelName(AttributionLogLevel l) {
    switch (l) {
        case AttributionLogLevel::Verbose:
            return "verbose";
        case AttributionLogLevel::Debug:
            return "debug";
        case AttributionLogLevel::Info:
            return "info";
        case AttributionLogLevel::Warn:
            return "warn";
        case AttributionLogLevel::Error:
            return "error";
        case AttributionLogLevel::Suppress:
            return "suppress";
    }
    // Reached only by a value outside the enumerators.
    return "info";
}

std::string AttributionService::MaskedToken(std::string_view token) {
    // A token of four characters or fewer is hidden whole, since its start would give it all away:
    // "abc" becomes "***", while "abcdef" becomes "abcd**".
    const std::size_t shown = token.size() > 4 ? 4 : 0;
    return std::string(token.substr(0, shown)) + std::string(token.size() - shown, '*');
}

// Length is compared first, then each character against a-z and 0-9, so capitals, spaces and
// non-ASCII bytes are refused.
bool AttributionService::IsWellFormedToken(std::string_view token, std::size_t length) {
    if (token.size() != length) return false;
    for (char c : token)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

void AttributionService::Say(AttributionLogLevel level, const std::string& message) const {
    // Relies on the enumerators being declared from most to least talkative: at Warn, Info is
    // dropped and Error passes.
    if (level < logLevel_ || logLevel_ == AttributionLogLevel::Suppress) return;
    std::string line;
    // The 12 covers the brackets, the space and the longest level name, 3 + 8 characters.
    line.reserve(message.size() + 12);
    line += '[';
    line += AttributionLogLevelName(level);
    line += "] ";
    line += message;
    // The callback replaces the engine's log, it does not add to it. Only the log line gets the
    // prefix naming its source.
    if (logCallback_)
        logCallback_(line);
    else
        log_.Write("attribution: " + line);
}

void AttributionService::Start(const AttributionConfig& config) {
    // Tested before the configuration is read, so this message still follows the log level and
    // callback of the first start.
    if (started_) {
        Say(AttributionLogLevel::Error, "already started; the second start is ignored");
        return;
    }
    // Taken over before the token check, so that a refusal already reaches the configured callback
    // at the configured level.
    logLevel_ = config.logLevel();
    logCallback_ = config.logCallback();
    if (!IsWellFormedToken(config.appToken(), 12)) {
        Say(AttributionLogLevel::Error, "the app token \"" + MaskedToken(config.appToken()) +
                                            "\" is not twelve lowercase letters and digits; not started "
                                            "(check the attribution.appToken setting)");
        return;
    }
    started_ = true;
    environment_ = config.environment();
    Say(AttributionLogLevel::Info, "started in the " + std::string(AttributionEnvironmentName(environment_)) +
                                       " environment with app token " + MaskedToken(config.appToken()));
    Say(AttributionLogLevel::Verbose, "log level " + std::string(AttributionLogLevelName(logLevel_)));
}

void AttributionService::TrackEvent(const AttributionEvent& event) {
    if (!IsWellFormedToken(event.token(), 6)) {
        // A refused token can hold any characters, so it is written through JsonString; accepted
        // ones are plain letters and digits and go in as they are.
        Say(AttributionLogLevel::Error, "event token " + AnalyticsJournal::JsonString(event.token()) +
                                            " is not six lowercase letters and digits; not tracked");
        return;
    }
    if (!started_)
        Say(AttributionLogLevel::Warn, "event " + event.token() + " tracked before the service started");
    Say(AttributionLogLevel::Verbose, "tracking event " + event.token() + " with " +
                                          std::to_string(event.callbackParameters().size()) +
                                          " callback parameters");
    journal_.Record("attribution", "token", event.token(), event.callbackParameters());
}

}  // namespace engine
