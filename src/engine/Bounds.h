/*
 * Stores a box as a centre and half extents, so overlap and containment are per-axis distance
 * tests, while growing and clamping go through the corners.
 */
#pragma once
#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned box in world space: a centre and half extents.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    // Corners (0,0,0) and (4,2,2) give centre (2,1,1) and extents (2,1,1). An mn above mx on some
    // axis gives a negative extent.
    static Bounds FromMinMax(const glm::vec3& mn, const glm::vec3& mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    bool Intersects(const Bounds& o) const {
        glm::vec3 d = glm::abs(center - o.center);
        glm::vec3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    bool Contains(const glm::vec3& p) const {
        glm::vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // A default box is the point at the origin, not an empty box, so growing one keeps the origin
    // inside.
    void Encapsulate(const glm::vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
    glm::vec3 ClosestPoint(const glm::vec3& p) const { return glm::clamp(p, min(), max()); }
};

}  // namespace engine
