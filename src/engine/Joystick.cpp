#include "engine/Joystick.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Joystick::SetInput(const glm::vec2& input) {
    if (!isActiveAndEnabled()) return;  // a hidden stick cannot be touched
    glm::vec2 v = std::isfinite(input.x) && std::isfinite(input.y) ? input : glm::vec2(0.0f);
    float length = glm::length(v);
    if (length > 1.0f) v /= length;
    if (length < deadZone_) v = glm::vec2(0.0f);
    input_ = v;
    pressed_ = true;
}

void Joystick::PointerUp() {
    input_ = glm::vec2(0.0f);
    pressed_ = false;
    onPointerUp_.Invoke();
}

void Joystick::SetDeadZone(float deadZone) {
    if (std::isfinite(deadZone)) deadZone_ = std::clamp(deadZone, 0.0f, 1.0f);
}

const OperationTable& Joystick::Operations() const {
    static const OperationTable table{Op<&Joystick::PointerUp>("PointerUp")};
    return table;
}

void Joystick::OnDisable() {
    // The finger cannot keep holding a stick that is no longer there.
    if (pressed_) PointerUp();
}

}  // namespace engine
