#include "scenes/CardMotion.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace scenes {

void CardMotion::Awake() {
    animator_ = GetComponent<engine::Animator>();
    rect_ = GetComponent<engine::RectTransform>();
    if (rect_) place_ = rect_->anchoredPosition();
}

CardMotion::Pose CardMotion::PoseFor(const engine::Animator& animator, float travel) {
    const float t = std::clamp(animator.normalizedTime(), 0.0f, 1.0f);
    if (animator.IsInState("Appear")) {
        // Eased: quick at first, settling into place.
        const float e = 1.0f - (1.0f - t) * (1.0f - t);
        return {e, -(1.0f - e) * travel};
    }
    if (animator.IsInState("Shown")) return {1.0f, 0.0f};
    if (animator.IsInState("Disappear")) return {1.0f - t, t * travel};
    return {0.0f, 0.0f};  // hidden, gone
}

void CardMotion::LateUpdate() {
    if (!animator_ || !rect_) return;
    const Pose pose = PoseFor(*animator_, travel);
    transform().SetLocalScale({pose.scale, pose.scale, 1.0f});
    rect_->SetAnchoredPosition({place_.x, place_.y + pose.rise});
}

}  // namespace scenes
