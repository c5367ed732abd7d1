#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Bounds.h"

namespace app {

/// One corner of a drawn triangle. Triangles are flat-shaded (each has its own three vertices
/// with the face's normal), which gives the low-poly look.
struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Index into the renderer's material list (0 = first material); past the end, the last.
    /// `kSkin` paints people's skin in one colour of its own, whatever the materials.
    float slot = 0.0f;
    static constexpr float kSkin = 4.0f;
    /// Brightness factor on the material colour, for seams and painted details.
    float shade = 1.0f;
};

/// A triangle list in the mesh's own space, built in code. Custom meshes (the game's raft
/// pieces, turrets, crew) are put together from the same pieces the engine's shapes use.
class MeshData {
public:
    std::vector<MeshVertex> vertices;

    std::size_t triangleCount() const { return vertices.size() / 3; }
    /// The box around every vertex; empty at the origin for an empty mesh.
    engine::Bounds bounds() const;

    /// A triangle with corners counter-clockwise seen from the side its normal points to.
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float slot = 0.0f,
                     float shade = 1.0f);
    /// A quad a-b-c-d, counter-clockwise seen from its front, as two triangles.
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 float slot = 0.0f, float shade = 1.0f);
    /// Appends `other` placed by `placement` (normals turned with it); `slot` >= 0 replaces the
    /// slots of the appended triangles.
    void Append(const MeshData& other, const glm::mat4& placement, float slot = -1.0f, float shade = 1.0f);

    // The engine's shapes, in its sizes, centred at the origin.
    /// 1 x 1 x 1.
    static MeshData Cube();
    /// Diameter 1; `segments` around (a multiple of 4) and `rings` from pole to pole (even).
    static MeshData Sphere(int segments = 12, int rings = 8);
    /// Diameter 1, height 2 along y.
    static MeshData Cylinder(int segments = 16);
    /// Diameter 1, height 2 along y: a body of height 1 between two half spheres.
    static MeshData Capsule(int segments = 12, int capRings = 3);
    /// 10 x 10 on the xz plane, facing +y, in `cells` x `cells` squares.
    static MeshData Plane(int cells = 1, float size = 10.0f);
    /// 1 x 1 on the xy plane, facing -z (toward a camera that looks along +z).
    static MeshData Quad();
};

}  // namespace app
