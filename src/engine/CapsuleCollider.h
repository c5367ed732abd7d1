#pragma once

#include "engine/Collider.h"

namespace engine {

/// An upright capsule around `center`: total `height` along y, caps of `radius`.
/// The world radius scales by the larger horizontal world scale, the height by the vertical one;
/// a height below twice the radius gives a sphere.
class CapsuleCollider final : public Behaviour<CapsuleCollider, Collider> {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, const glm::vec3& center = glm::vec3(0.0f));

    float radius() const { return radius_; }
    /// Negative values count as 0.
    void SetRadius(float radius) { radius_ = radius > 0.0f ? radius : 0.0f; }
    float height() const { return height_; }
    /// Negative values count as 0.
    void SetHeight(float height) { height_ = height > 0.0f ? height : 0.0f; }

    ColliderShape MakeShape(const glm::vec3& worldCenter, const glm::vec3& worldScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine
