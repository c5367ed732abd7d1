#pragma once
#include <glm/glm.hpp>

#include "engine/Collider.h"

namespace engine {

/// An axis-aligned box of `size` (local units, scaled by the object's world scale) around `center`.
class BoxCollider final : public Behaviour<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));

    const glm::vec3& size() const { return size_; }
    /// Negative components are taken as their magnitude.
    void SetSize(const glm::vec3& size) { size_ = glm::abs(size); }

    ColliderShape MakeShape(const glm::vec3& worldCenter, const glm::vec3& worldScale) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
