/*
 * Keeps recent lines in memory and passes each one to the sink, even when the capacity is zero.
 * Alerts are also queued separately, so trimming or clearing the lines doesn't lose them.
 */
#include "engine/Log.h"

namespace engine {

void Log::Write(std::string_view line) {
    if (capacity_ > 0) {
        // Dropping half at once (2048 of 4096) avoids shifting the list on every write.
        if (lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(capacity_ / 2));
        lines_.emplace_back(line);
    }
    if (sink_) sink_(line);
}

void Log::Alert(std::string_view line) {
    alerts_.emplace_back(line);
    Write(line);
}

std::vector<std::string> Log::TakeAlerts() {
    std::vector<std::string> taken;
    taken.swap(alerts_);
    return taken;
}

bool Log::Contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
