#pragma once
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace scenes {

/// Draws a chest card's animator states: hidden (not drawn), coming in (fading in as it rises into
/// place over the state's clip), shown, going out (fading as it rises away) and gone. It moves
/// the card and fades every picture and text on it, after the animators have advanced each frame;
/// the card's place in the layout is where it was built.
class CardMotion final : public engine::Behaviour<CardMotion> {
public:
    /// How far a card travels while it comes in and goes out, in canvas units.
    float travel = 260.0f;

    void Awake() override;
    void LateUpdate() override;

    /// How much of the card shows (0..1) and its offset from its place, for a state and the
    /// time in it.
    struct Pose {
        float shown;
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
    /// Every picture and text on the card, with the alpha it was built with.
    std::vector<std::pair<engine::Image*, float>> images_;
    std::vector<std::pair<engine::Text*, float>> texts_;
    float lastShown_ = -1.0f;
};

}  // namespace scenes
