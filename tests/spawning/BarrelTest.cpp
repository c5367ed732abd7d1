/*
 * Checks how barrels are put out in waves, set off by a raft cell and returned to their pool, in a
 * small scene built in code. BarrelWorld wires a pool, spawn points and a generator; a wave takes
 * free barrels and free points until its size, the cap, the barrels or the points run out. Ram
 * moves the cell onto a barrel, and Detonator's trigger sets it off. The barrel stays active, and
 * so counted, for a second before it is free again. The first wave comes at once, so tests run a
 * frame before they read anything.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "core/StringManager.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/ParticleSystem.h"
#include "engine/Rigidbody.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"
#include "spawning/Barrel.h"
#include "spawning/BarrelGenerator.h"
#include "spawning/FloatingWorld.h"
#include "weapons/ObjectPool.h"

namespace {

/// Stands in for a raft cell: a trigger on a kinematic body that sets off every barrel it
/// touches, as the cells of both sides do.
class Detonator final : public engine::Behaviour<Detonator> {
public:
    // The tag is checked first, then the component, and the counter goes up once per contact that
    // called Explode. It is never reset, so a test that rams twice expects 2.
    void OnTriggerEnter(engine::Collider& other) override {
        if (!other.gameObject().CompareTag(StringManager::instance->barrelTag)) return;
        if (auto* barrel = other.gameObject().GetComponent<Barrel>()) {
            barrel->Explode();
            ++explosions;
        }
    }
    int explosions = 0;
};

// With these defaults the first wave places 3 barrels, since the pool runs out before the wave
// size of 5, the 10 points or the cap of 20. Tests change only the limit they are about. The delay
// is in seconds of game time.
struct BarrelSetup {
    int barrels = 3;
    int points = 10;
    int perWave = 5;
    int maxActive = 20;
    float delay = 5.0f;
};

// These are a base class, listed before SceneFixture, so they are constructed before the fixture
// gets the builder that fills them. As members of BarrelWorld they would be initialised after the
// fixture, and their defaults would overwrite whatever a builder run in its constructor had
// stored.
struct BarrelHandles {
    ObjectPool* pool = nullptr;
    BarrelGenerator* generator = nullptr;
    engine::GameObject* cell = nullptr;
    Detonator* detonator = nullptr;
    std::vector<engine::GameObject*> barrels;
    std::vector<engine::Transform*> points;
};

/// The scene's barrels: a pool of inactive barrels (model, explosion and capsule each) under a
/// holder below the water, a row of spawn points, the generator, and a raft cell far away.
struct BarrelWorld : BarrelHandles, fixtures::SceneFixture {
    explicit BarrelWorld(BarrelSetup setup = {})
        : fixtures::SceneFixture([this, setup](engine::Scene& s) {
              spawning_test::AddStringManager(s);
              engine::GameObject& holder = s.CreateObject("Barrels");
              holder.transform().SetPosition({0.0f, -10.0f, 0.0f});
              pool = &holder.AddComponent<ObjectPool>();
              for (int i = 0; i < setup.barrels; ++i) {
                  engine::GameObject& b = s.CreateObject("Barrel " + std::to_string(i), &holder);
                  b.SetTag("Barrel");
                  auto& barrel = b.AddComponent<Barrel>();
                  barrel.m_collider = &b.AddComponent<engine::CapsuleCollider>(0.4f, 1.0f);
                  // The model is a child of its own, so it can vanish while the barrel object
                  // stays active for the rest of the explosion.
                  barrel.barrel = &s.CreateObject("Model", &b);
                  engine::GameObject& fx = s.CreateObject("Explosion", &b);
                  barrel.explosionParticle = &fx.AddComponent<engine::ParticleSystem>();
                  barrel.explosionParticle->SetPlayOnAwake(false);
                  barrel.explosionParticle->SetLoop(false);
                  // The effect lasts 0.8 seconds and does not loop, so it is over before the
                  // barrel goes back after one second.
                  barrel.explosionParticle->SetDuration(0.8f);
                  // Being inactive is what marks a barrel as free, so each one starts that way.
                  // The pool keeps them in index order, which the cap test relies on.
                  b.SetActive(false);
                  barrels.push_back(&b);
                  pool->pool.push_back(&b);
              }
              for (engine::GameObject* p : spawning_test::AddPoints(s, "Barrel Point", setup.points, 0.1f))
                  points.push_back(&p->transform());
              generator = &s.CreateObject("Barrel Generator").AddComponent<BarrelGenerator>();
              generator->pool = pool;
              generator->spawnPoints = points;
              generator->numberOfBarrelsToSpawn = setup.perWave;
              generator->maxNumberOfActiveBarrels = setup.maxActive;
              generator->spawnDelay = setup.delay;
              cell = &s.CreateObject("Raft 1");
              cell->AddComponent<engine::Rigidbody>().SetKinematic(true);
              cell->AddComponent<engine::BoxCollider>(glm::vec3(0.692f)).SetTrigger(true);
              detonator = &cell->AddComponent<Detonator>();
              cell->transform().SetPosition({0.0f, 0.1f, 50.0f});
          }) {}

    // Counts active barrels, exploding ones included.
    int InUse() const { return pool->GetNumberOfActiveObjects(); }
    std::vector<engine::GameObject*> Afloat() const {
        std::vector<engine::GameObject*> out;
        // Goes by activeSelf alone, so an exploding barrel is listed as well. The order is that of
        // the pool, so the first entry is the active barrel with the lowest index.
        for (engine::GameObject* b : barrels)
            if (b->activeSelf()) out.push_back(b);
        return out;
    }
    /// Drives the cell onto a barrel and on until a physics step has seen the contact.
    void Ram(const engine::GameObject& barrel) {
        cell->transform().SetPosition(barrel.transform().position());
        Frames(2);
        // Moving the cell away ends the contact, so the next Ram can count as a new one.
        cell->transform().SetPosition({0.0f, 0.1f, 50.0f});
    }
};

TEST(Barrel, ExplodesOnContactAndComesBackWholeASecondLater) {
    BarrelSetup setup;
    setup.barrels = 1;
    BarrelWorld w(setup);
    w.Frames(1);
    engine::GameObject* b = w.barrels[0];
    ASSERT_TRUE(b->activeSelf()) << "the first wave comes at once";
    Barrel& barrel = *b->GetComponent<Barrel>();

    w.Ram(*b);
    EXPECT_EQ(w.detonator->explosions, 1);
    EXPECT_FALSE(barrel.barrel->activeSelf()) << "the model is gone";
    EXPECT_TRUE(barrel.explosionParticle->isPlaying());
    EXPECT_FALSE(barrel.m_collider->enabled());
    EXPECT_TRUE(b->activeSelf()) << "still in use while it explodes";
    EXPECT_EQ(w.InUse(), 1);

    // Driving through it again during that second sets off nothing.
    w.Ram(*b);
    EXPECT_EQ(w.detonator->explosions, 1);

    // The two rams took 4 frames, so about 54 have passed since the explosion at most, short of
    // the 60 in a second. Ten more bring it past 60, while the next wave, 5 seconds after the
    // first, is still far off.
    w.Frames(50);
    EXPECT_TRUE(b->activeSelf());
    w.Frames(10);
    EXPECT_FALSE(b->activeSelf()) << "free again after one second";
    EXPECT_TRUE(barrel.barrel->activeSelf());
    EXPECT_TRUE(barrel.m_collider->enabled());
    // Back at the holder's own position, which lies 10 below the water.
    EXPECT_EQ(b->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(w.InUse(), 0);
}

TEST(Barrel, AReturnedBarrelCanBeSpawnedAndExplodedAgain) {
    BarrelSetup setup;
    setup.barrels = 1;
    // Two seconds leave room for the one-second return before the next wave, which then finds the
    // only barrel free.
    setup.delay = 2.0f;
    BarrelWorld w(setup);
    w.Frames(1);
    engine::GameObject* b = w.barrels[0];
    w.Ram(*b);
    w.Seconds(2.0);
    ASSERT_TRUE(b->activeSelf()) << "the next wave placed it again";
    EXPECT_TRUE(b->GetComponent<Barrel>()->barrel->activeSelf());
    w.Ram(*b);
    EXPECT_EQ(w.detonator->explosions, 2);
}

TEST(BarrelGenerator, ExplodingBarrelsCountAgainstTheCapUntilTheyAreBack) {
    BarrelSetup setup;
    setup.barrels = 3;
    setup.maxActive = 2;
    setup.delay = 0.25f;
    BarrelWorld w(setup);
    w.Frames(1);
    ASSERT_EQ(w.InUse(), 2);
    w.Ram(*w.Afloat()[0]);
    w.Seconds(0.5);  // two waves during the explosion
    // One barrel afloat and one exploding fill the cap of 2, so the third stays in the pool
    // although it is free.
    EXPECT_EQ(w.InUse(), 2);
    EXPECT_EQ(w.Afloat().size(), 2u);
    // Now more than 1.25 seconds have passed since the hit: barrel 0 came back after one, and
    // waves come every 0.25.
    w.Seconds(0.75);
    EXPECT_EQ(w.InUse(), 2) << "the exploded barrel is back in the pool, and a wave put it out again";
    EXPECT_TRUE(w.barrels[0]->activeSelf()) << "the pool hands out its first free barrel";
    EXPECT_TRUE(w.barrels[0]->GetComponent<Barrel>()->barrel->activeSelf());
    EXPECT_FALSE(w.barrels[2]->activeSelf());
}

TEST(BarrelGenerator, AWaveWithNoBarrelOrAtTheCapUsesNoPoint) {
    struct Case {
        const char* what;
        int barrels, maxActive;
        int placed;
    } cases[] = {
        {"two barrels for five attempts", 2, 20, 2},
        {"cap of zero", 4, 0, 0},
        {"cap of three", 5, 3, 3},
    };
    for (const Case& c : cases) {
        BarrelSetup setup;
        // Each placed barrel uses up one of the ten points, so 8, 10 and 7 remain. All are at
        // least the wave size of 5, so no refill disturbs the count when the second wave finds
        // nothing to place.
        setup.barrels = c.barrels;
        setup.maxActive = c.maxActive;
        BarrelWorld w(setup);
        w.Frames(1);
        EXPECT_EQ(w.InUse(), c.placed) << c.what;
        EXPECT_EQ(w.generator->spawnPoints.size(), static_cast<std::size_t>(10 - c.placed)) << c.what;
        w.Seconds(5.0);
        EXPECT_EQ(w.InUse(), c.placed) << c.what << ": every barrel is still in use";
        EXPECT_EQ(w.generator->spawnPoints.size(), static_cast<std::size_t>(10 - c.placed)) << c.what;
    }
}

TEST(BarrelGenerator, BarrelsTakeFreePointsAndRefillsComeFromTheFirstList) {
    BarrelSetup setup;
    setup.barrels = 12;
    setup.points = 6;
    BarrelWorld w(setup);
    w.Frames(1);
    // The first list stays whole and in order although the wave has already taken five points from
    // spawnPoints.
    ASSERT_EQ(w.generator->originalSpawnPoints(), w.points);
    EXPECT_EQ(w.Afloat().size(), 5u);
    EXPECT_EQ(w.generator->spawnPoints.size(), 1u);
    std::vector<glm::vec3> taken;
    for (engine::GameObject* b : w.Afloat()) {
        const glm::vec3 p = b->transform().position();
        for (const glm::vec3& q : taken) EXPECT_NE(p, q) << "two barrels on one point";
        taken.push_back(p);
        bool onPoint = false;
        for (const engine::Transform* t : w.points) onPoint |= glm::distance(t->position(), p) < 1e-5f;
        EXPECT_TRUE(onPoint);
    }
    // The one point left is too few for a wave of five: the list is refilled first.
    w.Seconds(5.0);
    EXPECT_EQ(w.Afloat().size(), 10u);
    // Refilled to six and five taken again leaves one. Ten barrels have then been placed on six
    // points, so the check for shared points holds only within the first wave.
    EXPECT_EQ(w.generator->spawnPoints.size(), 1u);
}

TEST(BarrelGenerator, TooFewPointsEndTheWaveAndTheNextRefills) {
    BarrelSetup setup;
    setup.barrels = 12;
    setup.points = 3;
    BarrelWorld w(setup);
    w.Frames(1);
    // The wave wanted five but stops at three when the list is empty; it does not refill halfway.
    // The next wave starts from the full three again, which gives six.
    EXPECT_EQ(w.Afloat().size(), 3u);
    EXPECT_TRUE(w.generator->spawnPoints.empty());
    w.Seconds(5.0);
    EXPECT_EQ(w.Afloat().size(), 6u);
}

TEST(BarrelGenerator, ANonPositiveWaveSizePlacesNothing) {
    BarrelSetup setup;
    setup.perWave = 0;
    BarrelWorld w(setup);
    // Eleven seconds cover the first wave and the ones due at 5 and 10.
    w.Seconds(11.0);
    EXPECT_EQ(w.InUse(), 0);
}

TEST(BarrelGenerator, WavesStandStillWhileTheGameIsPaused) {
    BarrelSetup setup;
    setup.barrels = 12;
    // Barrels and points are plentiful, so only time can hold the count down.
    setup.points = 20;
    setup.perWave = 2;
    BarrelWorld w(setup);
    w.Frames(1);
    EXPECT_EQ(w.InUse(), 2);
    w.runtime().SetTimeScale(0.0f);
    w.Seconds(20.0);
    EXPECT_EQ(w.InUse(), 2);
    w.runtime().SetTimeScale(1.0f);
    w.Seconds(5.0);
    // Just one wave follows the pause: the four that would have fallen into those 20 seconds are
    // not made up.
    EXPECT_EQ(w.InUse(), 4);
}

}  // namespace
