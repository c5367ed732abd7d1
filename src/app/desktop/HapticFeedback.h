#pragma once
#include <glm/glm.hpp>

#include "engine/Color.h"
#include "engine/Haptics.h"

namespace app {

/// What the desktop shows for a haptic pulse, having no motor: a short camera shake and a
/// glow at the screen's edge, each kind with its own strength and colour, fading over its
/// own time (real seconds, so a pause does not freeze it on screen).
class HapticFeedback {
public:
    struct Look {
        float seconds = 0.0f;  // how long it lasts
        float shake = 0.0f;    // largest camera offset, world units
        float glow = 0.0f;     // edge glow opacity at the start
        engine::Color color;   // edge glow colour
        float rumble = 0.0f;   // game-controller rumble strength 0..1
    };
    static Look LookOf(engine::HapticPulse pulse);

    void Play(engine::HapticPulse pulse, double now);
    /// 0..1 of the current pulse left at `now` (0 when none).
    float Remaining(double now) const;
    /// The camera offset at `now`, in camera axes (x right, y up), fading out.
    glm::vec2 Shake(double now) const;
    /// The glow's colour with its opacity at `now` (alpha 0 when none).
    engine::Color Glow(double now) const;
    bool active(double now) const { return Remaining(now) > 0.0f; }
    engine::HapticPulse last() const { return pulse_; }

private:
    engine::HapticPulse pulse_ = engine::HapticPulse::SoftImpact;
    double start_ = -1.0;
    Look look_;
};

}  // namespace app
