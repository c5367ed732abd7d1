/*
 * Turns a local size into a world box, dropping signs so that a mirrored scale still gives
 * non-negative extents.
 */
#include "engine/BoxCollider.h"

namespace engine {

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center) : size_(glm::abs(size)) {
    SetCenter(center);
}

ColliderShape BoxCollider::MakeShape(const glm::vec3& worldCenter, const glm::vec3& worldScale) const {
    return ColliderShape::Box({worldCenter, glm::abs(size_ * worldScale) * 0.5f});
}

}  // namespace engine
