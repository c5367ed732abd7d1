#include "engine/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Collider.h"
#include "engine/Collision.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"

namespace engine {

namespace {

std::uint64_t MixChain(std::uint64_t h, const void* p) {
    std::uint64_t v = reinterpret_cast<std::uintptr_t>(p) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ v;
}

// NaN and infinity carry through a sum; so does a box too far out to sum, which is as broken.
bool Finite(const Bounds& b) {
    return std::isfinite(b.center.x + b.center.y + b.center.z + b.extents.x + b.extents.y + b.extents.z);
}

constexpr std::uint32_t kLow(std::uint64_t key) {
    return static_cast<std::uint32_t>(key >> 32);
}
constexpr std::uint32_t kHigh(std::uint64_t key) {
    return static_cast<std::uint32_t>(key & 0xffffffffu);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(&runtime) {
    layerMasks_.fill(0xffffffffu);
    constexpr std::size_t kStart = 256;
    slots_.reserve(kStart);
    live_.reserve(kStart);
    proxies_.reserve(kStart);
    broadphase_.Reserve(kStart);
    found_.reserve(kStart);
    contacts_.reserve(kStart);
    next_.reserve(kStart);
    exits_.reserve(kStart);
    enters_.reserve(kStart);
}

PhysicsWorld::~PhysicsWorld() {
    // The scenes go first, so this only matters for a world torn down on its own.
    for (Slot& s : slots_)
        if (s.collider && (s.state == SlotState::Live || s.state == SlotState::Leaving)) {
            s.collider->world_ = nullptr;
            s.collider->slot_ = Collider::kNoSlot;
            s.collider->leavingCount_ = 0;
        }
    for (Rigidbody* b : bodies_) {
        b->world_ = nullptr;
        b->index_ = Rigidbody::kNoSlot;
    }
}

void PhysicsWorld::Reserve(std::size_t colliders, std::size_t bodies) {
    const std::size_t n = live_.size() + colliders;
    // A collider switched off and on within one step holds a second slot until its exits are out.
    slots_.reserve(slots_.size() + 2 * colliders);
    freeSlots_.reserve(slots_.capacity());
    retired_.reserve(slots_.capacity());
    live_.reserve(n);
    proxies_.reserve(n);
    broadphase_.Reserve(n);
    // Contacts: a hull touching its neighbours and what floats by; more grow once, then stay.
    found_.reserve(2 * n);
    contacts_.reserve(2 * n);
    next_.reserve(2 * n);
    exits_.reserve(2 * n);
    enters_.reserve(2 * n);
    bodies_.reserve(bodies_.size() + bodies);
}

// ---- Layers ----

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        runtime_->services().log().Write("SetLayerCollision: layers run from 0 to 31, got " +
                                         std::to_string(a) + " and " + std::to_string(b) +
                                         "; nothing changed");
        return;
    }
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    if (collide) {
        layerMasks_[a] |= bitB;
        layerMasks_[b] |= bitA;
    } else {
        layerMasks_[a] &= ~bitB;
        layerMasks_[b] &= ~bitA;
    }
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (layerMasks_[a] >> b) & 1u;
}

int PhysicsWorld::LayerIndex(int layer) const {
    return layer >= 0 && layer < kLayerCount ? layer : 0;
}

// ---- Membership ----

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.slot_ != Collider::kNoSlot) return;
    std::uint32_t s;
    if (!freeSlots_.empty()) {
        s = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        s = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[s] = {&c, static_cast<std::uint32_t>(live_.size()), kNone, SlotState::Live};
    live_.push_back(s);
    c.slot_ = s;
    c.world_ = this;
}

void PhysicsWorld::Retire(std::uint32_t s, SlotState state) {
    Slot& slot = slots_[s];
    if (slot.state == SlotState::Live) {
        const std::uint32_t d = slot.dense;
        const std::uint32_t last = live_.back();
        live_[d] = last;
        slots_[last].dense = d;
        live_.pop_back();
        retired_.push_back(s);
    }
    slot.state = state;
    if (state == SlotState::Forgotten) slot.collider = nullptr;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    const std::uint32_t s = c.slot_;
    if (s == Collider::kNoSlot) return;
    Retire(s, SlotState::Leaving);
    c.slot_ = Collider::kNoSlot;
    c.leavingSlot_ = s;
    ++c.leavingCount_;
}

void PhysicsWorld::ForgetCollider(Collider& c) {
    if (c.slot_ != Collider::kNoSlot) {
        Retire(c.slot_, SlotState::Forgotten);
        c.slot_ = Collider::kNoSlot;
    }
    if (c.leavingCount_ == 1 && slots_[c.leavingSlot_].collider == &c) {
        Retire(c.leavingSlot_, SlotState::Forgotten);
    } else if (c.leavingCount_ > 1) {
        for (std::uint32_t s : retired_)
            if (slots_[s].collider == &c) Retire(s, SlotState::Forgotten);
    }
    c.leavingCount_ = 0;
    if (dispatching_) {
        for (auto* list : {&exits_, &enters_})
            for (Event& e : *list) {
                if (e.a == &c) e.a = nullptr;
                if (e.b == &c) e.b = nullptr;
            }
    }
    c.world_ = nullptr;
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b.index_ != Rigidbody::kNoSlot) return;
    b.index_ = static_cast<std::uint32_t>(bodies_.size());
    b.world_ = this;
    bodies_.push_back(&b);
    ++bodyGeneration_;
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    if (b.index_ == Rigidbody::kNoSlot) return;
    Rigidbody* last = bodies_.back();
    bodies_[b.index_] = last;
    last->index_ = b.index_;
    bodies_.pop_back();
    b.index_ = Rigidbody::kNoSlot;
    ++bodyGeneration_;
}

Rigidbody* PhysicsWorld::BodyOf(Collider& c) {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (const auto& comp : o->components()) {
            if (!(comp->callbackFlags() & kIsRigidbody)) continue;  // no cast for every component
            auto* b = static_cast<Rigidbody*>(comp.get());
            if (b->index_ != Rigidbody::kNoSlot && b->world_ == this) return b;
        }
    return nullptr;
}

Rigidbody* PhysicsWorld::CurrentBody(std::uint32_t s) {
    const Slot& slot = slots_[s];
    if (slot.state == SlotState::Live && slot.proxy != kNone) return proxies_[slot.proxy].body;
    return slot.collider ? BodyOf(*slot.collider) : nullptr;
}

// ---- The step ----

void PhysicsWorld::Step(float dt) {
    if (stepping_) {
        runtime_->services().log().Write("PhysicsWorld::Step: called from inside a contact handler; ignored");
        return;
    }
    stepping_ = true;
    MoveBodies(dt);
    BuildProxies();
    FindContacts();
    Merge();
    Dispatch();
    stepping_ = false;
}

void PhysicsWorld::MoveBodies(float dt) {
    for (Rigidbody* b : bodies_) {
        const RigidbodyConstraints k = b->constraints_;
        for (int axis = 0; axis < 3; ++axis)
            if (IsPositionFrozen(k, axis)) b->velocity_[axis] = 0.0f;
        const bool drifting = !b->kinematic_ && b->velocity_ != glm::vec3(0.0f);
        if (!b->hasMove_ && !drifting) continue;
        Transform& t = b->transform();
        const glm::vec3 from = t.position();
        glm::vec3 to = b->hasMove_ ? b->move_ : from + b->velocity_ * dt;
        b->hasMove_ = false;
        for (int axis = 0; axis < 3; ++axis)
            if (IsPositionFrozen(k, axis)) to[axis] = from[axis];
        t.SetPosition(to);
    }
}

void PhysicsWorld::BuildProxies() {
    proxies_.clear();
    for (std::uint32_t s : live_) {
        Slot& slot = slots_[s];
        Collider& c = *slot.collider;
        // One walk up the hierarchy gives the world centre, the world scale, and a fingerprint of
        // the chain of parents that tells when the attached body must be looked up again.
        glm::vec3 p = c.center_;
        glm::vec3 scale(1.0f);
        std::uint64_t chain = 0;
        for (const GameObject* o = &c.gameObject(); o; o = o->parent()) {
            const Transform& t = o->transform();
            const glm::quat& r = t.localRotation();
            p *= t.localScale();
            if (r.x != 0.0f || r.y != 0.0f || r.z != 0.0f) p = r * p;  // most objects never turn
            p += t.localPosition();
            scale *= t.localScale();
            chain = MixChain(chain, o);
        }
        if (chain != c.cachedChain_ || c.cachedBodyGeneration_ != bodyGeneration_) {
            c.cachedBody_ = BodyOf(c);
            c.cachedChain_ = chain;
            c.cachedBodyGeneration_ = bodyGeneration_;
        }
        const ColliderShape shape = c.MakeShape(p, scale);
        if (!Finite(shape.bounds)) {  // a broken transform takes no part rather than poison the sort
            slot.proxy = kNone;
            continue;
        }
        slot.proxy = static_cast<std::uint32_t>(proxies_.size());
        proxies_.push_back({shape, c.cachedBody_, s, LayerIndex(c.gameObject().layer()), c.trigger_});
    }
    // A body's colliders are one group (a raft's cells never report each other), the static
    // colliders another; the broadphase drops such pairs, and pairs of layers that do not meet,
    // before it reads a box.
    constexpr std::uint32_t kStaticGroup = Broadphase::kNoGroup - 1;
    broadphase_.Resize(proxies_.size());
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        const Proxy& p = proxies_[i];
        broadphase_.SetBox(i, p.shape.bounds.min(), p.shape.bounds.max(), p.body ? p.body->index_ : kStaticGroup,
                           p.layer, layerMasks_[static_cast<std::size_t>(p.layer)]);
    }
}

void PhysicsWorld::FindContacts() {
    found_.clear();
    broadphase_.ForEachOverlap([this](std::uint32_t i, std::uint32_t j) {
        // Two static colliders, two parts of one body and layers that do not meet never get here.
        const Proxy& a = proxies_[i];
        const Proxy& b = proxies_[j];
        if (!a.shape.Overlaps(b.shape)) return;
        const bool aLow = a.slot < b.slot;
        Found f;
        f.a = aLow ? i : j;
        f.b = aLow ? j : i;
        f.key = (static_cast<std::uint64_t>(proxies_[f.a].slot) << 32) | proxies_[f.b].slot;
        f.trigger = a.trigger || b.trigger;
        found_.push_back(f);
    });
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
}

void PhysicsWorld::Merge() {
    // Pairs of destroyed colliders end without a word.
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [this](const Contact& c) {
                                       return slots_[kLow(c.key)].state == SlotState::Forgotten ||
                                              slots_[kHigh(c.key)].state == SlotState::Forgotten;
                                   }),
                    contacts_.end());
    next_.clear();
    exits_.clear();
    enters_.clear();
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() || (i < contacts_.size() && contacts_[i].key < found_[j].key)) {
            EndContact(contacts_[i++]);
        } else if (i == contacts_.size() || found_[j].key < contacts_[i].key) {
            BeginContact(found_[j++]);
        } else {
            const Contact& c = contacts_[i++];
            const Found& f = found_[j++];
            if (c.trigger == f.trigger) {
                next_.push_back(c);
            } else {  // a collider switched between trigger and solid while touching
                EndContact(c);
                BeginContact(f);
            }
        }
    }
    contacts_.swap(next_);
    // Every pair of a slot retired before this step has now been ended: free the slots.
    for (std::uint32_t s : retired_) {
        Slot& slot = slots_[s];
        if (slot.state == SlotState::Leaving && slot.collider) --slot.collider->leavingCount_;
        slot = Slot{};
        freeSlots_.push_back(s);
    }
    retired_.clear();
}

void PhysicsWorld::EndContact(const Contact& c) {
    if (!c.trigger || !c.entered) return;
    Event e;
    e.kind = EventKind::TriggerExit;
    e.slotA = kLow(c.key);
    e.slotB = kHigh(c.key);
    e.a = slots_[e.slotA].collider;
    e.b = slots_[e.slotB].collider;
    e.bodyA = CurrentBody(e.slotA);
    e.bodyB = CurrentBody(e.slotB);
    exits_.push_back(e);
}

void PhysicsWorld::BeginContact(const Found& f) {
    next_.push_back({f.key, f.trigger, true});
    const Proxy& a = proxies_[f.a];
    const Proxy& b = proxies_[f.b];
    Event e;
    e.kind = f.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
    e.slotA = a.slot;
    e.slotB = b.slot;
    e.a = slots_[a.slot].collider;
    e.b = slots_[b.slot].collider;
    e.bodyA = a.body;
    e.bodyB = b.body;
    e.contact = static_cast<std::uint32_t>(next_.size() - 1);
    if (!f.trigger) {
        e.point = a.shape.ContactPoint(b.shape);
        e.normal = a.shape.SeparationNormal(b.shape);
    }
    enters_.push_back(e);
}

void PhysicsWorld::Dispatch() {
    if (exits_.empty() && enters_.empty()) return;
    dispatching_ = true;
    for (const Event& e : exits_) {
        Deliver(e, true);
        Deliver(e, false);
    }
    for (const Event& e : enters_) {
        // A handler may have taken one of the two out of the world already (a piece collected
        // by another cell this very step): then the contact never happened.
        if (!e.a || !e.b || e.a->slot_ != e.slotA || e.b->slot_ != e.slotB) {
            contacts_[e.contact].entered = false;
            continue;
        }
        Deliver(e, true);
        Deliver(e, false);
    }
    dispatching_ = false;
}

void PhysicsWorld::Deliver(const Event& e, bool sideA) {
    // `e` lives in exits_/enters_, which do not move during dispatch; a collider destroyed by a
    // handler is cleared from it, so it is read again before every call.
    auto valid = [&e] { return e.a && e.b; };
    if (!valid()) return;
    Collider* self = sideA ? e.a : e.b;
    Collider* other = sideA ? e.b : e.a;
    Rigidbody* body = sideA ? e.bodyA : e.bodyB;
    Collision collision;
    if (e.kind == EventKind::CollisionEnter) {
        collision.collider = other;
        collision.gameObject = &other->gameObject();
        collision.rigidbody = sideA ? e.bodyB : e.bodyA;
        collision.point = e.point;
        collision.normal = sideA ? e.normal : -e.normal;
    }
    GameObject* own = &self->gameObject();
    GameObject* bodyObject = body ? &body->gameObject() : nullptr;
    auto deliverTo = [&](GameObject& o) {
        // By index: a handler may add components.
        for (std::size_t i = 0; i < o.components().size(); ++i) {
            Component& c = *o.components()[i];
            if (!c.isActiveAndEnabled()) continue;
            switch (e.kind) {
                case EventKind::TriggerEnter:
                    c.OnTriggerEnter(*other);
                    break;
                case EventKind::TriggerExit:
                    c.OnTriggerExit(*other);
                    break;
                case EventKind::CollisionEnter:
                    c.OnCollisionEnter(collision);
                    break;
            }
            if (!valid()) return;
        }
    };
    deliverTo(*own);
    if (valid() && bodyObject && bodyObject != own) deliverTo(*bodyObject);
}

}  // namespace engine
