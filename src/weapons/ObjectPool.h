#pragma once
#include <vector>

#include "engine/Component.h"

namespace engine {
class CloneMap;
class GameObject;
}  // namespace engine

/// A fixed, ordered list of ready scene objects shared by whoever fires or scatters them
/// (projectiles, muzzle flashes, barrels). An object is free while it is inactive and in use
/// while it is active: taking one leaves it in the list, and it goes back by deactivating
/// itself. The list is scene data and never changes while a level runs.
class ObjectPool final : public engine::Behaviour<ObjectPool> {
public:
    /// The ready objects, in the order they are handed out.
    std::vector<engine::GameObject*> pool;

    /// The first free object in list order, or null when every one is in use. The object stays
    /// inactive: the caller places and activates it.
    engine::GameObject* GetObjectFromPool() const;
    /// How many objects of the list are in use (active in the scene).
    int GetNumberOfActiveObjects() const;

    void OnCloned(const engine::CloneMap& map) override;
};
