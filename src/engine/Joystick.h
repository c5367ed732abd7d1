#pragma once
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/UiEvent.h"

namespace engine {

/// The on-screen stick. Its input is a point in the unit circle: x is the horizontal axis,
/// y the vertical one, each in -1..1, (0, 0) at rest.
///
/// The front end (and the autopilot and tests) feed it with SetInput while a finger holds it,
/// and end the hold with PointerUp. A hidden stick (disabled, or its object inactive) takes no
/// input, and hiding it while held releases it, as lifting the finger would.
class Joystick : public Behaviour<Joystick> {
public:
    Joystick() = default;
    /// Copies keep the dead zone and the operation listeners; a copy starts at rest.
    Joystick(const Joystick& o)
        : Behaviour<Joystick>(o), deadZone_(o.deadZone_), onPointerUp_(o.onPointerUp_) {}

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    glm::vec2 Direction() const { return input_; }
    /// Held by a finger since the last SetInput and not released since.
    bool isPressed() const { return pressed_; }

    /// Sets the input, held within the unit circle; inputs shorter than the dead zone read as
    /// rest, and a value that is not a number as rest. Ignored while the stick is hidden.
    void SetInput(const glm::vec2& input);
    /// Ends the hold: input back to rest, then the pointer-up listeners. Works while hidden too.
    void PointerUp();
    UiEvent& onPointerUp() { return onPointerUp_; }

    /// Inputs shorter than this (0..1) read as rest; 0 by default.
    float deadZone() const { return deadZone_; }
    void SetDeadZone(float deadZone);

    /// "PointerUp".
    const OperationTable& Operations() const override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override { onPointerUp_.Remap(map); }

private:
    glm::vec2 input_{0.0f};
    bool pressed_ = false;
    float deadZone_ = 0.0f;
    UiEvent onPointerUp_;
};

}  // namespace engine
