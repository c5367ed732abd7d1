/*
 * Ties a collider to its physics world and derives its world shape from the object's transform on
 * demand. Enabling records the world; disabling and destruction go through that pointer, so a
 * collider never enabled touches no world.
 */
#include "engine/Collider.h"

#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"

namespace engine {

// The world pointer, slots and cached body keep their defaults, as they describe the original's
// membership.
Collider::Collider(const Collider& o) : Component(o), center_(o.center_), trigger_(o.trigger_) {
    callbackFlags_ |= kIsCollider;
}

Collider::~Collider() {
    if (world_) world_->ForgetCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Starts at the collider's own object, so a body here wins over a parent's.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body && body->enabled()) return body;
    return nullptr;
}

ColliderShape Collider::worldShape() const {
    const Transform& t = transform();
    return MakeShape(t.TransformPoint(center_), t.lossyScale());
}

Bounds Collider::bounds() const {
    return worldShape().bounds;
}

void Collider::OnEnable() {
    world_ = &runtime().physics();
    world_->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

}  // namespace engine
