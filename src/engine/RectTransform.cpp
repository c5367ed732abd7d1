/*
 * Computes rectangles on demand by recursion: canvasRect asks AnchorBox, which asks the parent's
 * canvasRect up to the root, so nothing is cached and an ancestor's change shows at the next call.
 */
#include "engine/RectTransform.h"

#include "engine/GameObject.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (RectTransform* r = o->GetComponent<RectTransform>()) return r;
    return nullptr;
}

RectTransform::Rect RectTransform::AnchorBox() const {
    const RectTransform* p = parentRect();
    Rect parent = p ? p->canvasRect() : Rect{};
    return {parent.min + parent.size * anchorMin_, parent.size * (anchorMax_ - anchorMin_)};
}

RectTransform::Rect RectTransform::rect() const {
    glm::vec2 size = AnchorBox().size + sizeDelta_;
    return {-size * pivot_, size};
}

RectTransform::Rect RectTransform::canvasRect() const {
    Rect box = AnchorBox();
    glm::vec2 size = box.size + sizeDelta_;
    // On one axis, a box from 0 to 200 with sizeDelta -150, pivot 0.5 and anchoredPosition 10
    // gives size 50, pivot at 110 and min at 85.
    glm::vec2 pivotAt = box.min + box.size * pivot_ + anchoredPosition_;
    return {pivotAt - size * pivot_, size};
}

glm::vec2 RectTransform::canvasPosition() const {
    Rect box = AnchorBox();
    return box.min + box.size * pivot_ + anchoredPosition_;
}

void RectTransform::SetCanvasPosition(const glm::vec2& p) {
    Rect box = AnchorBox();
    anchoredPosition_ = p - (box.min + box.size * pivot_);
}

}  // namespace engine
