#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/Component.h"
#include "engine/RigidbodyConstraints.h"

namespace engine {

class PhysicsWorld;

/// Makes its object, and the colliders on it and below it, a moving body of the physics world.
///
/// Each physics step, before contacts are found:
/// - a position given to MovePosition since the last step is taken (kinematic or not);
/// - otherwise a non-kinematic body moves by velocity × step time;
/// - along a frozen axis the body keeps its world coordinate and its velocity is held at 0.
/// Bodies never turn, and there is no gravity: `useGravity` is kept for scene data only.
/// There is no collision response either: bodies pass through each other and only report contacts.
/// A body counts while it is enabled on an active object.
class Rigidbody final : public Behaviour<Rigidbody> {
public:
    Rigidbody() { callbackFlags_ |= kIsRigidbody; }
    /// A copy has the same settings, no pending move, and is not yet in any world.
    Rigidbody(const Rigidbody& o);
    ~Rigidbody() override;

    /// World units per second.
    const glm::vec3& velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& v) { velocity_ = v; }
    /// A kinematic body moves only by MovePosition or by its transform.
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic) { kinematic_ = kinematic; }
    /// Has no effect: our water has no gravity. Off by default.
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c) { constraints_ = c; }

    /// The body's world position (its object's).
    glm::vec3 position() const;
    /// Moves the body to this world position at the next physics step; a later call replaces it.
    void MovePosition(const glm::vec3& worldPosition);
    bool hasPendingMove() const { return hasMove_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;

    glm::vec3 velocity_{0.0f};
    glm::vec3 move_{0.0f};
    bool hasMove_ = false;
    bool kinematic_ = false;
    bool useGravity_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    PhysicsWorld* world_ = nullptr;
    std::uint32_t index_ = kNoSlot;
};

}  // namespace engine
