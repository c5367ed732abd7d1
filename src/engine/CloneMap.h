#pragma once
#include <unordered_map>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

/// What a template copy made of what: components remap their references with it, so a
/// reference into the copied subtree points at the copy and any other reference stays.
class CloneMap {
public:
    void Add(const GameObject& original, GameObject& copy) { objects_[&original] = &copy; }
    void Add(const Component& original, Component& copy) { components_[&original] = &copy; }

    GameObject* Remap(GameObject* p) const {
        auto it = objects_.find(p);
        return it == objects_.end() ? p : it->second;
    }
    Transform* Remap(Transform* p) const {
        if (!p) return nullptr;
        return &Remap(&p->gameObject())->transform();
    }
    template <class T>
    T* Remap(T* p) const
        requires std::is_base_of_v<Component, T>
    {
        auto it = components_.find(p);
        return it == components_.end() ? p : static_cast<T*>(it->second);
    }
    template <class Vec>
    void RemapAll(Vec& v) const {
        for (auto& p : v) p = Remap(p);
    }
    const std::unordered_map<const Component*, Component*>& components() const { return components_; }

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
    std::unordered_map<const Component*, Component*> components_;
};

}  // namespace engine
