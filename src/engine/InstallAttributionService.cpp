/*
 * Reduces the values to one entry per key and writes the event to the journal. For example, a=1,
 * b=2, a=3 is recorded as a=3, b=2.
 */
#include "engine/InstallAttributionService.h"

namespace engine {

void InstallAttributionService::SendEvent(std::string_view name, const EventParameters& values) {
    EventParameters map;
    map.reserve(values.size());
    for (const auto& [key, value] : values) {
        bool replaced = false;
        for (auto& entry : map)
            if (entry.first == key) {
                entry.second = value;
                replaced = true;
                break;
            }
        if (!replaced) map.emplace_back(key, value);
    }
    journal_.Record("install-attribution", "name", name, map);
}

}  // namespace engine
