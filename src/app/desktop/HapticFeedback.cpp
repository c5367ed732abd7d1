/*
 * Stores one pulse's look and start time, then derives shake and glow purely from the time asked
 * about. Play replaces whatever was still fading, so pulses do not add up. Play and the queries
 * must be given the same clock, in seconds.
 */
#include "app/desktop/HapticFeedback.h"

#include <algorithm>
#include <cmath>

namespace app {

HapticFeedback::Look HapticFeedback::LookOf(engine::HapticPulse pulse) {
    switch (pulse) {
        case engine::HapticPulse::SoftImpact:
            return {0.15f, 0.04f, 0.18f, {1.0f, 1.0f, 1.0f, 1.0f}, 0.25f};
        case engine::HapticPulse::RigidImpact:
            return {0.22f, 0.10f, 0.30f, {1.0f, 0.95f, 0.8f, 1.0f}, 0.55f};
        case engine::HapticPulse::Failure:
            return {0.45f, 0.16f, 0.55f, {0.95f, 0.15f, 0.1f, 1.0f}, 0.8f};
        case engine::HapticPulse::Warning:
            return {0.35f, 0.07f, 0.45f, {1.0f, 0.6f, 0.05f, 1.0f}, 0.5f};
        case engine::HapticPulse::Success:
            return {0.35f, 0.03f, 0.40f, {0.25f, 0.95f, 0.35f, 1.0f}, 0.35f};
    }
    return {};
}

void HapticFeedback::Play(engine::HapticPulse pulse, double now) {
    pulse_ = pulse;
    start_ = now;
    look_ = LookOf(pulse);
}

// A negative start means nothing has been played, and the length check keeps the division off
// zero. A Failure played at 10.0 and asked at 10.09 gives t = 0.2, so 0.8 is left.
float HapticFeedback::Remaining(double now) const {
    if (start_ < 0.0 || look_.seconds <= 0.0f) return 0.0f;
    const double t = (now - start_) / look_.seconds;
    return t < 0.0 || t >= 1.0 ? 0.0f : static_cast<float>(1.0 - t);
}

glm::vec2 HapticFeedback::Shake(double now) const {
    const float left = Remaining(now);
    if (left <= 0.0f) return glm::vec2(0.0f);
    // Two incommensurate wobbles, so the shake does not look like a plain swing.
    const auto t = static_cast<float>(now - start_);
    // Squaring makes the shake die sooner than the linear glow: at half time a quarter of it
    // remains.
    const float a = look_.shake * left * left;
    return {a * std::sin(t * 83.0f), a * std::sin(t * 61.0f + 1.3f)};
}

engine::Color HapticFeedback::Glow(double now) const {
    engine::Color c = look_.color;
    c.a = look_.glow * Remaining(now);
    return c;
}

}  // namespace app
