/*
 * Fires pooled projectiles down a range and checks their whole life: launch from the barrel,
 * flight, contact or time limit, and return to the pool. ProjectileSpawner takes a free
 * projectile, ProjectileMoveScript flies it and handles the contact, and a muzzle flash from a
 * second pool plays beside it. RangeSetup must be filled in before a Range is built, since the
 * scene is made from it during construction. Pools hand out the first free object, so the first
 * shot is projectile 0 and a second one fired during its flight is projectile 1. Movement happens
 * in physics steps, so tests advance frames or seconds before looking at positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/ParticleSystem.h"
#include "engine/PhysicsWorld.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"
#include "weapons/ObjectPool.h"
#include "weapons/ProjectileMoveScript.h"
#include "weapons/ProjectileSpawner.h"
#include "weapons/WeaponScene.h"

namespace {

using weapons_test::ContactCounter;
using weapons_test::FramesUntil;
using weapons_test::Projectile;

constexpr glm::vec3 kBarrel{0.0f, 1.0f, 0.0f};

struct RangeSetup {
    weapons_test::ProjectileSetup projectiles;
    weapons_test::MuzzleSetup muzzles;
    /// Depth of the wall that stops everything; 0 for open water.
    float wall = 10.0f;
    /// Depth of a screen in front of the wall; 0 for none.
    float screen = 0.0f;
    // Takes effect, like the tag below, just when `screen` is not 0.
    bool screenIsTrigger = false;
    std::string screenTag = "Untagged";
};

struct RangeHandles {
    ObjectPool* projectilePool = nullptr;
    ObjectPool* muzzlePool = nullptr;
    ProjectileSpawner* barrel = nullptr;
    std::vector<Projectile> projectiles;
    std::vector<engine::GameObject*> flashes;
    // Stays null when the setup asks for open water; `screen` below likewise when there is no
    // screen.
    ContactCounter* wall = nullptr;
    ContactCounter* screen = nullptr;
};

/// A firing range: one barrel at (0, 1, 0) aiming along +z, pooled projectiles and muzzle
/// flashes, and a wall (and perhaps a screen before it) across the line of fire.
struct Range : RangeHandles, fixtures::SceneFixture {
    // The setup is captured by value, so the builder works on its own copy whatever the caller
    // passed.
    explicit Range(RangeSetup setup = {})
        : fixtures::SceneFixture([this, setup](engine::Scene& s) {
              // The muzzle pool comes first because the projectiles are given a pointer to it as
              // they are built.
              muzzlePool = &weapons_test::AddMuzzlePool(s, setup.muzzles, flashes);
              projectilePool =
                  &weapons_test::AddProjectilePool(s, setup.projectiles, muzzlePool, projectiles);
              barrel = &weapons_test::AddBarrel(s, projectilePool, kBarrel);
              // Zero means "no wall" here, so an obstacle at depth 0 has to be added by the test
              // itself, as the hull is further down.
              if (setup.wall != 0.0f) wall = &weapons_test::AddObstacle(s, "Wall", setup.wall);
              if (setup.screen != 0.0f)
                  screen = &weapons_test::AddObstacle(s, "Screen", setup.screen, setup.screenIsTrigger,
                                                      setup.screenTag);
          }) {}

    void Fire() { barrel->SpawnProjectile(); }
    // Asks the pool, which counts objects active in the scene; Flying looks at one projectile's
    // own flag.
    int InFlight() const { return projectilePool->GetNumberOfActiveObjects(); }
    bool Flying(int i) const { return projectiles[static_cast<std::size_t>(i)].object->activeSelf(); }
    glm::vec3 Position(int i) const {
        return projectiles[static_cast<std::size_t>(i)].object->transform().position();
    }
};

// Compares axis by axis, so `eps` bounds the error on each axis and not the distance between the
// points.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

TEST(Projectile, AFullPoolFiresNothingUntilAShotLands) {
    Range f;
    f.Fire();
    // Gives the first shot a head start of about 2 units at 10 units per second, so it reaches the
    // wall well before the other two.
    f.Seconds(0.2);
    f.Fire();
    f.Fire();
    ASSERT_EQ(f.InFlight(), 3);
    // No frame runs between this reading and the next check, so any change in position could only
    // come from the fourth Fire call.
    const glm::vec3 lead = f.Position(0);
    f.Fire();
    EXPECT_EQ(f.InFlight(), 3) << "three in flight: the fourth shot fires nothing";
    ExpectNear(f.Position(0), lead, "no projectile in flight is taken back to the barrel");

    FramesUntil(f, [&] { return !f.Flying(0); });
    // Checks the landing itself, so the lines below never run on a shot that is still in the air.
    ASSERT_FALSE(f.Flying(0)) << "the lead shot reaches the wall";
    EXPECT_EQ(f.wall->contacts, 1);
    EXPECT_EQ(f.InFlight(), 2);
    f.Fire();
    EXPECT_TRUE(f.Flying(0)) << "the landed projectile is the one reused";
    ExpectNear(f.Position(0), kBarrel, "a reused projectile starts at the barrel");
    EXPECT_EQ(f.InFlight(), 3);
}

TEST(Projectile, StopsAtTheFirstContactNotTaggedBullet) {
    struct Case {
        const char* what;
        bool trigger;
        const char* tag;
        bool stopsAtScreen;
    } cases[] = {
        {"a solid screen", false, "Untagged", true},
        {"a trigger screen (a raft cell)", true, "Untagged", true},
        {"a solid screen tagged Bullet", false, "Bullet", false},
        {"a trigger tagged Bullet", true, "Bullet", false},
    };
    for (const Case& c : cases) {
        RangeSetup setup;
        // Halfway to the default wall at 10, so a shot that passes the screen still has something
        // to hit.
        setup.screen = 5.0f;
        setup.screenIsTrigger = c.trigger;
        setup.screenTag = c.tag;
        Range f(setup);
        f.Fire();
        const Projectile& p = f.projectiles[0];
        EXPECT_EQ(p.audio->lastOneShot(), "Shot") << c.what;
        // Stops at the first contact, so the checks below see the state right after it and not
        // some frames later.
        FramesUntil(f, [&] { return f.screen->contacts > 0; });
        ASSERT_EQ(f.screen->contacts, 1) << c.what;
        if (c.stopsAtScreen) {
            EXPECT_FALSE(f.Flying(0)) << c.what << ": freed in the step of the contact";
            // Back at its pool holder's origin, which is where a returned projectile is parked.
            EXPECT_EQ(p.object->transform().localPosition(), glm::vec3(0.0f)) << c.what;
            EXPECT_TRUE(p.script->collided) << c.what;
            EXPECT_EQ(p.script->speed, 0.0f) << c.what;
            EXPECT_TRUE(p.body->isKinematic()) << c.what;
            EXPECT_EQ(p.audio->oneShotCount(), 2u) << c.what << ": the shot, then the hit";
            EXPECT_EQ(p.audio->lastOneShot(), "Hit") << c.what;
            // The wall is 5 units beyond the screen, half a second at 10 units per second, so a
            // shot that got through would have hit it by now.
            f.Seconds(1.5);
            EXPECT_EQ(f.wall->contacts, 0) << c.what;
        } else {
            EXPECT_TRUE(f.Flying(0)) << c.what << ": flies on through";
            EXPECT_FALSE(p.script->collided) << c.what;
            FramesUntil(f, [&] { return !f.Flying(0); });
            EXPECT_EQ(f.wall->contacts, 1) << c.what << ": the next contact stops it";
            // The launch and the wall account for both sounds, so passing the screen made none.
            EXPECT_EQ(p.audio->oneShotCount(), 2u) << c.what;
        }
    }
}

TEST(Projectile, ShotsPassThroughOneAnother) {
    // Two barrels fire across each other's line; both projectiles carry the "Bullet" tag.
    RangeSetup setup;
    // No wall, so that a projectile which stops can only have been stopped by the other one.
    setup.wall = 0.0f;
    Range f(setup);
    ProjectileSpawner* crossing = nullptr;
    {
        engine::GameObject& b = f.scene().CreateObject("Crossing Barrel");
        // Three units to the side of the crossing point, the same distance the first barrel is
        // from it. Fired together, both shots arrive there after about 0.3 s and really do meet.
        b.transform().SetPosition({-3.0f, 1.0f, 3.0f});
        crossing = &b.AddComponent<ProjectileSpawner>();
        // Sharing the pool makes the crossing shot projectile 1, as projectile 0 is already
        // active.
        crossing->projectilePool = f.projectilePool;
        crossing->directionPoint = &f.scene().CreateObject("Crossing Aim", &b);
        // One unit along +x from the barrel, set in world space after parenting, so the shot flies
        // at right angles to the first.
        crossing->directionPoint->transform().SetPosition({-2.0f, 1.0f, 3.0f});
    }
    f.Fire();
    crossing->SpawnProjectile();
    f.Seconds(1.0);  // both have passed the crossing at (0, 1, 3) by now
    EXPECT_TRUE(f.Flying(0));
    EXPECT_TRUE(f.Flying(1));
    EXPECT_GT(f.Position(0).z, 5.0f);
    EXPECT_GT(f.Position(1).x, 2.0f);
}

TEST(Projectile, TrailsFollowEachFlightAndStopAtImpact) {
    Range f;
    const Projectile& p = f.projectiles[0];
    // The second round reuses the same projectile and so checks that impact left the trail and
    // sparks fit to start again.
    for (int flight = 0; flight < 2; ++flight) {
        f.Fire();
        EXPECT_TRUE(p.trail->activeSelf()) << flight;
        EXPECT_TRUE(p.trailRenderer->emitting()) << flight;
        EXPECT_EQ(p.trail->transform().localPosition(), glm::vec3(0.0f)) << flight;
        EXPECT_EQ(p.trail->parent(), p.object) << flight;
        EXPECT_TRUE(p.sparkEffect->isEmitting()) << flight;
        f.Seconds(0.3);
        EXPECT_GT(p.trailRenderer->pointCount(), 1u) << flight << ": the trail draws the flight";
        FramesUntil(f, [&] { return !f.Flying(0); });
        ASSERT_FALSE(f.Flying(0));
        EXPECT_FALSE(p.trail->activeSelf()) << flight << ": impact switches the trail off";
        EXPECT_FALSE(p.trailRenderer->emitting()) << flight;
        // The points must be gone, or the next flight would draw a line from the old impact to the
        // barrel.
        EXPECT_EQ(p.trailRenderer->pointCount(), 0u) << flight;
        EXPECT_FALSE(p.sparkEffect->isEmitting()) << flight;
    }
}

TEST(Projectile, AimSpread) {
    struct Case {
        float accuracy;
    } cases[] = {{100.0f}, {80.0f}, {50.0f}, {0.0f}};
    for (const Case& c : cases) {
        RangeSetup setup;
        setup.wall = 0.0f;
        setup.projectiles.accuracy = c.accuracy;
        Range f(setup);
        engine::Random& random = f.runtime().services().random();
        // Copied by value before firing, so the replay starts from the same state without
        // advancing the real generator.
        engine::Random replay = random;  // the draws the launch is about to make
        f.Fire();
        const ProjectileMoveScript& p = *f.projectiles[0].script;
        glm::vec3 expected(0.0f);
        if (c.accuracy != 100.0f) {
            // The largest offset on an axis: accuracy 80 gives about 0.2, 50 gives 0.5 and 0 gives
            // 1. The result is compared exactly below, so this has to stay in single precision.
            const float s = 1.0f - c.accuracy / 100.0f;
            // The order of draws matters: size then sign for y, then size then sign for z.
            // Swapping any two would give other values from the same generator.
            float v = replay.Range(-s, s);
            expected.y = replay.Range(0, 2) == 0 ? -v : v;
            v = replay.Range(-s, s);
            expected.z = replay.Range(0, 2) == 0 ? -v : v;
            EXPECT_LE(std::abs(p.offset.y), s) << c.accuracy;
            EXPECT_LE(std::abs(p.offset.z), s) << c.accuracy;
        }
        EXPECT_EQ(p.offset, expected) << c.accuracy;
        // If both generators now yield the same next number, the launch consumed exactly as many
        // draws as the replay.
        EXPECT_EQ(replay.NextU32(), random.NextU32())
            << c.accuracy << ": four draws with spread, none without";

        // 30 frames of 1/60 s hold 25 physics steps of 0.02 s: half a second of flight along the
        // forward direction plus the offset, not normalised.
        const glm::vec3 start = f.Position(0);
        f.Frames(30);
        const glm::vec3 flown = f.Position(0) - start;
        // The z offset lies along the flight here and so changes the distance: 0.2 gives 6 units
        // instead of 5, while a y offset of 0.2 lifts the shot by 1.
        ExpectNear(flown, (glm::vec3(0.0f, 0.0f, 1.0f) + expected) * 10.0f * 0.5f, "flight", 1e-3f);
        if (c.accuracy == 100.0f) {
            EXPECT_EQ(flown.x, 0.0f);
            EXPECT_EQ(flown.y, 0.0f) << "exactly along its forward direction";
        }
    }
}

TEST(Projectile, ExactAimKeepsTheOffsetOfAnEarlierLaunch) {
    RangeSetup setup;
    setup.wall = 0.0f;
    setup.projectiles.accuracy = 80.0f;
    // With a single projectile the second shot must reuse the one that carries the spread.
    setup.projectiles.count = 1;
    Range f(setup);
    f.Fire();
    ProjectileMoveScript& p = *f.projectiles[0].script;
    const glm::vec3 spread = p.offset;
    // With a zero offset, the final comparison would pass without showing anything.
    ASSERT_NE(spread, glm::vec3(0.0f));
    p.ReturnToPool();
    // At 100 the launch draws no spread and leaves `offset` as it was, so the earlier value still
    // steers this shot.
    p.accuracy = 100.0f;
    f.Fire();
    EXPECT_EQ(p.offset, spread);
}

TEST(Projectile, TheBarrelsLayerGoesToTheProjectileAndItsDirectChildren) {
    // Two different layers, so a value fixed in the launch code could not satisfy both rounds.
    for (int layer : {6, 9}) {
        Range f;
        f.barrel->layerM = layer;
        f.Fire();
        const Projectile& p = f.projectiles[0];
        EXPECT_EQ(p.object->layer(), layer);
        EXPECT_EQ(p.trail->layer(), layer);
        EXPECT_EQ(p.sparks->layer(), layer);
        // The glow hangs below a child of the projectile; the layer is passed down one level and
        // no further.
        EXPECT_EQ(p.glow->layer(), 0) << "a grandchild keeps its own layer";
    }
}

TEST(Projectile, AShotOnItsBarrelsLayerLeavesItsOwnRaftBehind) {
    // The barrel stands inside its raft's hull; the scene keeps layer 6 off the hull's layer 8,
    // so the shot takes its layer before its first physics step and flies on to the wall.
    RangeSetup setup;
    Range f(setup);
    // At depth 0 the hull surrounds the barrel, so a shot on a colliding layer would touch it at
    // once.
    ContactCounter& hull = weapons_test::AddObstacle(f.scene(), "Hull", 0.0f);
    hull.gameObject().SetLayer(8);
    // The barrel's `layerM` is left as the range set it up, so the pair switched off here has to
    // name that layer.
    f.runtime().physics().SetLayerCollision(6, 8, false);
    f.Fire();
    FramesUntil(f, [&] { return !f.Flying(0); });
    EXPECT_EQ(hull.contacts, 0);
    EXPECT_EQ(f.wall->contacts, 1);
}

TEST(Projectile, ABarrelWithoutAPoolOrAProjectileFiresNothing) {
    Range f;
    f.barrel->projectilePool = nullptr;
    f.Fire();
    // Reads the range's own pointer to the pool, which is still valid; just the barrel's copy was
    // cleared.
    EXPECT_EQ(f.InFlight(), 0);
}

TEST(Projectile, ShotsFlyOffToTheDirectionPoint) {
    RangeSetup setup;
    setup.wall = 0.0f;
    Range f(setup);
    // The offset (3, 0, 4) has length 5, so the direction is (0.6, 0, 0.8). Half a second at 10
    // units per second covers 5 units, which ends right at this point.
    f.barrel->directionPoint->transform().SetPosition(kBarrel + glm::vec3(3.0f, 0.0f, 4.0f));
    f.Fire();
    ExpectNear(f.projectiles[0].object->transform().forward(), {0.6f, 0.0f, 0.8f}, "facing the point");
    f.Frames(30);
    ExpectNear(f.Position(0), kBarrel + glm::vec3(0.6f, 0.0f, 0.8f) * 5.0f, "after half a second", 1e-3f);
}

TEST(Projectile, MuzzleFlashesAlongTheShotAndFreesItselfWhenItsEffectEnds) {
    // The effect sits on the flash object itself in one round and on its child in the other; both
    // must bring the flash back.
    for (bool onChild : {false, true}) {
        RangeSetup setup;
        setup.wall = 0.0f;
        // A spread is needed here, as without it a flash that ignored the offset would face the
        // same way.
        setup.projectiles.accuracy = 80.0f;
        setup.muzzles.effectOnChild = onChild;
        Range f(setup);
        f.Fire();
        engine::GameObject& flash = *f.flashes[0];
        ASSERT_TRUE(flash.activeSelf()) << onChild;
        ExpectNear(flash.transform().position(), kBarrel, "at the projectile");
        // Normalised because it is compared with a unit forward vector; the flight itself uses the
        // sum unnormalised.
        const glm::vec3 along = glm::normalize(glm::vec3(0.0f, 0.0f, 1.0f) + f.projectiles[0].script->offset);
        ExpectNear(flash.transform().forward(), along, "forward plus the spread");
        f.Seconds(0.2);
        EXPECT_TRUE(flash.activeSelf()) << onChild << ": its 0.25 s effect still plays";
        // Now 0.3 s after the shot, just past the effect's 0.25 s.
        f.Seconds(0.1);
        EXPECT_FALSE(flash.activeSelf()) << onChild << ": back in its pool";
        EXPECT_EQ(flash.transform().localPosition(), glm::vec3(0.0f)) << onChild;
    }
}

TEST(Projectile, MuzzleFlashFacesThisShotNotThePreviousFlight) {
    // A pooled projectile keeps the rotation of its last flight while inactive; its next flash
    // must still point the way the new shot goes.
    Range f;
    f.Fire();
    FramesUntil(f, [&] { return !f.Flying(0); });
    // The flash must be free again, so that the next shot takes `flashes[0]` once more.
    f.Seconds(0.5);  // the first flash is back too
    ASSERT_FALSE(f.flashes[0]->activeSelf());
    // Aims along +x, at right angles to the first flight along +z, so a leftover rotation cannot
    // pass for the new one.
    f.barrel->directionPoint->transform().SetPosition(kBarrel + glm::vec3(1.0f, 0.0f, 0.0f));
    f.Fire();
    ExpectNear(f.flashes[0]->transform().forward(), {1.0f, 0.0f, 0.0f}, "the new shot's way");
}

TEST(Projectile, WithoutAFreeFlashTheShotFliesAlone) {
    RangeSetup setup;
    setup.muzzles.count = 1;
    Range f(setup);
    f.Fire();
    // Two frames are about 0.03 s, so the one flash is still playing when the second shot asks for
    // it.
    f.Frames(2);
    f.Fire();
    EXPECT_EQ(f.muzzlePool->GetNumberOfActiveObjects(), 1);
    EXPECT_TRUE(f.Flying(1));
    const glm::vec3 start = f.Position(1);
    // Six frames are 0.1 s, enough for several physics steps to move the shot.
    f.Frames(6);
    EXPECT_GT(f.Position(1).z, start.z) << "the flashless shot flies";
}

TEST(Projectile, AShotThatTouchesNothingComesBackAfterItsFlightTime) {
    // Each limit is probed 0.1 s before and after it runs out. A limit of 0 means none: that shot
    // is still flying after 8 s.
    struct Case {
        float maxFlightTime;
        double at;
        bool flying;
    } cases[] = {
        {1.0f, 0.9, true}, {1.0f, 1.1, false}, {2.5f, 2.4, true}, {2.5f, 2.6, false}, {0.0f, 8.0, true}};
    for (const Case& c : cases) {
        RangeSetup setup;
        setup.wall = 0.0f;
        setup.projectiles.maxFlightTime = c.maxFlightTime;
        Range f(setup);
        f.Fire();
        f.Seconds(c.at);
        EXPECT_EQ(f.Flying(0), c.flying) << c.maxFlightTime << " at " << c.at;
        if (!c.flying) {
            EXPECT_EQ(f.projectiles[0].object->transform().localPosition(), glm::vec3(0.0f));
        }
    }
}

TEST(Projectile, AShotTakenOffFromOutsideFliesItsWholeNextFlight) {
    RangeSetup setup;
    setup.wall = 0.0f;
    setup.projectiles.count = 1;
    setup.projectiles.maxFlightTime = 1.0f;
    Range f(setup);
    f.Fire();
    f.Seconds(0.5);
    // Switches the object off directly and not through ReturnToPool, so the time already flown
    // must not carry over to the next launch.
    f.projectiles[0].object->SetActive(false);  // say its raft left the water
    f.Fire();
    // The clock stands at 1.2 s since the first shot but 0.7 s since the second. Time kept from
    // the first flight would have ended this one at 1.0 s.
    f.Seconds(0.7);  // past the first flight's time, not the second's
    EXPECT_TRUE(f.Flying(0));
    // 1.1 s into the second flight, so its own limit of 1 s has passed.
    f.Seconds(0.4);
    EXPECT_FALSE(f.Flying(0));
}

}  // namespace
