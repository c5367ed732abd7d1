#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine {

class Runtime;

/// The objects of one loaded scene. Owns them; an object lives until the scene unloads,
/// unless it was handed to the runtime to survive loads.
class Scene {
public:
    Scene(Runtime& runtime, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return *runtime_; }
    /// True once the scene has been woken by a load; until then no callback runs.
    bool live() const { return live_; }

    /// Makes a new active object, a root or the last child of `parent`.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Copies `original` with its subtree and components as the last child of `parent`
    /// (a root when null), keeping the original's local pose.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);

    /// Removes `object` and its subtree at once: running components get OnDisable in hierarchy
    /// order, their routines and delayed calls are withdrawn, the object leaves its parent and
    /// everything is freed. Only while a scene is built and woken, or between frames: called
    /// during a frame (Runtime::walking()), or while the object, its parent or an object under
    /// it is being activated or deactivated (from Awake, OnEnable or OnDisable of a component
    /// there), it is refused with a log line, and a debug build stops there with the message.
    void Destroy(GameObject& object);

    const std::vector<GameObject*>& roots() const { return roots_; }
    /// A root by name, or an object by a path "Root/Child/Grandchild"; null when absent.
    GameObject* Find(std::string_view path) const;
    std::size_t objectCount() const { return objects_.size(); }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* r : roots_)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (GameObject* r : roots_) r->GetComponentsInChildren<T>(out, includeInactive);
    }

private:
    friend class GameObject;
    friend class Runtime;
    GameObject& CloneTree(const GameObject& original, GameObject* parent, class CloneMap& map);
    /// Whether Destroy(object) breaks the rule above; logs (and in a debug build stops) if so.
    bool RefuseDestroy(const GameObject& object, const std::vector<GameObject*>& tree) const;
    void Wake();
    void AddRoot(GameObject& o) { roots_.push_back(&o); }
    void RemoveRoot(GameObject& o);
    /// Moves `root` and its subtree into `target` (ownership included).
    void TransferTree(GameObject& root, Scene& target);

    Runtime* runtime_;
    std::string name_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    /// The roots still to wake while Wake runs; a destroyed root is struck off.
    std::vector<GameObject*> waking_;
};

/// Builds the contents of a scene by name.
using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
