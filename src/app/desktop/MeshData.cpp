/*
 * Builds triangle lists in code: the basic shapes, and the means to place one mesh inside another.
 * The shapes come down to AddQuad and AddTriangle, where corner order alone decides the normal, so
 * the winding written in each shape is what makes it face outward. The round shapes share Band,
 * Disc and SphereRings, which step round the y axis through Around. Triangles do not share
 * vertices, so each run of three in the list is one flat face.
 */
#include "app/desktop/MeshData.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace app {

engine::Bounds MeshData::bounds() const {
    if (vertices.empty()) return {};
    // Starts from a real vertex, not from zero, so a mesh that lies away from the origin does not
    // get a box stretched to reach it.
    glm::vec3 mn = vertices.front().position, mx = mn;
    for (const MeshVertex& v : vertices) {
        mn = glm::min(mn, v.position);
        mx = glm::max(mx, v.position);
    }
    return engine::Bounds::FromMinMax(mn, mx);
}

void MeshData::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, float slot,
                           float shade) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A triangle without area has no direction to normalise; it gets an upward normal instead of a
    // division by zero, and is still added.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    vertices.push_back({a, n, slot, shade});
    vertices.push_back({b, n, slot, shade});
    vertices.push_back({c, n, slot, shade});
}

void MeshData::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       float slot, float shade) {
    // Both halves keep the diagonal a-c and the quad's winding; each works out its own normal, so
    // a quad that is not flat shows a crease there.
    AddTriangle(a, b, c, slot, shade);
    AddTriangle(a, c, d, slot, shade);
}

void MeshData::Append(const MeshData& other, const glm::mat4& placement, float slot, float shade) {
    // The inverse transpose keeps normals square to their faces under uneven scale: with x scaled
    // by 2, the direction (1, 1, 0) becomes (0.5, 1, 0) before it is normalised. The placement
    // must therefore be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
    vertices.reserve(vertices.size() + other.vertices.size());
    for (const MeshVertex& v : other.vertices) {
        MeshVertex out = v;
        out.position = glm::vec3(placement * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        const float len = glm::length(n);
        out.normal = len > 1e-12f ? n / len : v.normal;
        if (slot >= 0.0f) out.slot = slot;
        // Shades multiply, so a part at 0.8 appended with 0.5 ends at 0.4 and keeps its painted
        // contrasts.
        out.shade = v.shade * shade;
        vertices.push_back(out);
    }
}

MeshData MeshData::Cube() {
    MeshData m;
    const float h = 0.5f;
    // Each face counter-clockwise seen from outside.
    m.AddQuad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // +x
    m.AddQuad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // -x
    m.AddQuad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // +y
    m.AddQuad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // -y
    m.AddQuad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // +z
    m.AddQuad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // -z
    return m;
}

namespace {

// A point on a circle of `radius` at height `y`, `k` steps of `segments` around from +x,
// turning from +x toward +z.
glm::vec3 Around(int k, int segments, float radius, float y) {
    const float a = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(segments);
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

// A band of quads between two circles (lower, upper), or triangles where a radius is 0.
void Band(MeshData& m, int segments, float r0, float y0, float r1, float y1) {
    for (int k = 0; k < segments; ++k) {
        // Step k + 1 reaches `segments` on the last turn, a full circle, which closes the band on
        // its first edge.
        const glm::vec3 a = Around(k, segments, r0, y0), b = Around(k + 1, segments, r0, y0);
        const glm::vec3 c = Around(k + 1, segments, r1, y1), d = Around(k, segments, r1, y1);
        // Seen from outside, going from +x toward +z runs clockwise, so the order is a, d, c, b.
        if (r0 <= 0.0f)
            m.AddTriangle(a, d, c);
        else if (r1 <= 0.0f)
            m.AddTriangle(a, d, b);
        else
            m.AddQuad(a, d, c, b);
    }
}

// A flat disc at height `y` facing up (+1) or down (-1).
void Disc(MeshData& m, int segments, float radius, float y, float facing) {
    const glm::vec3 centre{0.0f, y, 0.0f};
    for (int k = 0; k < segments; ++k) {
        const glm::vec3 a = Around(k, segments, radius, y), b = Around(k + 1, segments, radius, y);
        // With +x to +z as the turning direction, centre, b, a gives a normal along +y; swapping
        // the last two turns it down.
        if (facing > 0)
            m.AddTriangle(centre, b, a);
        else
            m.AddTriangle(centre, a, b);
    }
}

// Rings of a sphere of `radius` around `centreY`, from polar angle `from` to `to` (0 = top).
void SphereRings(MeshData& m, int segments, int rings, float radius, float centreY, float from, float to) {
    for (int i = 0; i < rings; ++i) {
        const float t0 = from + (to - from) * static_cast<float>(i) / static_cast<float>(rings);
        const float t1 = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(rings);
        // Lower circle first: t1 is further from the top pole.
        const float r0 = radius * std::sin(t1), y0 = centreY + radius * std::cos(t1);
        const float r1 = radius * std::sin(t0), y1 = centreY + radius * std::cos(t0);
        // The sine of a float pi is not exactly 0, so tiny radii are snapped to 0; the pole then
        // sits on the axis and Band makes single triangles there.
        Band(m, segments, std::abs(r0) < 1e-6f ? 0.0f : r0, y0, std::abs(r1) < 1e-6f ? 0.0f : r1, y1);
    }
}

}  // namespace

MeshData MeshData::Sphere(int segments, int rings) {
    // Integer division rounds down to a multiple of 4 (14 becomes 12), which puts corners on both
    // the x and z axes so the shape reaches its full diameter there.
    segments = std::max(4, segments / 4 * 4);
    // An even count puts one circle on the equator, where the radius is the full 0.5.
    rings = std::max(2, rings / 2 * 2);
    MeshData m;
    SphereRings(m, segments, rings, 0.5f, 0.0f, 0.0f, glm::pi<float>());
    return m;
}

MeshData MeshData::Cylinder(int segments) {
    segments = std::max(4, segments / 4 * 4);
    MeshData m;
    Band(m, segments, 0.5f, -1.0f, 0.5f, 1.0f);
    Disc(m, segments, 0.5f, 1.0f, 1.0f);
    Disc(m, segments, 0.5f, -1.0f, -1.0f);
    return m;
}

MeshData MeshData::Capsule(int segments, int capRings) {
    segments = std::max(4, segments / 4 * 4);
    capRings = std::max(1, capRings);
    MeshData m;
    Band(m, segments, 0.5f, -0.5f, 0.5f, 0.5f);
    // Each cap starts or ends at polar angle half pi, where its circle has the body's radius and
    // height, so the seams meet at y = 0.5 and y = -0.5.
    SphereRings(m, segments, capRings, 0.5f, 0.5f, 0.0f, glm::half_pi<float>());
    SphereRings(m, segments, capRings, 0.5f, -0.5f, glm::half_pi<float>(), glm::pi<float>());
    return m;
}

MeshData MeshData::Plane(int cells, float size) {
    cells = std::max(1, cells);
    MeshData m;
    // Two triangles of three vertices per cell: 40 cells a side make 9600 vertices.
    m.vertices.reserve(static_cast<std::size_t>(cells) * cells * 6);
    const float step = size / static_cast<float>(cells), start = -size * 0.5f;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const float x0 = start + step * i, x1 = x0 + step;
            const float z0 = start + step * j, z1 = z0 + step;
            m.AddQuad({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0});
        }
    return m;
}

MeshData MeshData::Quad() {
    MeshData m;
    m.AddQuad({-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f});
    return m;
}

}  // namespace app
