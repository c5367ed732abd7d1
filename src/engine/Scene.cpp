/*
 * Builds, copies, searches, wakes and frees the tree of objects in a scene. objects_ holds
 * ownership in one flat list, while roots_ and the objects' own parent and child links are plain
 * pointers into it, so each change to the tree has to keep both sides in step. Copying runs in two
 * passes that share a CloneMap, and the copy is woken last. Destruction first checks that no walk
 * is under way, then disables, unlinks and finally frees.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Runtime.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&o);
    }
    // A new object has no components yet: nothing to wake.
    return o;
}

GameObject& Scene::CloneTree(const GameObject& original, GameObject* parent, CloneMap& map) {
    GameObject& copy = CreateObject(original.name_, parent);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    // Overrides the value CreateObject took from the parent: a switched-off original gives an
    // inactive copy even under an active parent, and a switched-on one stays inactive under an
    // inactive parent.
    copy.activeInHierarchy_ = original.activeSelf_ && copy.ParentActive();
    copy.transform_.SetLocalPosition(original.transform_.localPosition());
    copy.transform_.SetLocalRotation(original.transform_.localRotation());
    copy.transform_.SetLocalScale(original.transform_.localScale());
    map.Add(original, copy);
    for (const auto& c : original.components_) {
        std::unique_ptr<Component> cc = c->Clone();
        cc->owner_ = &copy;
        map.Add(*c, *cc);
        copy.components_.push_back(std::move(cc));
    }
    for (const GameObject* child : original.children_) CloneTree(*child, &copy, map);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    GameObject& copy = CloneTree(original, parent, map);
    // A second pass, after the whole subtree is copied, so that a component can look up in the map
    // a copy made later than its own.
    for (const auto& [orig, cc] : map.components()) {
        (void)orig;
        cc->OnCloned(map);
    }
    // In a scene not yet live the copy is left asleep; Scene::Wake reaches it later through its
    // root.
    if (live_ && copy.activeInHierarchy_) copy.Wake();
    return copy;
}

// For "Root/Child/Grandchild" the root part is "Root" and that root searches for
// "Child/Grandchild". When several roots share the name, a failed search under one goes on to the
// next.
GameObject* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view root = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name() != root) continue;
        if (slash == std::string_view::npos) return r;
        if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

void Scene::Wake() {
    // Set before the walk, so that an object instantiated by an Awake is woken by Instantiate
    // itself; the snapshot below does not contain it.
    live_ = true;
    // A snapshot: an Awake may move its object out of the roots (DontDestroyOnLoad, SetParent),
    // and the roots after it must still wake.
    waking_ = roots_;
    // Each entry is read afresh: an earlier root's Awake may have destroyed a later root, which
    // leaves null here, or deactivated it.
    for (std::size_t i = 0; i < waking_.size(); ++i)
        if (GameObject* root = waking_[i]; root && root->activeInHierarchy_) root->Wake();
    waking_.clear();
}

bool Scene::RefuseDestroy(const GameObject& object, const std::vector<GameObject*>& tree) const {
    std::string message;
    // An object being activated or deactivated walks its components and children by index:
    // freeing it (or anything under it) frees them under their own callback, and taking one
    // of its children away makes it miss a sibling.
    const GameObject* changing = nullptr;
    for (std::size_t i = 0; i < tree.size() && !changing; ++i)
        if (tree[i]->changing_) changing = tree[i];
    // The parent lies outside the tree but counts too, since detaching the object would shift the
    // children it is walking.
    if (!changing && object.parent_ && object.parent_->changing_) changing = object.parent_;
    if (const char* walking = runtime_->walking()) {
        message =
            "Scene::Destroy(\"" + object.name() + "\") refused: it was called from " + walking +
            " during a frame, whose lists would lose their place; deactivate the object (SetActive(false)) "
            "or hand it back to its pool instead";
    } else if (changing) {
        message = "Scene::Destroy(\"" + object.name() + "\") refused: \"" + changing->name() +
                  "\" is being activated or deactivated (" +
                  (changing == &object          ? "the object itself"
                   : changing == object.parent_ ? "its parent"
                                                : "an object under it") +
                  "), so this came from Awake, OnEnable or OnDisable, which would lose its place; deactivate "
                  "the object (SetActive(false)) instead";
    }
    if (message.empty()) return false;
    runtime_->services().log().Write(message);
#ifndef NDEBUG
    // A broken rule of the engine: stop where the caller is, in a debug build.
    std::fprintf(stderr, "%s\n", message.c_str());
    // Without this stop, in a release build, the true returned below makes Destroy leave the
    // object untouched.
    std::abort();
#endif
    return true;
}

void Scene::Destroy(GameObject& object) {
    if (object.scene_ != this) return;
    std::vector<GameObject*> tree{&object};
    // Goes by index because the list grows as it is read; parents come before their children.
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (GameObject* c : tree[i]->children_) tree.push_back(c);
    if (RefuseDestroy(object, tree)) return;
    // OnDisable in hierarchy order, as a deactivation would; routines end with it.
    if (object.activeInHierarchy_) object.Propagate(false);
    // Must come before the freeing, as the runtime's lists hold plain pointers to these
    // components.
    runtime_->ForgetObjects(tree);
    object.DetachFromParent();
    // Nulled, not erased, so the positions of the roots that Wake has still to visit do not shift.
    std::replace(waking_.begin(), waking_.end(), &object, static_cast<GameObject*>(nullptr));
    // Freeing the objects runs the components' destructors, which leave physics, animation
    // and navigation.
    std::unordered_set<const GameObject*> gone(tree.begin(), tree.end());
    // Takes over ownership so that the destructors run only on return, when objects_ is already
    // compacted and no longer holds the dying objects.
    std::vector<std::unique_ptr<GameObject>> dying;
    dying.reserve(tree.size());
    for (auto& p : objects_)
        if (gone.count(p.get()) != 0) dying.push_back(std::move(p));
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

void Scene::RemoveRoot(GameObject& o) {
    auto it = std::find(roots_.begin(), roots_.end(), &o);
    if (it != roots_.end()) roots_.erase(it);
}

// Only ownership moves: the objects stay at their addresses, so pointers to them and the links
// inside the subtree remain valid. Each object of the subtree must be owned by this scene, because
// the search result is used unchecked.
void Scene::TransferTree(GameObject& root, Scene& target) {
    std::vector<GameObject*> tree{&root};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (GameObject* c : tree[i]->children_) tree.push_back(c);
    for (GameObject* o : tree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [o](const auto& p) { return p.get() == o; });
        target.objects_.push_back(std::move(*it));
        objects_.erase(it);
        o->scene_ = &target;
    }
    // Only the target's root list changes here; root is not taken out of this scene's roots_.
    target.roots_.push_back(&root);
}

}  // namespace engine
