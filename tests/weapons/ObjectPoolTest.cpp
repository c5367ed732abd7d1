/*
 * Checks how ObjectPool picks and counts its objects. The pool keeps no record of loans: an object
 * is in use while it is active in the scene, so callers take one with GetObjectFromPool, activate
 * it themselves, and free it by deactivating it. PoolScene gives each test four inactive objects
 * whose index in `objects` equals their index in the pool's list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"
#include "weapons/ObjectPool.h"

namespace {

struct PoolHandles {
    ObjectPool* pool = nullptr;
    engine::GameObject* holder = nullptr;
    std::vector<engine::GameObject*> objects;
};

/// A pool of four inactive objects under one holder.
struct PoolScene : PoolHandles, fixtures::SceneFixture {
    PoolScene()
        : fixtures::SceneFixture([this](engine::Scene& s) {
              holder = &s.CreateObject("Projectiles");
              pool = &holder->AddComponent<ObjectPool>();
              for (int i = 0; i < 4; ++i) {
                  engine::GameObject& o = s.CreateObject("Projectile " + std::to_string(i), holder);
                  o.SetActive(false);
                  objects.push_back(&o);
                  // Pushed in the same order as `objects`, so an expected index can be compared
                  // directly with the pool's answer.
                  pool->pool.push_back(&o);
              }
          }) {}
};

TEST(ObjectPool, HandsOutTheFirstFreeObjectInListOrder) {
    struct Case {
        std::vector<int> inUse;
        int expected;  // index, or -1 for none
    } cases[] = {
        {{}, 0}, {{0}, 1}, {{0, 1}, 2}, {{1, 2}, 0}, {{0, 2}, 1}, {{0, 1, 2}, 3}, {{0, 1, 2, 3}, -1},
    };
    for (const Case& c : cases) {
        // A new scene for each case, because the objects activated for one case would count as in
        // use in the next.
        PoolScene f;
        for (int i : c.inUse) f.objects[static_cast<std::size_t>(i)]->SetActive(true);
        engine::GameObject* got = f.pool->GetObjectFromPool();
        EXPECT_EQ(got, c.expected < 0 ? nullptr : f.objects[static_cast<std::size_t>(c.expected)])
            << c.inUse.size() << " in use";
        if (got) {
            EXPECT_FALSE(got->activeSelf()) << "taking an object leaves it inactive for the caller";
        }
        // The count equals the objects the case activated, since taking one more does not activate
        // it.
        EXPECT_EQ(f.pool->GetNumberOfActiveObjects(), static_cast<int>(c.inUse.size()));
        EXPECT_EQ(f.pool->pool.size(), 4u) << "the list never changes";
    }
}

TEST(ObjectPool, AnObjectFreedByDeactivatingIsReusedBeforeLaterOnes) {
    PoolScene f;
    // Each object must be activated before the next call; otherwise the pool would return object 0
    // three times.
    for (int i = 0; i < 3; ++i) f.pool->GetObjectFromPool()->SetActive(true);
    EXPECT_EQ(f.pool->GetNumberOfActiveObjects(), 3);
    f.objects[1]->SetActive(false);
    EXPECT_EQ(f.pool->GetObjectFromPool(), f.objects[1]);
    // Two and not three: objects 0 and 2 are active, while object 1 has been handed out again but
    // not yet switched on.
    EXPECT_EQ(f.pool->GetNumberOfActiveObjects(), 2);
}

TEST(ObjectPool, ObjectsUnderAnInactiveParentCountAsFree) {
    // In use means active in the scene: an object switched on under a switched-off parent is
    // not out on the water.
    PoolScene f;
    f.objects[0]->SetActive(true);
    f.holder->SetActive(false);
    EXPECT_EQ(f.pool->GetNumberOfActiveObjects(), 0);
    // Object 0 still has its own active flag set, yet it is returned first because its holder is
    // off.
    EXPECT_EQ(f.pool->GetObjectFromPool(), f.objects[0]);
}

}  // namespace
