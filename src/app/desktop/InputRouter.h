#pragma once
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "app/desktop/UiLayout.h"

namespace app {

/// The stick directions the keys give (WASD and the arrow keys).
enum class StickKey : std::uint8_t { Left, Right, Up, Down };

/// The stick input of the held direction keys: each axis -1, 0 or 1, a diagonal shortened to
/// length 1; opposite keys cancel.
glm::vec2 StickFromKeys(bool left, bool right, bool up, bool down);

/// Turns pointers (the mouse and each finger) and keys into presses of the UI model.
///
/// - A pointer pressed on a button shows it pressed while it stays over it; lifted over the
///   same button it clicks it (Button::Click, which does nothing when not interactable).
///   Pressed on a panel image that belongs to no button or stick, it does nothing.
/// - A pointer pressed in a stick's area holds the stick: a small stick (at most three stick
///   radii across) is centred on its own rectangle, a larger area puts the stick's centre where
///   the finger went down. The input is the finger's offset from the centre over the radius
///   (the engine holds it within the unit circle); lifting the finger calls PointerUp.
/// - The direction keys, or a game controller's stick, hold the first shown stick while no
///   pointer holds it, and release it (PointerUp) when let go.
/// Holds on a button or stick that is no longer shown are dropped without touching it, so a
/// scene change in the middle of a press is harmless. Points are viewport pixels.
class InputRouter {
public:
    static constexpr std::int64_t kMouse = -1;
    static constexpr std::size_t kMaxPointers = 10;
    /// The largest stick radius, as a share of the viewport's width.
    static constexpr float kStickRadiusShare = 0.13f;

    void PointerDown(std::int64_t pointer, const glm::vec2& p, const UiLayout& ui);
    void PointerMove(std::int64_t pointer, const glm::vec2& p, const UiLayout& ui);
    void PointerUp(std::int64_t pointer, const glm::vec2& p, const UiLayout& ui);
    void SetKey(StickKey key, bool down);
    /// A game controller's stick, each axis -1..1 (y up); inputs inside a small dead zone are rest.
    void SetPadStick(const glm::vec2& stick);

    /// Once a frame, after the events: drops holds on what is no longer shown and drives the
    /// stick from the keys or the controller.
    void Update(const UiLayout& ui);
    /// Lets go of everything (the window lost focus): sticks get their PointerUp, buttons no click.
    void ReleaseAll(const UiLayout& ui);

    /// The stick's radius in viewport pixels for its element.
    static float StickRadius(const UiElement& stick, const glm::vec2& viewportSize);
    /// Where the stick's base is drawn: where the pointer put it while held, else its rect's centre.
    glm::vec2 StickCentre(const UiElement& stick) const;
    /// Held by a pointer and that pointer is over it now.
    bool IsPressed(const engine::Button* button) const;
    /// Keys or a controller hold a stick.
    bool keysHoldStick() const { return keyStick_ != nullptr; }

private:
    struct Hold {
        bool used = false;
        std::int64_t pointer = 0;
        engine::Button* button = nullptr;
        engine::Joystick* joystick = nullptr;
        bool over = false;
        glm::vec2 centre{0.0f};
        float radius = 1.0f;
    };
    Hold* Find(std::int64_t pointer);
    const Hold* HoldOf(const engine::Joystick* joystick) const;
    void Drive(Hold& h, const glm::vec2& p) const;
    glm::vec2 KeyInput() const;

    std::array<Hold, kMaxPointers> holds_{};
    std::array<bool, 4> keys_{};
    glm::vec2 pad_{0.0f};
    engine::Joystick* keyStick_ = nullptr;
};

}  // namespace app
