/*
 * Turns a capsule's local sizes and the object's world scale into the shape used for contacts.
 */
#include "engine/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, const glm::vec3& center) {
    SetRadius(radius);
    SetHeight(height);
    SetCenter(center);
}

ColliderShape CapsuleCollider::MakeShape(const glm::vec3& worldCenter, const glm::vec3& worldScale) const {
    const float r = radius_ * std::max(std::abs(worldScale.x), std::abs(worldScale.z));
    const float h = height_ * std::abs(worldScale.y);
    // Half the height less one cap: height 2 and radius 0.5 give 0.5, while height 0.6 would give
    // -0.2 and becomes 0.
    return ColliderShape::Capsule(worldCenter, r, std::max(0.0f, h * 0.5f - r));
}

}  // namespace engine
