#pragma once
#include <span>

#include <glm/glm.hpp>

#include "app/desktop/MeshData.h"
#include "engine/Bounds.h"

namespace app {

/// Which material a piece is drawn in (`slot`) and how much darker (below 1) or lighter.
struct MeshPaint {
    float slot = 0.0f;
    float shade = 1.0f;
};

/// The pieces the game's meshes are put together from, each added to a mesh in place: boxes,
/// round bars between two points, cones, balls, rings. Every piece is flat-shaded and closed,
/// with its faces looking outward; `slot` picks the renderer's material, `shade` darkens
/// (below 1) or lightens it.
class MeshShapes {
public:
    using Paint = MeshPaint;

    /// An axis-aligned box from `min` to `max`.
    static void Box(MeshData& m, const glm::vec3& min, const glm::vec3& max, Paint paint = {});
    /// A box of `size` centred at the origin, placed by `placement`.
    static void Block(MeshData& m, const glm::mat4& placement, const glm::vec3& size, Paint paint = {});
    /// A round bar (a prism of `sides` sides) of `radius` from `a` to `b`, with closed ends.
    static void Bar(MeshData& m, const glm::vec3& a, const glm::vec3& b, float radius, int sides,
                    Paint paint = {});
    /// A bar whose radius goes from `ra` at `a` to `rb` at `b` (0 at either end makes a cone).
    static void Taper(MeshData& m, const glm::vec3& a, const glm::vec3& b, float ra, float rb, int sides,
                      Paint paint = {});
    /// A ball of `radii` (an ellipsoid) around `centre`.
    static void Ball(MeshData& m, const glm::vec3& centre, const glm::vec3& radii, int segments, int rings,
                     Paint paint = {});
    /// The upper half of a ball of `radii` around `centre`, closed by a flat floor.
    static void Dome(MeshData& m, const glm::vec3& centre, const glm::vec3& radii, int segments, int rings,
                     Paint paint = {});
    /// A convex outline in the zy plane (`outline[i]` = (z, y), in order around it) pushed out
    /// along x from `x0` to `x1`.
    static void Extrude(MeshData& m, std::span<const glm::vec2> outline, float x0, float x1,
                        Paint paint = {});
    /// A ring around the y axis at height `y`: `radius` to the middle of its round tube of `tube`.
    /// `paints` (if not null) gives each of the `segments` steps around its paint.
    static void Ring(MeshData& m, float y, float radius, float tube, int segments, int sides,
                     Paint paint = {}, const Paint* paints = nullptr);
    /// A flat band on the xz plane at height `y` from radius `r0` to `r1`, from angle `a0` to `a1`
    /// (radians from +x toward +z) in `steps`, `thickness` high (top at y).
    static void Arc(MeshData& m, float y, float r0, float r1, float a0, float a1, int steps, float thickness,
                    Paint paint = {});

    /// The map that moves and stretches the box `from` onto `to` (each axis on its own).
    static glm::mat4 MapBox(const engine::Bounds& from, const engine::Bounds& to);
    /// A placement: translation, then rotation (degrees about x, y, z in that order), then scale.
    static glm::mat4 At(const glm::vec3& position, const glm::vec3& degrees = glm::vec3(0.0f),
                        const glm::vec3& scale = glm::vec3(1.0f));
};

}  // namespace app
