/*
 * Scales its own object from a fraction to full size after each enable, then idles until the next
 * one.
 */
#include "scenes/PopIn.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace scenes {

float PopIn::SizeAt(float share, float from) {
    const float t = std::clamp(share, 0.0f, 1.0f) - 1.0f;
    // An ease out with a small overshoot (back easing), from `from` to 1.
    constexpr float kBack = 1.8f;
    // This runs from 0 at t = -1 to 1 at t = 0; halfway, t = -0.5 gives 1.1, so a `from` of 0.4
    // shows at 1.06.
    const float eased = 1.0f + t * t * ((kBack + 1.0f) * t + kBack);
    return from + (1.0f - from) * eased;
}

void PopIn::OnEnable() {
    shownAt_ = runtime().time().unscaledTime();
    transform().SetLocalScale(glm::vec3(from));
}

void PopIn::Update() {
    if (shownAt_ < 0.0) return;
    const float share = static_cast<float>((runtime().time().unscaledTime() - shownAt_) / std::max(seconds, 1e-3f));
    transform().SetLocalScale(glm::vec3(SizeAt(share, from)));
    if (share >= 1.0f) shownAt_ = -1.0;
}

}  // namespace scenes
