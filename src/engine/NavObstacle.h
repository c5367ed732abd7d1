#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/Bounds.h"

namespace engine {

/// A solid area of the water (an island, a rock) as the navigation mesh sees it: a footprint
/// on the xz plane. Agents keep the build's agent radius away from it.
struct NavObstacle {
    enum class Shape : std::uint8_t { Box, Circle, Polygon };

    Shape shape = Shape::Box;
    /// Box and circle: the centre (x, z).
    glm::vec2 center{0.0f};
    /// Box: half its size along x and z; the box is axis-aligned.
    glm::vec2 halfExtents{0.0f};
    /// Circle: its radius.
    float radius = 0.0f;
    /// Polygon: the outline (x, z) in either winding; any simple polygon, convex or not.
    std::vector<glm::vec2> points;

    static NavObstacle Box(glm::vec2 center, glm::vec2 halfExtents) {
        NavObstacle o;
        o.shape = Shape::Box;
        o.center = center;
        o.halfExtents = glm::abs(halfExtents);
        return o;
    }
    /// The xz footprint of a world box, such as an island's collider or renderer bounds.
    static NavObstacle Box(const Bounds& world) {
        return Box({world.center.x, world.center.z}, {world.extents.x, world.extents.z});
    }
    static NavObstacle Circle(glm::vec2 center, float radius) {
        NavObstacle o;
        o.shape = Shape::Circle;
        o.center = center;
        o.radius = radius < 0.0f ? -radius : radius;
        return o;
    }
    static NavObstacle Polygon(std::vector<glm::vec2> outline) {
        NavObstacle o;
        o.shape = Shape::Polygon;
        o.points = std::move(outline);
        return o;
    }

    /// Whether the point (x, z) lies inside the footprint (edges count as inside).
    bool Contains(glm::vec2 p) const {
        switch (shape) {
            case Shape::Box: {
                const glm::vec2 d = glm::abs(p - center);
                return d.x <= halfExtents.x && d.y <= halfExtents.y;
            }
            case Shape::Circle: {
                const glm::vec2 d = p - center;
                return glm::dot(d, d) <= radius * radius;
            }
            case Shape::Polygon: {
                // Crossing count: works for concave outlines too.
                bool inside = false;
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const glm::vec2& a = points[i];
                    const glm::vec2& b = points[j];
                    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                        inside = !inside;
                }
                return inside;
            }
        }
        return false;
    }
};

}  // namespace engine
