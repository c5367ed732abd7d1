/*
 * Turns the animator's state into a card's fade and vertical offset. Awake records the resting
 * place and the original alpha of each image and text; LateUpdate works from those records, so
 * changes do not add up over frames.
 */
#include "scenes/CardMotion.h"

#include <algorithm>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"

namespace scenes {

namespace {
template <class T>
void Collect(engine::GameObject& o, std::vector<std::pair<T*, float>>& out) {
    if (T* t = o.GetComponent<T>()) out.emplace_back(t, t->color().a);
    for (engine::GameObject* child : o.children()) Collect(*child, out);
}
}  // namespace

void CardMotion::Awake() {
    animator_ = GetComponent<engine::Animator>();
    rect_ = GetComponent<engine::RectTransform>();
    if (rect_) place_ = rect_->anchoredPosition();
    Collect(gameObject(), images_);
    Collect(gameObject(), texts_);
}

CardMotion::Pose CardMotion::PoseFor(const engine::Animator& animator, float travel) {
    const float t = std::clamp(animator.normalizedTime(), 0.0f, 1.0f);
    if (animator.IsInState("Appear")) {
        // Eased: quick at first, settling into place.
        const float e = 1.0f - (1.0f - t) * (1.0f - t);
        // At t = 0.5, e is 0.75: the card is three quarters visible and its rise is -0.25 of
        // travel.
        return {e, -(1.0f - e) * travel};
    }
    if (animator.IsInState("Shown")) return {1.0f, 0.0f};
    if (animator.IsInState("Disappear")) return {1.0f - t, t * travel};
    return {0.0f, 0.0f};  // hidden, gone
}

void CardMotion::LateUpdate() {
    if (!animator_ || !rect_) return;
    const Pose pose = PoseFor(*animator_, travel);
    rect_->SetAnchoredPosition({place_.x, place_.y + pose.rise});
    // The position is set each frame, but the colours are rewritten only when the visibility
    // changes.
    if (pose.shown == lastShown_) return;
    lastShown_ = pose.shown;
    for (auto& [image, alpha] : images_) {
        // The current colour is read back so that only its alpha is replaced.
        engine::Color c = image->color();
        c.a = alpha * pose.shown;
        image->SetColor(c);
    }
    for (auto& [text, alpha] : texts_) {
        engine::Color c = text->color();
        c.a = alpha * pose.shown;
        text->SetColor(c);
    }
}

}  // namespace scenes
