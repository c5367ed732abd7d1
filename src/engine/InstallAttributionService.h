#pragma once
#include <string_view>

#include "engine/AnalyticsJournal.h"

namespace engine {

/// The install-attribution service: named events with a map of string keys to string values.
/// Its own set-up (key, application identifier) is the platform's business, so it is ready at
/// once. This stand-in records every event in the analytics journal.
class InstallAttributionService {
public:
    explicit InstallAttributionService(AnalyticsJournal& journal) : journal_(journal) {}

    /// Sends the event. `values` is a map filled in order: a key given twice keeps its first
    /// place and takes the later value.
    void SendEvent(std::string_view name, const EventParameters& values);

private:
    AnalyticsJournal& journal_;
};

}  // namespace engine
