/*
 * Builds a small raft scene with one green, blue or red turret and checks how it is manned, aimed,
 * fired and released. TurretRaft assembles the scene from a TurretSetup and leaves pointers to the
 * parts in TurretHandles, which the tests read directly. Most tests man the turret through
 * ITurret, let simulated time pass so that the firing animation drives the guns, then release it
 * and compare crew, gunners, rotator and shot count. Shots are counted as active objects in one
 * shared projectile pool, so the count means shots fired only while no projectile returns to it.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "core/ITurret.h"
#include "engine/Animator.h"
#include "engine/ParticleSystem.h"
#include "engine/Runtime.h"
#include "fixtures/SceneFixture.h"
#include "weapons/BlueTurret.h"
#include "weapons/GreenTurret.h"
#include "weapons/ObjectPool.h"
#include "weapons/ProjectileSpawner.h"
#include "weapons/RedTurret.h"
#include "weapons/Turret.h"
#include "weapons/WeaponScene.h"

namespace {

using weapons_test::Projectile;

enum class Colour { Green, Blue, Red };

const char* NameOf(Colour c) {
    switch (c) {
        case Colour::Green:
            return "GreenTurret";
        case Colour::Blue:
            return "BlueTurret";
        case Colour::Red:
            return "RedTurret";
    }
    // Reached only by a value outside the three enumerators; it gives every path a return value.
    return "";
}

// Off the origin and raised, so an aim measured from the world origin, or one that keeps the
// height difference, gives a direction the aiming test rejects.
constexpr glm::vec3 kTurretAt{2.0f, 0.5f, 0.0f};

struct TurretSetup {
    Colour colour = Colour::Green;
    /// The rotator's resting turn about the vertical axis, in degrees.
    float restYaw = 30.0f;
    int guns = 2;
    // Straight ahead of the turret along z, since both have x = 2. With the default rest of 30
    // degrees, manning therefore has to turn the rotator, and a release has something to undo.
    glm::vec3 enemy{2.0f, 0.0f, 12.0f};
    /// The turret object starts inactive (a cell whose piece is not attached yet).
    bool startInactive = false;
};

// These pointers live in a base listed before SceneFixture because the scene is built while
// SceneFixture is being constructed. As members of TurretRaft itself they would be initialised
// after that, and their null defaults would overwrite what the build stored.
struct TurretHandles {
    Turret* turret = nullptr;
    ITurret* asTurret = nullptr;
    engine::GameObject* object = nullptr;
    engine::Animator* animator = nullptr;
    engine::Transform* rotator = nullptr;
    engine::GameObject* gunner1 = nullptr;
    engine::GameObject* gunner2 = nullptr;
    engine::ParticleSystem* appear = nullptr;
    // Siblings of the turret object under the raft, not its children, so switching the turret
    // object off or copying it leaves them alone.
    std::vector<engine::GameObject*> crew;
    engine::Transform* enemy = nullptr;
    ObjectPool* projectilePool = nullptr;
    std::vector<Projectile> projectiles;
};

/// A raft with one turret and four crew members, an enemy raft's transform, and a pool of
/// projectiles that fly on forever (nothing in the scene stops them) so every shot stays counted.
struct TurretRaft : TurretHandles, fixtures::SceneFixture {
    // The setup is captured by value and the build writes through this; that works because the
    // TurretHandles base is already constructed when the lambda runs.
    explicit TurretRaft(TurretSetup setup = {})
        : fixtures::SceneFixture([this, setup](engine::Scene& s) {
              weapons_test::AddStringManager(s);
              weapons_test::ProjectileSetup shots;
              // Well above what a test fires: three seconds at two barrels every half second is
              // about a dozen shots. A pool that ran dry would cap Shots() and hide further
              // firing.
              shots.count = 64;
              shots.maxFlightTime = 0.0f;
              projectilePool = &weapons_test::AddProjectilePool(s, shots, nullptr, projectiles);

              engine::GameObject& raft = s.CreateObject("Raft");
              for (int i = 0; i < 4; ++i) crew.push_back(&s.CreateObject("Unit " + std::to_string(i), &raft));
              object = &s.CreateObject(NameOf(setup.colour), &raft);
              object->transform().SetPosition(kTurretAt);
              switch (setup.colour) {
                  case Colour::Green:
                      turret = &object->AddComponent<GreenTurret>();
                      break;
                  case Colour::Blue:
                      turret = &object->AddComponent<BlueTurret>();
                      break;
                  case Colour::Red:
                      turret = &object->AddComponent<RedTurret>();
                      break;
              }
              // The controller gets the same two trigger constants that AddStringManager writes
              // into the registry, so the names on both sides cannot drift apart.
              animator = &object->AddComponent<engine::Animator>(Turret::FiringController(
                  weapons_test::kStartFiring, weapons_test::kStopFiring, s.runtime().services().log()));
              turret->m_animator = animator;
              engine::GameObject& r = s.CreateObject("Rotator", object);
              r.transform().SetLocalEulerAngles({0.0f, setup.restYaw, 0.0f});
              rotator = turret->turretRotator = &r.transform();
              for (int i = 0; i < setup.guns; ++i) {
                  // Guns hang below the rotator, so they turn with it. Gun 0 sits at x = -0.2 and
                  // any later gun at 0.2, which gives separate barrels for up to two guns.
                  engine::GameObject& g = s.CreateObject("Gun " + std::to_string(i), &r);
                  g.transform().SetLocalPosition({i == 0 ? -0.2f : 0.2f, 0.3f, 0.5f});
                  auto& gun = g.AddComponent<ProjectileSpawner>();
                  gun.projectilePool = projectilePool;
                  gun.directionPoint = &s.CreateObject("Aim", &g);
                  // One unit ahead in the gun's own space, so the line of fire follows the rotator
                  // instead of staying fixed in the world.
                  gun.directionPoint->transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
                  turret->guns.push_back(&gun);
              }
              gunner1 = turret->gunner1 = &s.CreateObject("Gunner 1", object);
              gunner2 = turret->gunner2 = &s.CreateObject("Gunner 2", object);
              gunner1->SetActive(false);
              gunner2->SetActive(false);
              engine::GameObject& fx = s.CreateObject("Appear", object);
              appear = turret->appear = &fx.AddComponent<engine::ParticleSystem>();
              // Without this the effect could start with the scene, and a play count of 1 would no
              // longer show that manning played it.
              appear->SetPlayOnAwake(false);
              appear->SetLoop(false);
              appear->SetDuration(0.5f);
              if (setup.startInactive) object->SetActive(false);

              engine::GameObject& e = s.CreateObject("Enemy Raft");
              e.transform().SetPosition(setup.enemy);
              enemy = &e.transform();
              asTurret = object->GetComponent<ITurret>();
          }) {}

    // The pool starts with every projectile inactive and none comes back during a test, so the
    // active count equals the shots fired so far.
    int Shots() const { return projectilePool->GetNumberOfActiveObjects(); }
    // Takes two neighbours from the crew of four, so first may be 0 to 2.
    void Man(int first = 0) { asTurret->TurnOnGunner(*crew[first], *crew[first + 1], *enemy); }
};

// Compares exactly, component by component, with no tolerance. That suits a rotation that is
// stored and put back; one that was recomputed could differ in the last bits, and a quaternion
// with all signs flipped would fail although it is the same turn.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b, const char* what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
    EXPECT_EQ(a.w, b.w) << what;
}

TEST(Turret, EveryColourIsDrivenThroughITurret) {
    for (Colour c : {Colour::Green, Colour::Blue, Colour::Red}) {
        TurretRaft f({.colour = c});
        // Stops the test here on a null pointer, since Man() calls through it.
        ASSERT_NE(f.asTurret, nullptr) << NameOf(c);
        f.Man();
        EXPECT_TRUE(f.gunner1->activeSelf()) << NameOf(c);
        f.asTurret->TurnOffGunners();
        EXPECT_FALSE(f.gunner1->activeSelf()) << NameOf(c);
        EXPECT_EQ(f.turret->Operations().Find("TurnOff") != nullptr, c != Colour::Green)
            << NameOf(c) << ": only blue and red offer TurnOff";
    }
}

TEST(Turret, AimsLevelAtTheEnemyOnce) {
    struct Case {
        const char* what;
        glm::vec3 enemy;
    } cases[] = {
        {"ahead", {2.0f, 0.5f, 12.0f}},
        {"to the side", {10.0f, 0.5f, 0.0f}},
        {"above and behind", {-4.0f, 6.0f, -8.0f}},
        {"below", {5.0f, -3.0f, 4.0f}},
    };
    for (const Case& c : cases) {
        TurretRaft f({.enemy = c.enemy});
        f.Man();
        // The expected direction ignores height. For the enemy above and behind, the offset from
        // the turret is (-6, 0, -8) with length 10, which gives (-0.6, 0, -0.8).
        const glm::vec3 level =
            glm::normalize(glm::vec3(c.enemy.x - kTurretAt.x, 0.0f, c.enemy.z - kTurretAt.z));
        const glm::vec3 forward = f.rotator->forward();
        EXPECT_NEAR(forward.x, level.x, 1e-5f) << c.what;
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << c.what << ": no tilt toward the enemy's height";
        EXPECT_NEAR(forward.z, level.z, 1e-5f) << c.what;
        // The forward vector alone would not reveal a roll about the line of fire; an upright up
        // vector rules it out.
        EXPECT_NEAR(f.rotator->up().y, 1.0f, 1e-5f) << c.what;

        const glm::quat aimed = f.rotator->rotation();
        // The move changes the level bearing in all four cases, for instance from (0, 12) to (5,
        // 7) in x and z for the enemy ahead, so a turret that kept tracking would be noticed.
        f.enemy->SetPosition(c.enemy + glm::vec3(5.0f, 0.0f, -5.0f));
        f.Seconds(1.0);
        ExpectSameRotation(f.rotator->rotation(), aimed, "the turret does not follow a moving enemy");
    }
}

TEST(Turret, GunnersStandInForTheCrewUntilTheRelease) {
    TurretRaft f;
    f.Man(0);
    EXPECT_EQ(f.turret->unitsManningTheTurret, (std::vector<engine::GameObject*>{f.crew[0], f.crew[1]}));
    EXPECT_FALSE(f.crew[0]->activeSelf());
    EXPECT_FALSE(f.crew[1]->activeSelf());
    EXPECT_TRUE(f.gunner1->activeSelf());
    EXPECT_TRUE(f.gunner2->activeSelf());
    EXPECT_EQ(f.appear->playCount(), 1u);
    EXPECT_TRUE(f.crew[2]->activeSelf());

    // Manned again without a release: four listed and hidden, and one release brings all back.
    f.Man(2);
    EXPECT_EQ(f.turret->unitsManningTheTurret.size(), 4u);
    for (engine::GameObject* u : f.crew) EXPECT_FALSE(u->activeSelf()) << u->name();
    f.asTurret->TurnOffGunners();
    for (engine::GameObject* u : f.crew) EXPECT_TRUE(u->activeSelf()) << u->name();
    EXPECT_TRUE(f.turret->unitsManningTheTurret.empty());
    EXPECT_FALSE(f.gunner1->activeSelf());
    EXPECT_FALSE(f.gunner2->activeSelf());
}

TEST(Turret, ReleaseRestoresTheRestingDirectionExactly) {
    for (float restYaw : {0.0f, 30.0f, -135.0f}) {
        TurretRaft f({.restYaw = restYaw, .enemy = {-7.0f, 2.0f, 3.0f}});
        // Read before the first manning, as the reference for both releases.
        const glm::quat rest = f.rotator->rotation();
        f.Frames(1);
        f.Man();
        f.Seconds(0.5);
        f.asTurret->TurnOffGunners();
        ExpectSameRotation(f.rotator->rotation(), rest, "back at rest");
        // A second fight in another direction ends at the same rest.
        f.enemy->SetPosition({9.0f, 0.0f, -9.0f});
        // The second round catches a rest that is captured again on manning or overwritten by the
        // aimed rotation: the first release alone could still look right.
        f.Man();
        f.asTurret->TurnOffGunners();
        ExpectSameRotation(f.rotator->rotation(), rest, "back at rest after the second fight");
    }
}

TEST(Turret, ReleasingATurretAtRestIsHarmless) {
    TurretRaft f;
    const glm::quat rest = f.rotator->rotation();
    f.crew[3]->SetActive(false);  // a slot that is free for its own reasons
    f.asTurret->TurnOffGunners();
    // Gives the animator frames in which to react to the release, so that the Idle check below
    // means something.
    f.Frames(2);
    ExpectSameRotation(f.rotator->rotation(), rest, "rest");
    EXPECT_FALSE(f.crew[3]->activeSelf()) << "nobody it did not hide is shown";
    EXPECT_FALSE(f.gunner1->activeSelf());
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
    EXPECT_EQ(f.Shots(), 0);
}

TEST(Turret, ATurretListedBeforeItEverWokeKeepsItsRestOnRelease) {
    // A raft may list a turret that was never switched on; releasing it must not snap the rotator
    // to a rest it never captured.
    TurretRaft f({.restYaw = 90.0f, .startInactive = true});
    // The object is still off here, so this is the yaw of 90 degrees set by the scene build.
    const glm::quat rest = f.rotator->rotation();
    f.asTurret->TurnOffGunners();
    ExpectSameRotation(f.rotator->rotation(), rest, "unchanged");
}

TEST(Turret, FiresWhileTheFiringAnimationRunsAndStopsAfterTheRelease) {
    TurretRaft f;
    f.Man();
    f.Seconds(2.0);
    EXPECT_EQ(f.animator->currentStateName(), "Firing");
    const int fired = f.Shots();
    // Six is three volleys from two barrels. Two seconds hold about four half-second intervals, so
    // the bound leaves room for the animation to get going.
    EXPECT_GE(fired, 6) << "a shot from each barrel every half second";
    EXPECT_EQ(fired % 2, 0) << "both barrels fire on every shot";
    f.Seconds(1.0);
    EXPECT_GT(f.Shots(), fired) << "and goes on firing";
    f.asTurret->TurnOffGunners();
    // Shots already in flight stay counted, so an unchanged number two seconds later means that
    // nothing new was fired.
    const int atRelease = f.Shots();
    f.Seconds(2.0);
    EXPECT_EQ(f.Shots(), atRelease);
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
}

TEST(Turret, AReleaseAtRestDoesNotCutTheNextFightShort) {
    // Every stand-down releases all turrets, manned or not; the stop trigger it sends to a
    // resting turret must not stop that turret's firing in the next fight.
    TurretRaft f;
    f.asTurret->TurnOffGunners();
    // Time passes between release and manning, so a stop trigger left pending on the resting
    // turret would still be waiting when the next fight starts.
    f.Seconds(1.0);
    f.Man();
    f.Seconds(2.0);
    EXPECT_EQ(f.animator->currentStateName(), "Firing");
    EXPECT_GE(f.Shots(), 6);
}

// Calls FireGuns directly, without manning or animation, so the count is exactly one volley.
TEST(Turret, FireGunsFiresEachBarrelThatHasAFreeProjectile) {
    struct Case {
        const char* what;
        int guns;
        bool firstGunStarved;
        int expected;
    } cases[] = {
        {"two barrels", 2, false, 2},
        {"no barrels", 0, false, 0},
        {"the first barrel's pool is used up; the second still fires", 2, true, 1},
    };
    for (const Case& c : cases) {
        TurretRaft f({.guns = c.guns});
        if (c.firstGunStarved) {
            engine::GameObject& holder = f.scene().CreateObject("Empty Pool");
            engine::GameObject& busy = f.scene().CreateObject("Busy Projectile", &holder);
            auto& empty = holder.AddComponent<ObjectPool>();
            empty.pool.push_back(&busy);  // its only projectile is out
            // Shots() reads only the shared pool, so the starved barrel adds nothing and the
            // expected 1 must come from the second barrel.
            f.turret->guns[0]->projectilePool = &empty;
        }
        f.turret->FireGuns();
        EXPECT_EQ(f.Shots(), c.expected) << c.what;
    }
}

TEST(Turret, BlueAndRedTurnOffHidesOnlyTheGunners) {
    for (Colour c : {Colour::Blue, Colour::Red}) {
        TurretRaft f({.colour = c});
        f.Man();
        f.Seconds(1.0);
        const glm::quat aimed = f.rotator->rotation();
        // The operation is called by its name, and the assertion ends the test if the turret does
        // not accept it.
        ASSERT_TRUE(f.turret->CallOperation("TurnOff")) << NameOf(c);
        EXPECT_FALSE(f.gunner1->activeSelf()) << NameOf(c);
        EXPECT_FALSE(f.gunner2->activeSelf()) << NameOf(c);
        EXPECT_FALSE(f.crew[0]->activeSelf()) << NameOf(c) << ": the crew stays hidden";
        EXPECT_EQ(f.turret->unitsManningTheTurret.size(), 2u) << NameOf(c);
        ExpectSameRotation(f.rotator->rotation(), aimed, "still aimed");
        // TurnOff must leave the animation running; the extra frames give a wrongly sent stop
        // trigger time to show up as a change of state.
        f.Frames(2);
        EXPECT_EQ(f.animator->currentStateName(), "Firing") << NameOf(c);
    }
}

// References to parts inside the copied object must lead to the copy's own parts, while the guns
// must still reach the projectile pool, which lies outside it.
TEST(Turret, ACopiedTurretMansItsOwnParts) {
    TurretRaft f;
    engine::GameObject& copy = f.scene().Instantiate(*f.object, f.object->parent());
    auto* turret = copy.GetComponent<Turret>();
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->gunner1, copy.FindChild("Gunner 1"));
    EXPECT_EQ(turret->turretRotator, &copy.FindChild("Rotator")->transform());
    EXPECT_EQ(turret->m_animator, copy.GetComponent<engine::Animator>());
    ASSERT_EQ(turret->guns.size(), 2u);
    EXPECT_EQ(&turret->guns[0]->gameObject(), copy.Find("Rotator/Gun 0"));
    // The list of hidden crew belongs to the turret that hid them, so a copy starts with none.
    EXPECT_TRUE(turret->unitsManningTheTurret.empty());
    f.Frames(1);
    turret->TurnOnGunner(*f.crew[0], *f.crew[1], *f.enemy);
    EXPECT_TRUE(turret->gunner1->activeSelf());
    EXPECT_FALSE(f.gunner1->activeSelf()) << "the template's gunners stay hidden";
    f.Seconds(1.0);
    EXPECT_GE(f.Shots(), 2) << "the copy's own animation fires the copy's own barrels";
    // The template never left Idle, so the shots counted in the shared pool came from the copy.
    EXPECT_EQ(f.animator->currentStateName(), "Idle");
}

}  // namespace
