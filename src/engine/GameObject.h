#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class Scene;
class Runtime;

/// A scene object: name, tag, layer, an active flag, a place in the hierarchy and its
/// components. Owned by its scene; pointers to it stay valid until the scene unloads
/// (or, for objects kept across loads, until the runtime ends).
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    /// Its own flag.
    bool activeSelf() const { return activeSelf_; }
    /// Its own flag and those of all its parents.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs Awake/OnEnable over the subtree (parents first, components in order);
    /// deactivating runs OnDisable the same way and stops the subtree's routines.
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Runtime& runtime() const;

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    const std::vector<GameObject*>& children() const { return children_; }
    /// Room for `count` children in all, for a holder that pooled objects join in play.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    /// Index among its parent's children (or the scene's roots).
    int GetSiblingIndex() const;
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    /// A direct child by name, or null.
    GameObject* FindChild(std::string_view name) const;
    /// A descendant by a path of names separated by '/', or null.
    GameObject* Find(std::string_view path) const;

    /// Adds a component; when the object is active in a live scene it wakes at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    /// Depth first, this object first; inactive objects only with `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_live()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_live()) return;
        GetComponents<T>(out);
        for (GameObject* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Runtime;
    Component& Attach(std::unique_ptr<Component> c);
    void Propagate(bool active);
    void Wake();
    bool ParentActive() const;
    bool scene_live() const;
    void DetachFromParent();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    /// Set while this object's components and children are being activated or deactivated.
    bool changing_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
