/*
 * Binds each pressed pointer to a button or a stick in a fixed table of holds, and follows that
 * binding through move and lift. Keys and the controller are only stored when they change; Update
 * turns them into stick input. A stick is driven either by a pointer hold or by keyStick_, not
 * both. Stored button and stick pointers may outlive a scene, so each is looked up in the current
 * layout before it is called.
 */
#include "app/desktop/InputRouter.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Joystick.h"

namespace app {

glm::vec2 StickFromKeys(bool left, bool right, bool up, bool down) {
    glm::vec2 v{(right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f), (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f)};
    const float len = glm::length(v);
    // Right and up give (1, 1), shortened to about (0.71, 0.71). The test also keeps a zero vector
    // from being divided by its length.
    return len > 1.0f ? v / len : v;
}

// On a viewport 1000 wide the cap is 130, so a 500 by 600 area gets 130 and a 200 by 200 one gets
// 100. The floor of 1 keeps Drive from dividing by zero.
float InputRouter::StickRadius(const UiElement& stick, const glm::vec2& viewportSize) {
    const float half = 0.5f * std::min(stick.size.x, stick.size.y);
    return std::max(1.0f, std::min(half, kStickRadiusShare * viewportSize.x));
}

InputRouter::Hold* InputRouter::Find(std::int64_t pointer) {
    for (Hold& h : holds_)
        if (h.used && h.pointer == pointer) return &h;
    return nullptr;
}

const InputRouter::Hold* InputRouter::HoldOf(const engine::Joystick* joystick) const {
    for (const Hold& h : holds_)
        if (h.used && h.joystick && h.joystick == joystick) return &h;
    return nullptr;
}

void InputRouter::Drive(Hold& h, const glm::vec2& p) const {
    h.joystick->SetInput((p - h.centre) / h.radius);
}

void InputRouter::PointerDown(std::int64_t pointer, const glm::vec2& p, const UiLayout& ui) {
    if (Find(pointer)) return;  // a second down without an up: keep the first hold
    const UiLayout::Hit hit = ui.HitTest(p);
    if (hit.kind != UiLayout::Hit::Kind::Button && hit.kind != UiLayout::Hit::Kind::Joystick) return;
    if (hit.joystick && HoldOf(hit.joystick)) return;  // one finger per stick
    Hold* slot = nullptr;
    for (Hold& h : holds_)
        if (!h.used) {
            slot = &h;
            break;
        }
    // With every slot taken the press is ignored, and its later moves and lift find no hold.
    if (!slot) return;
    *slot = Hold{};
    slot->used = true;
    slot->pointer = pointer;
    if (hit.button) {
        slot->button = hit.button;
        slot->over = true;
        return;
    }
    const UiElement* stick = ui.Find(hit.joystick);
    if (!stick) {
        slot->used = false;
        return;
    }
    // A finger takes the stick from the keys.
    if (keyStick_ == hit.joystick) keyStick_ = nullptr;
    slot->joystick = hit.joystick;
    slot->radius = StickRadius(*stick, ui.viewportSize());
    // With radius 130, an area whose shorter side exceeds 390 floats. Its first input is then
    // zero, because the centre is the press point itself.
    const bool floating = std::min(stick->size.x, stick->size.y) > 3.0f * slot->radius;
    slot->centre = floating ? p : stick->center();
    slot->over = true;
    Drive(*slot, p);
}

void InputRouter::PointerMove(std::int64_t pointer, const glm::vec2& p, const UiLayout& ui) {
    Hold* h = Find(pointer);
    if (!h) return;
    if (h->button) {
        if (!ui.Find(h->button)) {
            h->used = false;
            return;
        }
        const UiLayout::Hit hit = ui.HitTest(p);
        // Sliding off keeps the hold, so sliding back shows the button pressed again.
        h->over = hit.button == h->button;
    } else if (h->joystick) {
        if (!ui.Find(h->joystick)) {
            h->used = false;
            return;
        }
        Drive(*h, p);
    }
}

void InputRouter::PointerUp(std::int64_t pointer, const glm::vec2& p, const UiLayout& ui) {
    Hold* h = Find(pointer);
    if (!h) return;
    // Clears only the flag, so the slot's button and stick can still be read below.
    h->used = false;
    if (h->button) {
        if (ui.Find(h->button) && ui.HitTest(p).button == h->button) h->button->Click();
    } else if (h->joystick) {
        // A stick hidden meanwhile released itself; a shown one hears the finger lift.
        if (ui.Find(h->joystick)) h->joystick->PointerUp();
    }
}

void InputRouter::SetKey(StickKey key, bool down) {
    // The enum's order is the argument order KeyInput passes to StickFromKeys; change them
    // together.
    keys_[static_cast<std::size_t>(key)] = down;
}

void InputRouter::SetPadStick(const glm::vec2& stick) {
    // Inputs past the dead zone are not rescaled: (0.2, 0.1) passes unchanged, while (0.1, 0.1)
    // becomes rest.
    pad_ = glm::length(stick) < 0.2f ? glm::vec2(0.0f) : stick;
}

glm::vec2 InputRouter::KeyInput() const {
    const glm::vec2 keys = StickFromKeys(keys_[0], keys_[1], keys_[2], keys_[3]);
    // Keys win over the controller, but opposite keys that cancel to zero let it through.
    return keys != glm::vec2(0.0f) ? keys : pad_;
}

void InputRouter::Update(const UiLayout& ui) {
    for (Hold& h : holds_) {
        if (!h.used) continue;
        if ((h.button && !ui.Find(h.button)) || (h.joystick && !ui.Find(h.joystick))) h.used = false;
    }
    if (keyStick_ && !ui.Find(keyStick_)) keyStick_ = nullptr;  // hidden: it let go by itself

    const glm::vec2 input = KeyInput();
    if (input != glm::vec2(0.0f)) {
        if (!keyStick_) {
            const UiElement* stick = ui.FirstJoystick();
            // While a finger holds the first stick the keys wait. They stay stored, so the first
            // Update after the finger lifts takes the stick.
            if (stick && !HoldOf(stick->joystick)) keyStick_ = stick->joystick;
        }
        if (keyStick_) keyStick_->SetInput(input);
    } else if (keyStick_) {
        keyStick_->PointerUp();
        keyStick_ = nullptr;
    }
}

void InputRouter::ReleaseAll(const UiLayout& ui) {
    for (Hold& h : holds_) {
        if (!h.used) continue;
        h.used = false;
        if (h.joystick && ui.Find(h.joystick)) h.joystick->PointerUp();
    }
    // Without this the next Update would seize a stick again from keys whose release was not
    // heard.
    keys_ = {};
    pad_ = glm::vec2(0.0f);
    if (keyStick_ && ui.Find(keyStick_)) keyStick_->PointerUp();
    keyStick_ = nullptr;
}

glm::vec2 InputRouter::StickCentre(const UiElement& stick) const {
    if (const Hold* h = HoldOf(stick.joystick)) return h->centre;
    return stick.center();
}

bool InputRouter::IsPressed(const engine::Button* button) const {
    for (const Hold& h : holds_)
        if (h.used && h.button == button && h.over) return true;
    return false;
}

}  // namespace app
