#pragma once
#include <string>
#include <string_view>

#include "engine/AnalyticsJournal.h"

namespace engine {

/// An attribution event: a six-character token and string callback parameters in the order
/// they are added. Built by the sender and handed to AttributionService::TrackEvent.
class AttributionEvent {
public:
    explicit AttributionEvent(std::string_view token) : token_(token) {}
    void AddCallbackParameter(std::string_view key, std::string_view value) {
        parameters_.emplace_back(std::string(key), std::string(value));
    }
    const std::string& token() const { return token_; }
    const EventParameters& callbackParameters() const { return parameters_; }

private:
    std::string token_;
    EventParameters parameters_;
};

}  // namespace engine
