#pragma once
#include <cstdint>

namespace engine {

/// Game time is counted in integer nanosecond ticks so that waits end on exactly the
/// frame where the scaled clock reaches them; float sums drift by a frame.
using Ticks = std::int64_t;
inline constexpr Ticks kTicksPerSecond = 1'000'000'000;

inline constexpr Ticks SecondsToTicks(double seconds) {
    return static_cast<Ticks>(seconds * static_cast<double>(kTicksPerSecond) + (seconds >= 0 ? 0.5 : -0.5));
}
inline constexpr double TicksToSeconds(Ticks t) { return static_cast<double>(t) / kTicksPerSecond; }

/// The clock of one runtime. Scaled time advances by the real frame time times `timeScale`;
/// unscaled time ignores the scale. Read-only for components.
class Time {
public:
    /// Seconds of scaled time in the current frame (or the fixed step inside FixedUpdate).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : static_cast<float>(TicksToSeconds(deltaTicks_)); }
    float unscaledDeltaTime() const { return static_cast<float>(TicksToSeconds(unscaledDeltaTicks_)); }
    /// Seconds of scaled time since the runtime started.
    double time() const { return TicksToSeconds(inFixedStep_ ? fixedTicks_ : ticks_); }
    double unscaledTime() const { return TicksToSeconds(unscaledTicks_); }
    Ticks ticks() const { return ticks_; }
    Ticks unscaledTicks() const { return unscaledTicks_; }
    float fixedDeltaTime() const { return static_cast<float>(TicksToSeconds(fixedStepTicks_)); }
    Ticks fixedStepTicks() const { return fixedStepTicks_; }
    /// Multiplier of scaled time; 0 freezes scaled time, physics, waits and delayed calls.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    /// Number of frames begun since the runtime started.
    std::uint64_t frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Runtime;
    Ticks ticks_ = 0;
    Ticks deltaTicks_ = 0;
    Ticks unscaledTicks_ = 0;
    Ticks unscaledDeltaTicks_ = 0;
    Ticks fixedTicks_ = 0;
    Ticks fixedStepTicks_ = SecondsToTicks(0.02);
    float timeScale_ = 1.0f;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
