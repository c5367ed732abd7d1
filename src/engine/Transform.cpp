#include "engine/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return owner_->childCount(); }
Transform& Transform::GetChild(int index) const { return owner_->GetChild(index).transform(); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1.0f), localScale_);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

namespace {

// Most objects of a raft neither turn nor scale (cells, crew places, specials): a step through
// such an object only adds its position. Skipping a rotation by the identity or a scale by one
// gives the very same numbers, so the world as the game sees it does not change, only its cost.
bool Turned(const glm::quat& r) {
    return r.x != 0.0f || r.y != 0.0f || r.z != 0.0f;
}
bool Scaled(const glm::vec3& s) {
    return s.x != 1.0f || s.y != 1.0f || s.z != 1.0f;
}

}  // namespace

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

// Products from the root down, as ever: the parent's whole value times this object's own.
glm::quat Transform::rotation() const {
    const Transform* p = parent();
    if (!p) return localRotation_;
    return Turned(localRotation_) ? p->rotation() * localRotation_ : p->rotation();
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale_;
    return Scaled(localScale_) ? p->lossyScale() * localScale_ : p->lossyScale();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // Up the parents in a loop, each step as localPosition + localRotation * (localScale * p).
    glm::vec3 p = local;
    for (const Transform* t = this; t; t = t->parent()) {
        if (Scaled(t->localScale_)) p = t->localScale_ * p;
        if (Turned(t->localRotation_)) p = t->localRotation_ * p;
        p = t->localPosition_ + p;
    }
    return p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    const Transform* p = parent();
    glm::vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    glm::vec3 v = inParent - localPosition_;
    if (Turned(localRotation_)) v = glm::inverse(localRotation_) * v;
    if (!Scaled(localScale_)) return v;
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    localRotation_ = p ? glm::inverse(p->rotation()) * world : world;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) return;  // looking at itself keeps the rotation
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, up));
}

glm::quat Transform::EulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // Inverse of EulerToQuat (y * x * z), in degrees within [0, 360).
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        if (w >= 359.9995f) w = 0.0f;
        return w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace engine
