#include "engine/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Gap between the intervals [a0, a1] and [b0, b1]; 0 when they overlap.
float IntervalGap(float a0, float a1, float b0, float b1) {
    return std::max(0.0f, std::max(b0 - a1, a0 - b1));
}

// Both capsules stand upright, so a core segment is a vertical interval at one (x, z): the
// distance to a box or another segment splits into a horizontal part and a vertical gap.
bool CapsuleBox(const ColliderShape& c, const Bounds& b) {
    glm::vec3 bmin = b.min(), bmax = b.max();
    float dx = IntervalGap(c.center.x, c.center.x, bmin.x, bmax.x);
    float dz = IntervalGap(c.center.z, c.center.z, bmin.z, bmax.z);
    float dy = IntervalGap(c.center.y - c.halfSegment, c.center.y + c.halfSegment, bmin.y, bmax.y);
    return dx * dx + dy * dy + dz * dz <= c.radius * c.radius;
}

bool CapsuleCapsule(const ColliderShape& a, const ColliderShape& b) {
    float dx = a.center.x - b.center.x;
    float dz = a.center.z - b.center.z;
    float dy = IntervalGap(a.center.y - a.halfSegment, a.center.y + a.halfSegment, b.center.y - b.halfSegment,
                           b.center.y + b.halfSegment);
    float r = a.radius + b.radius;
    return dx * dx + dy * dy + dz * dz <= r * r;
}

// The closest points of a capsule's core segment (p) and of a box or another core segment (q).
// Where vertical intervals overlap both points sit at the middle of the overlap.
float OverlapMiddleOrNearest(float a0, float a1, float b0, float b1) {
    float lo = std::max(a0, b0), hi = std::min(a1, b1);
    if (lo <= hi) return (lo + hi) * 0.5f;
    return a1 < b0 ? a1 : a0;  // this interval's end nearest the other one
}

void CapsuleClosest(const ColliderShape& c, const ColliderShape& o, glm::vec3& p, glm::vec3& q) {
    const float c0 = c.center.y - c.halfSegment, c1 = c.center.y + c.halfSegment;
    if (o.kind == ColliderShape::Kind::Box) {
        const glm::vec3 bmin = o.bounds.min(), bmax = o.bounds.max();
        p = {c.center.x, OverlapMiddleOrNearest(c0, c1, bmin.y, bmax.y), c.center.z};
        q = glm::clamp(p, bmin, bmax);
    } else {
        const float o0 = o.center.y - o.halfSegment, o1 = o.center.y + o.halfSegment;
        p = {c.center.x, OverlapMiddleOrNearest(c0, c1, o0, o1), c.center.z};
        q = {o.center.x, OverlapMiddleOrNearest(o0, o1, c0, c1), o.center.z};
    }
}

glm::vec3 LeastOverlapAxis(const Bounds& a, const Bounds& b) {
    const glm::vec3 d = a.center - b.center;
    const glm::vec3 overlap = a.extents + b.extents - glm::abs(d);
    int axis = 0;
    if (overlap.y < overlap[axis]) axis = 1;
    if (overlap.z < overlap[axis]) axis = 2;
    glm::vec3 n(0.0f);
    n[axis] = d[axis] < 0.0f ? -1.0f : 1.0f;
    return n;
}

}  // namespace

ColliderShape ColliderShape::Box(const Bounds& b) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.bounds = b;
    s.center = b.center;
    return s;
}

ColliderShape ColliderShape::Capsule(const glm::vec3& center, float radius, float halfSegment) {
    ColliderShape s;
    s.kind = Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.halfSegment = halfSegment;
    s.bounds = {center, glm::vec3(radius, halfSegment + radius, radius)};
    return s;
}

bool ColliderShape::Overlaps(const ColliderShape& o) const {
    if (!bounds.Intersects(o.bounds)) return false;
    if (kind == Kind::Box && o.kind == Kind::Box) return true;
    if (kind == Kind::Capsule && o.kind == Kind::Capsule) return CapsuleCapsule(*this, o);
    return kind == Kind::Capsule ? CapsuleBox(*this, o.bounds) : CapsuleBox(o, bounds);
}

glm::vec3 ColliderShape::SeparationNormal(const ColliderShape& o) const {
    if (kind == Kind::Capsule || o.kind == Kind::Capsule) {
        glm::vec3 p, q;
        float sign = 1.0f;
        if (kind == Kind::Capsule) {
            CapsuleClosest(*this, o, p, q);
        } else {
            CapsuleClosest(o, *this, p, q);
            sign = -1.0f;
        }
        const glm::vec3 d = p - q;
        const float len2 = glm::dot(d, d);
        if (len2 > 1e-12f) return d * (sign / std::sqrt(len2));
    }
    return LeastOverlapAxis(bounds, o.bounds);
}

glm::vec3 ColliderShape::ContactPoint(const ColliderShape& o) const {
    const glm::vec3 lo = glm::max(bounds.min(), o.bounds.min());
    const glm::vec3 hi = glm::min(bounds.max(), o.bounds.max());
    return (lo + hi) * 0.5f;
}

void ColliderShape::Translate(const glm::vec3& delta) {
    bounds.center += delta;
    center += delta;
}

}  // namespace engine
