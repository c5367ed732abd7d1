/*
 * Places a tutorial hint, either once over a world object or by watching an enemy's indicator
 * until it moves. In the watching modes `OnEnable` copies the indicator's position, keeps it as
 * `previousPos` and starts `CheckPosition`, which copies the position again at each look and
 * compares. A moved arrow reveals the hint at once; a moved box first schedules `PositionBox`.
 * Disabling the hint withdraws both the watch and the scheduled call.
 */
#include "tutorial/TutorialPositioning.h"

#include <glm/geometric.hpp>
#include <string>

#include "enemy/EnemyMovement.h"
#include "engine/Camera.h"
#include "engine/CloneMap.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"
#include "engine/Runtime.h"

void TutorialPositioning::Awake() {
    children.reserve(static_cast<std::size_t>(gameObject().childCount()));
}

void TutorialPositioning::OnEnable() {
    if (!isArrow && !isBox) {
        PlaceOverWorldObject();
        return;
    }
    engine::RectTransform* indicator = nullptr;
    // With both flags set the arrow wins, here and in `CheckPosition`.
    if (isArrow)
        indicator = arrow = Indicator(1);
    else
        indicator = box = Indicator(0);
    engine::RectTransform* own = GetComponent<engine::RectTransform>();
    if (!indicator || !own) {
        if (!own)
            services().log().Write("TutorialPositioning on \"" + gameObject().name() +
                                   "\": the hint has no RectTransform, so it cannot be placed");
        return;
    }
    own->SetAnchoredPosition(indicator->anchoredPosition());
    // The starting point for `HasMoved`, taken after the copy so that the hint's own jump to the
    // indicator does not count as movement.
    previousPos = own->anchoredPosition();
    // Collected afresh at every enable: the hint may be shown more than once.
    children.clear();
    for (engine::GameObject* child : gameObject().children()) children.push_back(child);
    // A watch still running is ended first, so that two never move the same hint.
    StopCoroutine<&TutorialPositioning::CheckPosition>();
    StartCoroutine<&TutorialPositioning::CheckPosition>();
}

void TutorialPositioning::OnDisable() {
    StopCoroutine<&TutorialPositioning::CheckPosition>();
    CancelInvoke<&TutorialPositioning::PositionBox>();
}

engine::Routine TutorialPositioning::CheckPosition() {
    for (;;) {
        if (isArrow && arrow) {
            Follow(*arrow);
            if (HasMoved()) {
                Reveal();
                co_return;
            }
        } else if (!isArrow && isBox && box && box->gameObject().activeInHierarchy()) {
            // While the box is hidden its position is not looked at, and the watch just goes round
            // again.
            Follow(*box);
            if (HasMoved()) {
                // The watch ends here, so the hint stands still during the delay; `PositionBox`
                // copies the box's position once more to catch up.
                Invoke<&TutorialPositioning::PositionBox>(kBoxRevealDelay);
                co_return;
            }
        }
        co_await engine::WaitForSeconds(kWatchSeconds);
    }
}

void TutorialPositioning::PositionBox() {
    // Also callable as an operation, when `box` may be null; the hint is then revealed where it
    // stands.
    if (box) Follow(*box);
    Reveal();
    if (enemyMovement) enemyMovement->StopMoving();
    if (joystick) {
        // The stick is let go before its object is switched off, so that a held direction does not
        // steer on.
        joystick->PointerUp();
        joystick->gameObject().SetActive(false);
    }
}

engine::RectTransform* TutorialPositioning::Indicator(int index) {
    // Index 1 needs at least two children; with one, the arrow is reported missing and no watch
    // starts.
    if (!arrowHolder || arrowHolder->childCount() <= index) {
        services().log().Write("TutorialPositioning on \"" + gameObject().name() +
                               "\": arrowHolder needs the box as child 0 and the arrow as child 1");
        return nullptr;
    }
    engine::RectTransform* rect = arrowHolder->GetChild(index).GetComponent<engine::RectTransform>();
    if (!rect)
        services().log().Write("TutorialPositioning on \"" + gameObject().name() + "\": indicator child " +
                               std::to_string(index) + " of \"" + arrowHolder->name() +
                               "\" has no RectTransform");
    return rect;
}

void TutorialPositioning::Follow(const engine::RectTransform& indicator) {
    if (engine::RectTransform* own = GetComponent<engine::RectTransform>())
        own->SetAnchoredPosition(indicator.anchoredPosition());
}

bool TutorialPositioning::HasMoved() const {
    const engine::RectTransform* own = GetComponent<engine::RectTransform>();
    if (!own) return false;
    const glm::vec2 d = own->anchoredPosition() - previousPos;
    // Squared lengths are compared, which spares the root: the limit 1e-10 is a distance of
    // 0.00001, so a move of 0.001 (squared 1e-6) counts.
    return glm::dot(d, d) >= kSamePositionSquared;
}

void TutorialPositioning::Reveal() {
    // Works on the list gathered at enable, so a child added since then is not switched on.
    for (engine::GameObject* child : children) child->SetActive(true);
    if (engine::Image* image = GetComponent<engine::Image>()) image->SetColor(appearColor);
}

void TutorialPositioning::PlaceOverWorldObject() {
    if (!worldObject || !uiElement || !canvasRect) {
        services().log().Write("TutorialPositioning on \"" + gameObject().name() +
                               "\": world mode needs worldObject, uiElement and canvasRect");
        return;
    }
    const engine::Camera* camera = engine::Camera::main(runtime());
    if (!camera) {
        services().log().Write("TutorialPositioning on \"" + gameObject().name() +
                               "\": no main camera, so the hint stays where it is");
        return;
    }
    const glm::vec3 viewport = camera->WorldToViewportPoint(worldObject->transform().position());
    const glm::vec2 size = canvasRect->rect().size;
    // Viewport coordinates run from 0 to 1 across the view, and taking off half the size moves the
    // origin to the canvas centre. On an 800 by 600 canvas, (0.75, 0.5) becomes (200, 0).
    uiElement->SetAnchoredPosition(
        {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f});
}

const engine::OperationTable& TutorialPositioning::Operations() const {
    static const engine::OperationTable table{
        engine::Op<&TutorialPositioning::CheckPosition>("CheckPosition"),
        engine::Op<&TutorialPositioning::PositionBox>("PositionBox"),
    };
    return table;
}

void TutorialPositioning::OnCloned(const engine::CloneMap& map) {
    arrowHolder = map.Remap(arrowHolder);
    worldObject = map.Remap(worldObject);
    uiElement = map.Remap(uiElement);
    canvasRect = map.Remap(canvasRect);
    enemyMovement = map.Remap(enemyMovement);
    joystick = map.Remap(joystick);
    // The references found at enable are remapped as well, so that a clone made during a watch
    // does not depend on a new enable.
    arrow = map.Remap(arrow);
    box = map.Remap(box);
    map.RemapAll(children);
}
