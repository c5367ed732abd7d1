#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/Bounds.h"

namespace engine {

/// The world shape of a collider at one moment: an axis-aligned box, or an upright capsule
/// (a vertical core segment swept by a radius). A plain value; it does not follow the object.
struct ColliderShape {
    enum class Kind : std::uint8_t { Box, Capsule };

    Kind kind = Kind::Box;
    /// The world box around the shape; for a box shape, the box itself.
    Bounds bounds;
    /// Capsule only: world centre, radius and half the length of the core segment (world units).
    glm::vec3 center{0.0f};
    float radius = 0.0f;
    float halfSegment = 0.0f;

    static ColliderShape Box(const Bounds& b);
    static ColliderShape Capsule(const glm::vec3& center, float radius, float halfSegment);

    /// Exact test; touching counts as overlapping. Box-box compares boxes, capsule-box measures
    /// the core segment's distance to the box, capsule-capsule the distance between segments.
    bool Overlaps(const ColliderShape& other) const;
    /// For two shapes in contact: the unit world vector from `other` toward this shape, the way
    /// this shape would be pushed out. Between closest points where the shapes' cores are apart,
    /// else along the axis of least overlap of their boxes.
    glm::vec3 SeparationNormal(const ColliderShape& other) const;
    /// A world point of the contact: the centre of the overlap of the two boxes.
    glm::vec3 ContactPoint(const ColliderShape& other) const;
    /// Moves the shape by a world offset.
    void Translate(const glm::vec3& delta);
};

}  // namespace engine
