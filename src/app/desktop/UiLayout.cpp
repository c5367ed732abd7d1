/*
 * Flattens the object trees of the active and the persistent scene into one list of elements in
 * viewport pixels, then answers which of them lies under a point. Visit walks down each tree and
 * hands its canvas and the nearest button or stick to the children. HitTest and Find return
 * pointers into that list, so they hold only until the next Clear, Collect or Append. The elements
 * point at live scene objects and must not outlast them.
 */
#include "app/desktop/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace app {

void UiLayout::Clear(const glm::vec2& viewportSize) {
    elements_.clear();
    // A window of zero size counts as 1 by 1 pixel, so a canvas with a real size still gets a
    // scale above zero.
    viewport_ = glm::max(viewportSize, glm::vec2(1.0f));
}

void UiLayout::Collect(engine::Runtime& runtime, const glm::vec2& viewportSize) {
    Clear(viewportSize);
    Append(runtime.activeScene());
    Append(runtime.persistentScene());
}

void UiLayout::Append(engine::Scene& scene) {
    for (engine::GameObject* root : scene.roots()) Visit(*root, nullptr, nullptr, nullptr);
}

void UiLayout::Visit(engine::GameObject& object, const Canvas* canvas, engine::Button* ownerButton,
                     engine::Joystick* ownerJoystick) {
    // Returning before the child loop hides everything below an inactive object too.
    if (!object.activeInHierarchy()) return;
    Canvas own;
    auto* rt = object.GetComponent<engine::RectTransform>();
    if (rt && !canvas) {
        // A root element: its rectangle fills the viewport, keeping its shape.
        const engine::RectTransform::Rect r = rt->canvasRect();
        if (r.size.x > 0.0f && r.size.y > 0.0f) {
            // The smaller ratio makes the whole canvas fit. A 1080 x 1920 canvas in a 1920 x 1080
            // viewport gets min(1.78, 0.5625) = 0.5625 and is 607.5 pixels wide; with r.min at
            // zero, offset.x is (1920 - 607.5) / 2 = 656.25.
            own.scale = std::min(viewport_.x / r.size.x, viewport_.y / r.size.y);
            own.offset = (viewport_ - r.size * own.scale) * 0.5f - r.min * own.scale;
        }
        // Set even for an empty rectangle: the scale then stays 0, which skips the elements below
        // instead of letting them become canvases of their own. `own` lives on this stack frame,
        // which outlasts the visits to the children.
        canvas = &own;
    }

    UiElement e;
    if (rt && canvas->scale > 0.0f) {
        auto shown = [](const engine::Component* c) { return c && c->isActiveAndEnabled(); };
        auto* image = object.GetComponent<engine::Image>();
        auto* text = object.GetComponent<engine::Text>();
        auto* button = object.GetComponent<engine::Button>();
        auto* joystick = object.GetComponent<engine::Joystick>();
        if (shown(button)) {
            // Taking over as owner clears the other kind, so an element never has both. If one
            // object carries a button and a stick, the stick wins because it is tested second.
            ownerButton = button;
            ownerJoystick = nullptr;
            e.button = button;
        }
        if (shown(joystick)) {
            ownerJoystick = joystick;
            ownerButton = nullptr;
            e.joystick = joystick;
        }
        if (shown(image)) e.image = image;
        if (shown(text)) e.text = text;
        if (e.image || e.text || e.button || e.joystick) {
            const engine::RectTransform::Rect r = rt->canvasRect();
            const glm::vec2 pivotCanvas = rt->canvasPosition();
            const glm::vec3 scale = object.transform().lossyScale();
            const glm::vec2 s{std::abs(scale.x), std::abs(scale.y)};
            e.object = &object;
            e.ownerButton = ownerButton;
            e.ownerJoystick = ownerJoystick;
            e.unitScale = canvas->scale;
            e.pivot = canvas->offset + pivotCanvas * canvas->scale;
            // Scales the corner about the pivot: with the pivot at x = 100, a left edge at 80 and
            // a scale of 0.5, the edge moves to 90. The absolute scale keeps the size from turning
            // negative on a mirrored object.
            e.min = e.pivot + (canvas->offset + r.min * canvas->scale - e.pivot) * s;
            e.size = r.size * canvas->scale * s;
            e.rotation = glm::radians(object.transform().eulerAngles().z);
            elements_.push_back(e);
        }
    }
    // The owners are passed by value, so a button found here reaches its descendants but not its
    // siblings.
    for (engine::GameObject* child : object.children()) Visit(*child, canvas, ownerButton, ownerJoystick);
}

UiLayout::Hit UiLayout::HitTest(const glm::vec2& p) const {
    // Backwards through the drawing order, so the first match is the one seen on top.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const UiElement& e = *it;
        const bool takesTaps =
            e.button || e.joystick || (e.image && e.image->raycastTarget() && e.image->color().a > 0.001f);
        if (!takesTaps || !e.Contains(p)) continue;
        Hit hit;
        hit.element = &e;
        // The owner is reported, not the element hit, so a tap on an icon presses the button under
        // it. Whether the button is interactable is not asked here: a disabled one still keeps the
        // tap from what lies below.
        if (e.ownerButton) {
            hit.kind = Hit::Kind::Button;
            hit.button = e.ownerButton;
        } else if (e.ownerJoystick) {
            hit.kind = Hit::Kind::Joystick;
            hit.joystick = e.ownerJoystick;
        } else {
            hit.kind = Hit::Kind::Blocked;
        }
        return hit;
    }
    return {};
}

const UiElement* UiLayout::Find(const engine::Joystick* joystick) const {
    // Elements without a stick hold null, so a null argument would otherwise match the first of
    // them.
    if (!joystick) return nullptr;
    for (const UiElement& e : elements_)
        if (e.joystick == joystick) return &e;
    return nullptr;
}

const UiElement* UiLayout::Find(const engine::Button* button) const {
    if (!button) return nullptr;
    for (const UiElement& e : elements_)
        if (e.button == button) return &e;
    return nullptr;
}

const UiElement* UiLayout::FirstJoystick() const {
    for (const UiElement& e : elements_)
        if (e.joystick) return &e;
    return nullptr;
}

}  // namespace app
