/*
 * Adds solid pieces to a mesh and builds the matrices that place them. Boxes go through Block,
 * which appends a scaled cube; the other pieces compute their corners and hand each face to Facing
 * or FacingQuad with a rough outward direction. Facing picks the winding from that direction, so
 * these pieces need not list corners in a set order, but a wrong direction turns a face inside
 * out. Calls only append to the mesh they are given, so pieces can be added one after another.
 */
#include "app/desktop/MeshShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace app {
namespace {

// A triangle turned so that its face looks along `outward`.
void Facing(MeshData& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward,
            MeshShapes::Paint p) {
    // Only the sign of the dot product counts, so `outward` need not be a unit vector or the exact
    // normal, just on the right side of the face.
    if (glm::dot(glm::cross(b - a, c - a), outward) >= 0.0f)
        m.AddTriangle(a, b, c, p.slot, p.shade);
    else
        m.AddTriangle(a, c, b, p.slot, p.shade);
}

void FacingQuad(MeshData& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                const glm::vec3& outward, MeshShapes::Paint p) {
    // The corners may run round the quad either way, since each half is turned on its own, but
    // they must follow its edge and not cross over.
    Facing(m, a, b, c, outward, p);
    Facing(m, a, c, d, outward, p);
}

// Two unit vectors square to `axis` and to each other.
void Frame(const glm::vec3& axis, glm::vec3& u, glm::vec3& v) {
    // A nearly vertical axis would be almost parallel to +y and leave a cross product close to
    // zero, so it takes +x as its helper.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    u = glm::normalize(glm::cross(helper, axis));
    // Needs no normalising, because `axis` must come in as a unit vector and u is one square to
    // it.
    v = glm::cross(axis, u);
}

}  // namespace

void MeshShapes::Box(MeshData& m, const glm::vec3& mn, const glm::vec3& mx, Paint p) {
    const glm::vec3 c = (mn + mx) * 0.5f, s = mx - mn;
    Block(m, glm::translate(glm::mat4(1.0f), c), s, p);
}

void MeshShapes::Block(MeshData& m, const glm::mat4& placement, const glm::vec3& size, Paint p) {
    // The scale is applied before the placement, so `size` is measured along the block's own axes
    // even when the placement turns it.
    m.Append(MeshData::Cube(), placement * glm::scale(glm::mat4(1.0f), size), p.slot, p.shade);
}

void MeshShapes::Bar(MeshData& m, const glm::vec3& a, const glm::vec3& b, float radius, int sides, Paint p) {
    Taper(m, a, b, radius, radius, sides, p);
}

void MeshShapes::Taper(MeshData& m, const glm::vec3& a, const glm::vec3& b, float ra, float rb, int sides,
                       Paint p) {
    const glm::vec3 d = b - a;
    const float len = glm::length(d);
    // Ends that coincide give no direction to build along, and fewer than three sides enclose
    // nothing, so the mesh is left as it is.
    if (len < 1e-6f || sides < 3) return;
    const glm::vec3 axis = d / len;
    glm::vec3 u, v;
    Frame(axis, u, v);
    // Half a step of turn, so a four-sided bar along an axis lies square to it.
    const float offset = glm::pi<float>() / static_cast<float>(sides);
    auto around = [&](int k, const glm::vec3& at, float r) {
        const float t = offset + glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(sides);
        return at + r * (std::cos(t) * u + std::sin(t) * v);
    };
    for (int k = 0; k < sides; ++k) {
        const glm::vec3 p0 = around(k, a, ra), p1 = around(k + 1, a, ra);
        const glm::vec3 q0 = around(k, b, rb), q1 = around(k + 1, b, rb);
        // The angle halfway between the two edges of this side. The direction it gives leaves out
        // the slope of a taper, which does not change the sign Facing looks at.
        const float mid =
            offset + glm::two_pi<float>() * (static_cast<float>(k) + 0.5f) / static_cast<float>(sides);
        const glm::vec3 out = std::cos(mid) * u + std::sin(mid) * v;
        // At radius 0 the corners of that end fall on one point, so one triangle replaces a quad
        // that would have a half without area.
        if (ra <= 0.0f)
            Facing(m, a, q0, q1, out, p);
        else if (rb <= 0.0f)
            Facing(m, p0, p1, b, out, p);
        else
            FacingQuad(m, p0, p1, q1, q0, out, p);
        // Each closed end is a fan of wedges round its centre, so a six-sided bar has 12 side and
        // 12 end triangles, and a six-sided cone 12 in total.
        if (ra > 0.0f) Facing(m, a, p1, p0, -axis, p);
        if (rb > 0.0f) Facing(m, b, q0, q1, axis, p);
    }
}

namespace {

// Bands of latitude from the top pole down to `span` radians of it (pi: a whole ball, half pi:
// a dome), each quad facing out from the centre; the top band closes on the pole, and so does
// the last one when it reaches the bottom pole.
void Bands(MeshData& m, const glm::vec3& centre, const glm::vec3& radii, int segments, int rings, float span,
           MeshPaint p) {
    auto at = [&](int ring, int seg) {
        // In a dome of 3 rings, ring 1 is at 30 degrees, which puts it at about 0.87 of the
        // height.
        const float theta = span * static_cast<float>(ring) / static_cast<float>(rings);
        const float phi = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
        const glm::vec3 unit{std::sin(theta) * std::cos(phi), std::cos(theta),
                             std::sin(theta) * std::sin(phi)};
        return centre + unit * radii;
    };
    const bool toBottomPole = span >= glm::pi<float>();
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
            // The ball curves outward everywhere, so the line from its centre to the middle of a
            // face is good enough to choose the side, even with unequal radii.
            const glm::vec3 out = (a + b + c + d) * 0.25f - centre;
            // At ring 0 a and b are the same pole point, and in the last band of a ball c and d
            // are, so each leaves one triangle.
            if (r == 0)
                Facing(m, a, c, d, out, p);
            else if (toBottomPole && r == rings - 1)
                Facing(m, a, b, c, out, p);
            else
                FacingQuad(m, a, b, c, d, out, p);
        }
    if (toBottomPole) return;
    // A flat floor under the dome.
    for (int s = 0; s < segments; ++s) Facing(m, centre, at(rings, s), at(rings, s + 1), {0, -1, 0}, p);
}

}  // namespace

void MeshShapes::Ball(MeshData& m, const glm::vec3& centre, const glm::vec3& radii, int segments, int rings,
                      Paint p) {
    // Two rings at least, because a single one would run from pole to pole and enclose nothing.
    Bands(m, centre, radii, std::max(3, segments), std::max(2, rings), glm::pi<float>(), p);
}

void MeshShapes::Dome(MeshData& m, const glm::vec3& centre, const glm::vec3& radii, int segments, int rings,
                      Paint p) {
    // One ring is enough here: it runs from the pole to the widest circle and gives a cone over
    // the floor.
    Bands(m, centre, radii, std::max(3, segments), std::max(1, rings), glm::half_pi<float>(), p);
}

void MeshShapes::Extrude(MeshData& m, std::span<const glm::vec2> outline, float x0, float x1, Paint p) {
    const std::size_t n = outline.size();
    if (n < 3) return;
    glm::vec2 mid{0.0f};
    // The mean of the corners lies inside a convex outline; it tells outward from inward below and
    // is the hub of both end fans.
    for (const glm::vec2& q : outline) mid += q;
    mid /= static_cast<float>(n);
    // The outline's first coordinate becomes z and its second y; the index wraps, so the last edge
    // returns to the first corner.
    auto point = [&](std::size_t i, float x) { return glm::vec3(x, outline[i % n].y, outline[i % n].x); };
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 edge = outline[(i + 1) % n] - outline[i];
        glm::vec2 out{edge.y, -edge.x};
        // Turning the edge's normal away from the middle lets the outline run either way round. On
        // a unit square, the bottom edge (1, 0) gives (0, -1), which already points away and is
        // kept.
        if (glm::dot(out, (outline[i] + outline[(i + 1) % n]) * 0.5f - mid) < 0.0f) out = -out;
        FacingQuad(m, point(i, x0), point(i + 1, x0), point(i + 1, x1), point(i, x1), {0.0f, out.y, out.x},
                   p);
        // The end at x0 is made to look along -x and the end at x1 along +x, so x0 must be the
        // smaller.
        Facing(m, glm::vec3(x0, mid.y, mid.x), point(i, x0), point(i + 1, x0), {-1, 0, 0}, p);
        Facing(m, glm::vec3(x1, mid.y, mid.x), point(i, x1), point(i + 1, x1), {1, 0, 0}, p);
    }
}

void MeshShapes::Ring(MeshData& m, float y, float radius, float tube, int segments, int sides, Paint p,
                      const Paint* paints) {
    auto at = [&](int seg, int side) {
        const float phi = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
        const float theta = glm::two_pi<float>() * static_cast<float>(side) / static_cast<float>(sides);
        const glm::vec3 out{std::cos(phi), 0.0f, std::sin(phi)};
        // Side 0 is the outermost point: radius 2 with a tube of 0.5 gives 2.5 there and 1.5
        // halfway round the tube.
        return out * (radius + tube * std::cos(theta)) + glm::vec3(0.0f, y + tube * std::sin(theta), 0.0f);
    };
    for (int s = 0; s < segments; ++s) {
        const Paint paint = paints ? paints[s] : p;
        const float phi =
            glm::two_pi<float>() * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
        // Outward is measured from the middle of the tube and not from the ring's centre, because
        // the inner faces have to look toward the y axis.
        const glm::vec3 tubeCentre{radius * std::cos(phi), y, radius * std::sin(phi)};
        for (int k = 0; k < sides; ++k) {
            const glm::vec3 a = at(s, k), b = at(s + 1, k), c = at(s + 1, k + 1), d = at(s, k + 1);
            FacingQuad(m, a, b, c, d, (a + b + c + d) * 0.25f - tubeCentre, paint);
        }
    }
}

void MeshShapes::Arc(MeshData& m, float y, float r0, float r1, float a0, float a1, int steps, float thickness,
                     Paint p) {
    steps = std::max(1, steps);
    const float y0 = y - thickness;
    auto point = [](float r, float a, float h) { return glm::vec3(r * std::cos(a), h, r * std::sin(a)); };
    for (int i = 0; i < steps; ++i) {
        const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
        const float mid = (t0 + t1) * 0.5f;
        const glm::vec3 radial{std::cos(mid), 0.0f, std::sin(mid)};
        FacingQuad(m, point(r0, t0, y), point(r1, t0, y), point(r1, t1, y), point(r0, t1, y), {0, 1, 0}, p);
        // Without thickness the underside would coincide with the top, so only the upward face is
        // made.
        if (thickness <= 0.0f) continue;
        FacingQuad(m, point(r0, t0, y0), point(r1, t0, y0), point(r1, t1, y0), point(r0, t1, y0), {0, -1, 0},
                   p);
        FacingQuad(m, point(r1, t0, y0), point(r1, t1, y0), point(r1, t1, y), point(r1, t0, y), radial, p);
        FacingQuad(m, point(r0, t0, y0), point(r0, t1, y0), point(r0, t1, y), point(r0, t0, y), -radial, p);
        if (i == 0) {
            // Points back against the rising angle, so a0 must be below a1: at t0 = 0 it is (0, 0,
            // -1), away from a band that goes toward +z.
            const glm::vec3 side{std::sin(t0), 0.0f, -std::cos(t0)};
            FacingQuad(m, point(r0, t0, y0), point(r1, t0, y0), point(r1, t0, y), point(r0, t0, y), side, p);
        }
        // Tested apart from the first step, because with a single step the same piece needs both
        // end faces.
        if (i == steps - 1) {
            const glm::vec3 side{-std::sin(t1), 0.0f, std::cos(t1)};
            FacingQuad(m, point(r0, t1, y0), point(r1, t1, y0), point(r1, t1, y), point(r0, t1, y), side, p);
        }
    }
}

glm::mat4 MeshShapes::MapBox(const engine::Bounds& from, const engine::Bounds& to) {
    glm::vec3 scale;
    // An axis on which `from` is flat has nothing to stretch and keeps scale 1, which avoids a
    // division by zero.
    for (int i = 0; i < 3; ++i) scale[i] = from.extents[i] > 1e-9f ? to.extents[i] / from.extents[i] : 1.0f;
    // Works from right to left: centre `from` on the origin, stretch, move to the new centre. With
    // centres 1 and 10 and extents 0.5 and 2, the point 1.5 goes to 0.5, then 2, then 12.
    return glm::translate(glm::mat4(1.0f), to.center) * glm::scale(glm::mat4(1.0f), scale) *
           glm::translate(glm::mat4(1.0f), -from.center);
}

glm::mat4 MeshShapes::At(const glm::vec3& position, const glm::vec3& degrees, const glm::vec3& scale) {
    glm::mat4 t = glm::translate(glm::mat4(1.0f), position);
    // Each call multiplies on the right, so a point is scaled first, then turned about z, y and x,
    // and moved last. With degrees (90, 0, 90), the point (1, 0, 0) goes to (0, 1, 0) and then to
    // (0, 0, 1).
    t = glm::rotate(t, glm::radians(degrees.x), glm::vec3(1, 0, 0));
    t = glm::rotate(t, glm::radians(degrees.y), glm::vec3(0, 1, 0));
    t = glm::rotate(t, glm::radians(degrees.z), glm::vec3(0, 0, 1));
    return glm::scale(t, scale);
}

}  // namespace app
