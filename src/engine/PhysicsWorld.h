#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/Broadphase.h"
#include "engine/ColliderShape.h"

namespace engine {

class Runtime;
class Collider;
class Rigidbody;
class GameObject;

/// Rigid bodies, colliders and their contacts (runtime().physics()).
///
/// Each fixed step (Step), after every FixedUpdate:
///  1. bodies move (see Rigidbody);
///  2. every collider's world shape is taken from its object's transform;
///  3. the pairs in contact are found and compared with those of the last step;
///  4. the changes are delivered: first every OnTriggerExit, then every OnTriggerEnter and
///     OnCollisionEnter, each in pair order.
///
/// Which pairs count:
/// - a pair needs at least one collider with an attached rigid body; two static colliders never
///   report, nor do two colliders of the same body;
/// - the layers of the two objects must collide (SetLayerCollision; all pairs of layers do at first;
///   an object's layer outside 0 to 31 counts as layer 0);
/// - a pair with a trigger gets OnTriggerEnter once when the shapes start touching and
///   OnTriggerExit once when they stop; two solid colliders get OnCollisionEnter once per touch.
///   Touching surfaces count as in contact.
///
/// Who hears it: the running (enabled and active) components of the collider's own object, and
/// also those of the object holding its attached rigid body when that is a parent; each object
/// once per contact. Disabled components and inactive objects hear nothing.
///
/// Leaving: a collider that is disabled, or whose object is deactivated, leaves the world. Its
/// trigger pairs are ended with OnTriggerExit at the next step, heard by whichever receivers are
/// still running (the other side, and the leaving side's own object when only the collider was
/// disabled), so no one is left believing something is still inside. Enabling it again starts
/// fresh: a pair still touching then gets OnTriggerEnter again. A collider that is destroyed
/// (its scene unloads) is forgotten at once, without OnTriggerExit.
/// A contact whose collider a handler took out of the world (disabled, or its object deactivated)
/// before the contact's turn came in the same step is not delivered, and gets no exit either: a
/// piece collected by one raft cell is not also met by the next. A contact already being
/// delivered still reaches the rest of its receivers.
///
/// Candidate pairs come from a uniform grid over the water plane (Broadphase). The world keeps a
/// dense list of the colliders taking part and reuses all its lists: a step allocates nothing
/// once the scene has reached its size.
class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;

    explicit PhysicsWorld(Runtime& runtime);
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    /// One fixed step of `dt` seconds: moves bodies, then delivers contacts.
    void Step(float dt);

    /// Whether objects on layers `a` and `b` (0 to 31) touch; symmetric.
    void SetLayerCollision(int a, int b, bool collide);
    bool GetLayerCollision(int a, int b) const;

    /// Colliders and bodies taking part now.
    std::size_t colliderCount() const { return live_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    /// Pairs in contact after the last step.
    std::size_t contactCount() const { return contacts_.size(); }
    /// The candidate search of the last step, with its boxes (for benchmarks and tests).
    const Broadphase& broadphase() const { return broadphase_; }

    /// Room for this many more colliders and bodies and their contacts (a scene load sizes the
    /// world for the scene it builds), so that no step of its play allocates.
    void Reserve(std::size_t colliders, std::size_t bodies);

    // Called by Collider and Rigidbody.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ForgetCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);

private:
    enum class SlotState : std::uint8_t { Free, Live, Leaving, Forgotten };
    /// A collider's place in the world for one stay: a re-enabled collider gets a new one.
    struct Slot {
        Collider* collider = nullptr;
        std::uint32_t dense = 0;  // index in live_
        std::uint32_t proxy = 0;  // index in proxies_ this step, or kNone
        SlotState state = SlotState::Free;
    };
    /// A collider as seen this step.
    struct Proxy {
        ColliderShape shape;
        Rigidbody* body = nullptr;
        std::uint32_t slot = 0;
        int layer = 0;
        bool trigger = false;
    };
    /// A pair in contact; key = lower slot << 32 | higher slot.
    struct Contact {
        std::uint64_t key = 0;
        bool trigger = false;
        bool entered = false;
    };
    struct Found {
        std::uint64_t key = 0;
        std::uint32_t a = 0, b = 0;  // proxies of the lower and the higher slot
        bool trigger = false;
    };
    enum class EventKind : std::uint8_t { TriggerExit, TriggerEnter, CollisionEnter };
    struct Event {
        EventKind kind = EventKind::TriggerEnter;
        Collider* a = nullptr;
        Collider* b = nullptr;
        Rigidbody* bodyA = nullptr;
        Rigidbody* bodyB = nullptr;
        std::uint32_t slotA = 0, slotB = 0;
        std::uint32_t contact = 0;  // index in contacts_ (enters)
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // toward a
    };
    static constexpr std::uint32_t kNone = 0xffffffffu;

    void MoveBodies(float dt);
    void BuildProxies();
    void FindContacts();
    void Merge();
    void EndContact(const Contact& c);
    void BeginContact(const Found& f);
    void Dispatch();
    void Deliver(const Event& e, bool sideA);
    Rigidbody* BodyOf(Collider& c);
    Rigidbody* CurrentBody(std::uint32_t slot);
    void Retire(std::uint32_t slot, SlotState state);
    int LayerIndex(int layer) const;

    Runtime* runtime_;
    std::array<std::uint32_t, kLayerCount> layerMasks_;
    std::uint64_t bodyGeneration_ = 1;
    bool stepping_ = false;
    bool dispatching_ = false;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> retired_;  // left or forgotten since the last merge
    std::vector<std::uint32_t> live_;     // slots of the colliders taking part
    std::vector<Rigidbody*> bodies_;

    std::vector<Proxy> proxies_;
    Broadphase broadphase_;
    std::vector<Found> found_;
    std::vector<Contact> contacts_, next_;
    std::vector<Event> exits_, enters_;
};

}  // namespace engine
