#pragma once
#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace engine {
class Animator;
class RectTransform;
}  // namespace engine

namespace scenes {

/// Draws a chest card's animator states: hidden (drawn at no size), coming in (growing and
/// rising into place over the state's clip), shown, going out (shrinking and rising away) and
/// gone. It moves the card's picture only, after the animators have advanced each frame; the
/// card's place in the layout is where it was built.
class CardMotion final : public engine::Behaviour<CardMotion> {
public:
    /// How far a card travels while it comes in and goes out, in canvas units.
    float travel = 260.0f;

    void Awake() override;
    void LateUpdate() override;

    /// The card's scale and its offset from its place, for a state and the time in it (0..1).
    struct Pose {
        float scale;
        float rise;
    };
    static Pose PoseFor(const engine::Animator& animator, float travel);

    /// The states and triggers every chest card's animator has, with the reveal's timing.
    static constexpr float kAppearSeconds = 0.2f;
    static constexpr float kDisappearSeconds = 0.2f;

private:
    engine::Animator* animator_ = nullptr;
    engine::RectTransform* rect_ = nullptr;
    glm::vec2 place_{0.0f};
};

}  // namespace scenes
