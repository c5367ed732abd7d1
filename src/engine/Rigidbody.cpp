#include "engine/Rigidbody.h"

#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Runtime.h"

namespace engine {

Rigidbody::Rigidbody(const Rigidbody& o)
    : Behaviour(o),
      velocity_(o.velocity_),
      kinematic_(o.kinematic_),
      useGravity_(o.useGravity_),
      constraints_(o.constraints_) {}

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(*this);
}

glm::vec3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::MovePosition(const glm::vec3& worldPosition) {
    move_ = worldPosition;
    hasMove_ = true;
}

void Rigidbody::OnEnable() {
    world_ = &runtime().physics();
    world_->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // A pooled body that comes back must not jump to where it was sent in its last life.
    hasMove_ = false;
    if (world_) world_->RemoveBody(*this);
}

}  // namespace engine
