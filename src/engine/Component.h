#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/OperationTable.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Time;
class Collider;
class CloneMap;
struct Collision;
class Services;

/// Which per-frame callbacks a component class overrides; decided at compile time by
/// `Behaviour<T>`, so the frame loop calls only those who asked.
enum CallbackFlags : std::uint8_t {
    kWantsUpdate = 1,
    kWantsFixedUpdate = 2,
    kWantsLateUpdate = 4,
    // What the component is, for the runtime and physics to tell without a dynamic cast.
    kIsCollider = 8,
    kIsRigidbody = 16,
    kIsAnimator = 32,
};

/// The base of everything attached to a scene object.
///
/// Lifecycle (see docs/engine.md for the order within a frame):
/// - Awake: once, when the object is first active in the hierarchy of a live scene.
/// - OnEnable / OnDisable: each time the component becomes, or stops being, enabled on an
///   object active in the hierarchy.
/// - Start: once, at the beginning of the first frame after the component was first enabled.
/// - Update / FixedUpdate / LateUpdate: only while enabled and active, and only after Start.
/// A component is owned by its object; pointers to it stay valid for the life of its scene.
class Component {
public:
    Component() = default;
    /// Copies make a fresh, unattached component: only the enabled flag is carried over.
    Component(const Component& o) : enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Runtime& runtime() const;
    const Time& time() const;
    Services& services() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables the component; OnEnable/OnDisable run at once when the object is active.
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy of a live scene, and awake.
    bool isActiveAndEnabled() const { return running_; }

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    /// Once for every component of a newly loaded scene, active or not, after its objects have
    /// woken (one-pass set-up components have made what they make) and before the first frame:
    /// the place to size lists for the whole level, since pooled objects wake in the middle of
    /// play and a frame of play allocates nothing. Not called for components added later.
    virtual void OnSceneBuilt() {}

    /// The operations of this class that can be reached by name.
    virtual const OperationTable& Operations() const;
    /// A copy of this component for a template copy; references are remapped afterwards.
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// Called on a fresh copy once the whole subtree is copied: point references at the copies.
    virtual void OnCloned(const CloneMap& /*map*/) {}

    // Timed routines, in scaled game time.
    RoutineId StartCoroutine(Routine routine);
    /// Starts the routine operation of that name from Operations().
    RoutineId StartCoroutine(std::string_view name);
    void StopCoroutine(RoutineId id);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();
    bool IsRunning(RoutineId id) const;

    // Delayed calls by name, in scaled game time.
    void Invoke(std::string_view name, float delaySeconds);
    void InvokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;
    /// Calls the plain operation of that name now; false (and a log line) when there is none.
    bool CallOperation(std::string_view name);

    // The same, naming the operation by its member, so that the compiler checks the name:
    // `Invoke<&Player::StartFighting>(1.0f)`. The member must be listed in Operations(), whose
    // name the by-name calls share (CancelInvoke("StartFighting") withdraws it too).
    template <auto M>
    void Invoke(float delaySeconds) {
        InvokeRepeating<M>(delaySeconds, 0.0f);
    }
    template <auto M>
    void InvokeRepeating(float delaySeconds, float repeatSeconds) {
        if (const Operation* op = OperationOf<M>("Invoke"))
            InvokeRepeating(op->name, delaySeconds, repeatSeconds);
    }
    template <auto M>
    void CancelInvoke() {
        if (const Operation* op = OperationOf<M>("CancelInvoke")) CancelInvoke(op->name);
    }
    template <auto M>
    bool IsInvoking() const {
        const Operation* op = OperationOf<M>("IsInvoking");
        return op && IsInvoking(op->name);
    }
    template <auto M>
    RoutineId StartCoroutine() {
        const Operation* op = OperationOf<M>("StartCoroutine");
        return op ? StartRoutineOperation(*op, "StartCoroutine") : RoutineId{};
    }
    template <auto M>
    void StopCoroutine() {
        if (const Operation* op = OperationOf<M>("StopCoroutine")) StopCoroutine(op->name);
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    std::uint8_t callbackFlags() const { return callbackFlags_; }

protected:
    std::uint8_t callbackFlags_ = 0;

private:
    friend class GameObject;
    /// Starts a routine operation of this component's table, or refuses (with a log line naming
    /// `caller`) while the object is inactive.
    RoutineId StartRoutineOperation(const Operation& op, std::string_view caller);
    template <auto M>
    const Operation* OperationOf(std::string_view caller) const {
        using C = typename detail::MemberOf<decltype(M)>::type;
        static_assert(std::is_base_of_v<Component, C>, "name an operation of a component class");
        const Operation* op = Operations().FindMember<M>();
        if (!op) OperationNotListed(caller);
        return op;
    }
    /// A member named by pointer that the class's Operations() table lacks: a broken rule of
    /// the class, logged (and a debug build stops).
    void OperationNotListed(std::string_view caller) const;

    friend class Scene;
    friend class Scheduler;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool running_ = false;
    bool started_ = false;
    bool registered_ = false;
    std::uint32_t firstRoutine_ = 0xffffffffu;
    std::uint32_t firstInvoke_ = 0xffffffffu;
};

/// Base for concrete components: supplies Clone through the copy constructor and detects
/// which per-frame callbacks `Derived` overrides.
template <class Derived, class Base = Component>
class Behaviour : public Base {
public:
    Behaviour() {
        this->callbackFlags_ = static_cast<std::uint8_t>(
            this->callbackFlags_ |
            (std::is_same_v<decltype(&Derived::Update), void (Component::*)()> ? 0 : kWantsUpdate) |
            (std::is_same_v<decltype(&Derived::FixedUpdate), void (Component::*)()> ? 0 : kWantsFixedUpdate) |
            (std::is_same_v<decltype(&Derived::LateUpdate), void (Component::*)()> ? 0 : kWantsLateUpdate));
    }
    Behaviour(const Behaviour& o) : Base(o) { this->callbackFlags_ = o.callbackFlags_; }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine

// Component templates that need the object are defined at the end of GameObject.h.
#include "engine/GameObject.h"
