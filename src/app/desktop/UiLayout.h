#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Button;
class GameObject;
class Image;
class Joystick;
class RectTransform;
class Runtime;
class Scene;
class Text;
}  // namespace engine

namespace app {

/// One shown UI element of a frame: an object with a RectTransform and something to draw or
/// press. Positions are viewport pixels (from the picture's bottom-left corner, y up).
struct UiElement {
    engine::GameObject* object = nullptr;
    const engine::Image* image = nullptr;  // shown images only
    const engine::Text* text = nullptr;    // shown texts only
    engine::Button* button = nullptr;      // a running button on this object
    engine::Joystick* joystick = nullptr;  // a shown stick on this object
    /// The nearest running button or shown stick at this object or above it: what a tap on
    /// this element presses, and whose look (pressed, not interactable) it takes.
    engine::Button* ownerButton = nullptr;
    engine::Joystick* ownerJoystick = nullptr;
    /// The drawn rectangle: the element's rect with its Transform scale about the pivot.
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.0f};
    /// Counter-clockwise turn of the drawing about the pivot, radians (Transform rotation about z).
    float rotation = 0.0f;
    /// Viewport pixels per canvas unit of its canvas (for font sizes).
    float unitScale = 1.0f;

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

/// The UI of a frame, laid out for drawing and tapping.
///
/// Every root RectTransform is a canvas: its rectangle is scaled, keeping its shape, to fit the
/// viewport and centred in it (the scene gives the root the reference size of a 9:16 screen).
/// Elements come in drawing order: the loaded scene, then the objects kept across loads, each
/// depth first in hierarchy order, parents before children, so later elements lie on top.
class UiLayout {
public:
    /// What a point hits: the topmost element that takes taps (a button, a stick or an image
    /// that is not fully transparent; texts let taps through), resolved to the button or stick
    /// that owns it. An image owned by neither blocks the tap (a panel over the stick).
    struct Hit {
        enum class Kind { None, Blocked, Button, Joystick };
        Kind kind = Kind::None;
        engine::Button* button = nullptr;
        engine::Joystick* joystick = nullptr;
        const UiElement* element = nullptr;
    };

    /// Lays out the runtime's UI for a viewport of `viewportSize` pixels. Keeps its buffer, so
    /// a steady frame allocates nothing.
    void Collect(engine::Runtime& runtime, const glm::vec2& viewportSize);
    /// Adds one scene's UI after what is collected already (Collect starts over).
    void Append(engine::Scene& scene);
    void Clear(const glm::vec2& viewportSize);

    const std::vector<UiElement>& elements() const { return elements_; }
    const glm::vec2& viewportSize() const { return viewport_; }

    Hit HitTest(const glm::vec2& viewportPoint) const;
    /// The element of a shown stick or running button, or null (a stale pointer is never followed).
    const UiElement* Find(const engine::Joystick* joystick) const;
    const UiElement* Find(const engine::Button* button) const;
    /// The first shown stick, for the keys and a game controller.
    const UiElement* FirstJoystick() const;

private:
    struct Canvas {
        glm::vec2 offset{0.0f};
        float scale = 0.0f;
    };
    void Visit(engine::GameObject& object, const Canvas* canvas, engine::Button* ownerButton,
               engine::Joystick* ownerJoystick);

    std::vector<UiElement> elements_;
    glm::vec2 viewport_{1.0f};
};

}  // namespace app
