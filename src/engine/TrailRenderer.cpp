/*
 * Keeps the trail in a ring buffer: Lay appends at the end, while LateUpdate ages points and drops
 * expired ones from the head.
 */
#include "engine/TrailRenderer.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace engine {

// Copies the settings only; the new trail starts without points.
TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : Behaviour(o), time_(o.time_), minVertexDistance_(o.minVertexDistance_), emitting_(o.emitting_) {}

void TrailRenderer::SetEmitting(bool e) {
    if (e && !emitting_ && isActiveAndEnabled()) Lay(transform().position());
    emitting_ = e;
}

void TrailRenderer::Lay(const glm::vec3& p) {
    // When full, the oldest slot is reused: head 0 and count 64 become 1 and 63, and the point
    // lands in (1 + 63) % 64 = 0.
    if (count_ == kMaxPoints) {
        head_ = (head_ + 1) % kMaxPoints;
        --count_;
    }
    points_[(head_ + count_) % kMaxPoints] = Point{p, 0.0f};
    ++count_;
}

void TrailRenderer::OnEnable() {
    Clear();
    if (emitting_) Lay(transform().position());
}

void TrailRenderer::OnDisable() {
    Clear();
}

void TrailRenderer::LateUpdate() {
    const float dt = Component::time().deltaTime();
    for (std::size_t i = 0; i < count_; ++i) points_[(head_ + i) % kMaxPoints].age += dt;
    // Ages fall from head to newest, so the first young point ends the search.
    while (count_ > 0 && points_[head_].age > time_) {
        head_ = (head_ + 1) % kMaxPoints;
        --count_;
    }
    if (!emitting_) return;
    const glm::vec3 p = transform().position();
    if (count_ == 0) {
        Lay(p);
        return;
    }
    const Point& newest = points_[(head_ + count_ - 1) % kMaxPoints];
    if (glm::distance(newest.position, p) >= minVertexDistance_) Lay(p);
}

}  // namespace engine
