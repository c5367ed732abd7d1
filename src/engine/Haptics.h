#pragma once
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticPulse { SoftImpact, RigidImpact, Failure, Warning, Success };

std::string_view HapticPulseName(HapticPulse p);

/// The haptics facility: pulses are recorded (for tests and the headless log) and handed
/// to the front end's listener, which shakes the camera or rumbles a controller.
class Haptics {
public:
    /// The record keeps the first kRecordLimit pulses; its room is taken at once, so a pulse in
    /// play never allocates.
    static constexpr std::size_t kRecordLimit = 4096;
    Haptics() { played_.reserve(kRecordLimit); }
    void Play(HapticPulse pulse);
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    void SetListener(std::function<void(HapticPulse)> listener) { listener_ = std::move(listener); }
    const std::vector<HapticPulse>& played() const { return played_; }
    void ClearRecord() { played_.clear(); }

private:
    bool enabled_ = true;
    std::vector<HapticPulse> played_;
    std::function<void(HapticPulse)> listener_;
};

}  // namespace engine
