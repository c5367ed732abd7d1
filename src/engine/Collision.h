#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// What OnCollisionEnter hands to the receiver: the other side of the contact.
/// The value is transient: it lives for the duration of the call; the pointers it holds stay
/// valid for the life of the other object's scene.
struct Collision {
    /// The other collider.
    Collider* collider = nullptr;
    /// The other collider's object.
    GameObject* gameObject = nullptr;
    /// The other collider's attached rigid body, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// A world point of the contact: the centre of the overlap of the two boxes around the shapes.
    glm::vec3 point{0.0f};
    /// Unit world vector from the other collider toward the receiver: the way the receiver is pushed out.
    glm::vec3 normal{0.0f};
};

}  // namespace engine
