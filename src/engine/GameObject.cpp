/*
 * Keeps the object tree and each object's effective active state in step. SetActive and SetParent
 * work out whether the object is now active in the hierarchy and, if that changed, call Propagate,
 * which updates the subtree and, in a live scene, runs the component callbacks. Callbacks may
 * change the tree while it is being walked, so the loops go by index and recheck the flag at each
 * step.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Runtime& GameObject::runtime() const { return scene_->runtime(); }

bool GameObject::ParentActive() const { return !parent_ || parent_->activeInHierarchy_; }
bool GameObject::scene_live() const { return scene_->live(); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive parent only the object's own flag changes; the effective state follows
    // when the parent is activated.
    bool now = active && ParentActive();
    if (now != activeInHierarchy_) Propagate(now);
}

namespace {

/// Marks an object as changing for the length of a scope, so that Scene::Destroy can refuse it.
class Changing {
public:
    // Restores the earlier value instead of clearing it: a callback may start a nested Propagate
    // on the same object, and the outer walk must still be marked when that one ends.
    explicit Changing(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    Changing(const Changing&) = delete;
    Changing& operator=(const Changing&) = delete;
    ~Changing() { flag_ = was_; }

private:
    bool& flag_;
    bool was_;
};

}  // namespace

void GameObject::Propagate(bool active) {
    const Changing changing(changing_);
    // Set before any callback runs, so callbacks see the new state and a nested change can be
    // detected.
    activeInHierarchy_ = active;
    if (scene_->live()) {
        Runtime& rt = runtime();
        // By index: a callback may add components; a callback that flips this object back
        // has run its own propagation, which takes over from here.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (activeInHierarchy_ != active) return;
            if (active)
                rt.ActivateComponent(*components_[i]);
            else
                rt.DeactivateComponent(*components_[i]);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_ != active) return;
        GameObject* child = children_[i];
        // A child switched off by its own flag stays off with its whole subtree, and one already
        // in the wanted state isn't notified twice.
        if (child->activeSelf_ && child->activeInHierarchy_ != active) child->Propagate(active);
    }
}

// Activates the components of a subtree whose flags are already set, parents first. Unlike
// Propagate it changes no flags, and it stops as soon as a callback deactivates the object.
void GameObject::Wake() {
    const Changing changing(changing_);
    Runtime& rt = runtime();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_) return;
        rt.ActivateComponent(*components_[i]);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!activeInHierarchy_) return;
        if (children_[i]->activeInHierarchy_) children_[i]->Wake();
    }
}

Component& GameObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // Refers to the component itself, not to its slot in the list, so it stays valid if activation
    // adds more components and the list reallocates.
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (scene_->live() && activeInHierarchy_) runtime().ActivateComponent(ref);
    return ref;
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

// Leaves the object in neither a child list nor the roots; the caller must put it in one of them
// straight away.
void GameObject::DetachFromParent() {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
    } else {
        scene_->RemoveRoot(*this);
    }
    parent_ = nullptr;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // a cycle would detach the subtree from the scene
    // Read before the move, while the transform still hangs under the old parent.
    glm::vec3 worldPos = transform_.position();
    glm::quat worldRot = transform_.rotation();
    glm::vec3 worldScale = transform_.lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        scene_->AddRoot(*this);
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        glm::vec3 ps = parent ? parent->transform_.lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent scaled 4 gives local scale 0.5; a parent axis of zero gives
        // 0 instead of a division by zero.
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        transform_.SetLocalScale({safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    // The new parent may differ in active state, so moving an object can switch its subtree on or
    // off.
    bool now = activeSelf_ && ParentActive();
    if (now != activeInHierarchy_) Propagate(now);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Descends one name at a time: "a/b" looks for child a, then for b among a's children. An empty
// path gives this object itself, and a trailing slash is ignored.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        cur = cur->FindChild(part);
        if (!cur) return nullptr;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

}  // namespace engine
