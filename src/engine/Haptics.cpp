/*
 * Records pulses up to a fixed limit and passes them to the listener. Switching haptics off
 * silences only the listener; the record still grows until it is full.
 */
#include "engine/Haptics.h"

namespace engine {

std::string_view HapticPulseName(HapticPulse p) {
    switch (p) {
        case HapticPulse::SoftImpact: return "soft impact";
        case HapticPulse::RigidImpact: return "rigid impact";
        case HapticPulse::Failure: return "failure";
        case HapticPulse::Warning: return "warning";
        case HapticPulse::Success: return "success";
    }
    return "unknown";
}

void Haptics::Play(HapticPulse pulse) {
    if (played_.size() < kRecordLimit) played_.push_back(pulse);
    if (enabled_ && listener_) listener_(pulse);
}

}  // namespace engine
