/*
 * Checks that pooled muzzle and hit effects go back to their pool at once, after a delay, or when
 * called by name. The same templates run for both effect types, each on a scene with one effect in
 * use. A test requests the return, lets time pass, and checks that the effect is still active just
 * before it is due and free just after.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"
#include "weapons/Hit.h"
#include "weapons/Muzzle.h"
#include "weapons/ObjectPool.h"

namespace {

// Kept apart from EffectScene so that it can be the first base. Bases are built in order, and the
// scene builder that runs in the second one writes to these pointers, which must have been
// initialised by then.
template <class Effect>
struct EffectHandles {
    ObjectPool* pool = nullptr;
    engine::GameObject* object = nullptr;
    Effect* effect = nullptr;
};

/// A pool holder at (0, -60, 0) with one effect out on the water at (4, 1, 4).
template <class Effect>
struct EffectScene : EffectHandles<Effect>, fixtures::SceneFixture {
    using EffectHandles<Effect>::pool;
    using EffectHandles<Effect>::object;
    using EffectHandles<Effect>::effect;

    EffectScene()
        : fixtures::SceneFixture([this](engine::Scene& s) {
              engine::GameObject& holder = s.CreateObject("Effects");
              holder.transform().SetPosition({0.0f, -60.0f, 0.0f});
              pool = &holder.AddComponent<ObjectPool>();
              object = &s.CreateObject("Effect", &holder);
              effect = &object->template AddComponent<Effect>();
              object->template AddComponent<engine::ParticleSystem>();
              // Away from the holder, so that a local position of zero in Free() proves the effect
              // was moved back and not merely switched off.
              object->transform().SetPosition({4.0f, 1.0f, 4.0f});
              pool->pool.push_back(object);
          }) {}

    bool Free() const {
        return !object->activeSelf() && object->transform().localPosition() == glm::vec3(0.0f);
    }
};

template <class Effect>
void ExpectEffectReturns(const char* kind) {
    struct Case {
        const char* what;
        float first;   // the first request; < 0 for ReturnToPool() at once
        float second;  // a second request made at 0.1 s; < 0 for none
        // Seconds since the first request. In the last case the second request comes at 0.1 s and
        // asks for 1.0 s, so the return is due at 1.1 s, between 1.05 and 1.15; still being active
        // at 1.05 shows that the 0.3 s request was dropped.
        double busyUntil, freeBy;
    } cases[] = {
        {"at once", -1.0f, -1.0f, 0.0, 0.0},
        {"after half a second", 0.5f, -1.0f, 0.45, 0.55},
        {"after no time: at the next frame", 0.0f, -1.0f, 0.0, 0.02},
        {"a later request replaces an earlier one", 0.3f, 1.0f, 1.05, 1.15},
    };
    for (const Case& c : cases) {
        EffectScene<Effect> f;
        if (c.first < 0.0f) {
            f.effect->ReturnToPool();
            EXPECT_TRUE(f.Free()) << kind << ", " << c.what;
            // The pool must hand the same object out again, so the effect is really available and
            // not just hidden.
            EXPECT_EQ(f.pool->GetObjectFromPool(), f.object) << kind << ", " << c.what;
            continue;
        }
        f.effect->ReturnToPool(c.first);
        if (c.second >= 0.0f) {
            f.Seconds(0.1);
            f.effect->ReturnToPool(c.second);
        }
        if (c.busyUntil > 0.0) {
            // Takes off the 0.1 s already spent before a second request: 1.05 - 0.1 = 0.95 s.
            f.Seconds(c.busyUntil - (c.second >= 0.0f ? 0.1 : 0.0));
            EXPECT_TRUE(f.object->activeSelf()) << kind << ", " << c.what;
            EXPECT_EQ(f.pool->GetNumberOfActiveObjects(), 1) << kind << ", " << c.what;
        }
        f.Seconds(c.freeBy - c.busyUntil);
        EXPECT_TRUE(f.Free()) << kind << ", " << c.what;
    }
}

TEST(PooledEffect, MuzzleFlashesFreeThemselves) {
    ExpectEffectReturns<Muzzle>("muzzle");
}

TEST(PooledEffect, HitEffectsFreeThemselves) {
    ExpectEffectReturns<Hit>("hit");
}

template <class Effect>
void ExpectAnEarlyTakeOffForgetsTheReturn(const char* kind) {
    // Taken off by someone else before its time, then taken again for a new shot: the first
    // request must not cut the second use short.
    EffectScene<Effect> f;
    // Due at 0.5 s. The effect is switched off and on at 0.2 s and asked again, which makes the
    // new return due at 0.7 s: still active at 0.6 s, free by 0.8 s.
    f.effect->ReturnToPool(0.5f);
    f.Seconds(0.2);
    f.object->SetActive(false);
    f.object->SetActive(true);
    f.effect->ReturnToPool(0.5f);
    f.Seconds(0.4);  // 0.6 s after the first request
    EXPECT_TRUE(f.object->activeSelf()) << kind;
    f.Seconds(0.2);
    EXPECT_TRUE(f.Free()) << kind;
}

TEST(PooledEffect, AnEffectTakenOffEarlyForgetsItsPendingReturn) {
    ExpectAnEarlyTakeOffForgetsTheReturn<Muzzle>("muzzle");
    ExpectAnEarlyTakeOffForgetsTheReturn<Hit>("hit");
}

TEST(PooledEffect, TheDelayedCallIsReachedByName) {
    EffectScene<Muzzle> f;
    // The name is passed as text, so renaming the method would break such calls without a compile
    // error.
    f.effect->Invoke("ReturnToPool", 0.25f);
    f.Seconds(0.3);
    EXPECT_TRUE(f.Free());
    EffectScene<Hit> h;
    ASSERT_TRUE(h.effect->CallOperation("ReturnToPool"));
    EXPECT_TRUE(h.Free());
}

}  // namespace
