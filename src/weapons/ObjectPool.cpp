/*
 * Reads each object's active state on every call, so there is no separate record of use to keep in
 * step.
 */
#include "weapons/ObjectPool.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

// Two calls in a row give the same object unless it is activated in between.
engine::GameObject* ObjectPool::GetObjectFromPool() const {
    for (engine::GameObject* o : pool)
        if (o && !o->activeInHierarchy()) return o;
    return nullptr;
}

int ObjectPool::GetNumberOfActiveObjects() const {
    int count = 0;
    for (const engine::GameObject* o : pool)
        if (o && o->activeInHierarchy()) ++count;
    return count;
}

void ObjectPool::OnCloned(const engine::CloneMap& map) {
    map.RemapAll(pool);
}
