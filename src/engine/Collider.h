#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/Bounds.h"
#include "engine/ColliderShape.h"
#include "engine/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

/// The base of the shapes that take part in contacts (BoxCollider, CapsuleCollider).
///
/// A collider takes part while it is enabled on an active object: it joins the physics world
/// in OnEnable and leaves it in OnDisable. Shapes never turn: the box stays aligned with the
/// world axes and the capsule stays upright, whatever the object's rotation; the object's
/// world position, and its rotation applied to `center`, place the shape, its world scale sizes it.
class Collider : public Component {
public:
    Collider() { callbackFlags_ |= kIsCollider; }
    /// A copy has the same settings and is not yet in any world.
    Collider(const Collider& o);
    ~Collider() override;

    /// The shape's centre in the object's local space.
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c) { center_ = c; }
    /// A trigger reports OnTriggerEnter/OnTriggerExit and never OnCollisionEnter.
    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger) { trigger_ = trigger; }

    /// The nearest enabled Rigidbody on this object or a parent, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// The world box around the shape, from the object's transform at this moment.
    Bounds bounds() const;
    /// The world shape at this moment.
    ColliderShape worldShape() const;

    /// The world shape for a world centre and world scale (the object's lossy scale).
    virtual ColliderShape MakeShape(const glm::vec3& worldCenter, const glm::vec3& worldScale) const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;

    glm::vec3 center_{0.0f};
    bool trigger_ = false;

    // Bookkeeping of the physics world.
    PhysicsWorld* world_ = nullptr;
    std::uint32_t slot_ = kNoSlot;
    std::uint32_t leavingSlot_ = kNoSlot;  // the latest slot that still awaits its exits
    std::uint32_t leavingCount_ = 0;       // slots that still await their exits
    Rigidbody* cachedBody_ = nullptr;
    std::uint64_t cachedChain_ = 0;
    std::uint64_t cachedBodyGeneration_ = 0;
};

}  // namespace engine
