#pragma once
#include <glm/vec2.hpp>
#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class ArrowObjectPool;
class BoxObjectPool;
class Indicator;
class OffScreenIndicator;

/// The off-screen indicator's widgets as the scenes lay them out, and the sprite names the front
/// end draws them by.
///
/// Box (`target-box`, corner brackets centred on the raft): child 0 the name above, child 1 the
/// health row and child 2 the damage row below (each an icon, then its text as child 1), child 3
/// the skull above the name.
/// Arrow (`indicator-arrow`, art pointing along +x, turned by the widget's rotation): children 0
/// and 1 the second and third chevron (`chevron`, pointing +x) behind the head; each chevron's
/// pivot sits on the arrow's centre, so it swings round with the arrow. Child 2 the distance
/// text below, child 3 the skull above; both are kept upright.
///
/// Every picture of both lets presses through: the markers float over the sea and the joystick.
///
/// The holder carries the `OffScreenIndicator` and both pools, which make their widgets as the
/// holder's children: the boxes first, then the arrows. With one of each (the training scene),
/// child 0 is the box and child 1 the arrow.
class IndicatorLayout {
public:
    static constexpr std::string_view kBoxSprite = "target-box";
    static constexpr std::string_view kArrowSprite = "indicator-arrow";
    static constexpr std::string_view kChevronSprite = "chevron";
    static constexpr std::string_view kSkullSprite = "skull";
    static constexpr std::string_view kHealthSprite = "health";
    static constexpr std::string_view kDamageSprite = "damage";

    /// Sizes in units of the game's 1080 x 1920 canvas.
    static constexpr glm::vec2 kBoxSize{230.0f, 170.0f};
    static constexpr glm::vec2 kArrowSize{96.0f, 96.0f};
    static constexpr glm::vec2 kChevronSize{48.0f, 48.0f};
    /// How far behind the arrow's centre the second and third chevrons sit.
    static constexpr float kSecondChevronOffset = 66.0f;
    static constexpr float kThirdChevronOffset = 102.0f;

    struct Parts {
        engine::GameObject* holder = nullptr;
        OffScreenIndicator* indicator = nullptr;
        BoxObjectPool* boxPool = nullptr;
        ArrowObjectPool* arrowPool = nullptr;
        /// Under a hidden "Indicator Templates" object of the canvas.
        engine::GameObject* boxTemplate = nullptr;
        engine::GameObject* arrowTemplate = nullptr;
    };

    /// Builds the holder "EnemyArrowHolder" over the whole of `canvas` (the UI root) with the
    /// indicator and pools of `boxes` and `arrows` widgets, and the two templates.
    static Parts Build(engine::Scene& scene, engine::GameObject& canvas, int boxes, int arrows);
    /// A box template as the last child of `parent`.
    static engine::GameObject& BuildBoxTemplate(engine::Scene& scene, engine::GameObject& parent);
    /// An arrow template as the last child of `parent`.
    static engine::GameObject& BuildArrowTemplate(engine::Scene& scene, engine::GameObject& parent);
};
